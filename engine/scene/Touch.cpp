/*
 * Tracks one touch's start, previous and current locations, so getDelta spans just the latest
 * move.
 */
#include "engine/scene/Touch.hpp"

namespace engine {

Touch::Touch(int id, const Vec2& location)
    : m_id(id), m_location(location), m_previousLocation(location), m_startLocation(location) {}

void Touch::moveTo(const Vec2& location) {
  m_previousLocation = m_location;
  m_location = location;
}

}  // namespace engine
