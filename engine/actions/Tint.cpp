/*
 * Blends a node's own colour towards a fixed one, starting from the colour read in
 * startWithTarget.
 */
#include "engine/actions/Tint.hpp"

#include "engine/actions/Tween.hpp"

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createObject<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
  initWithDuration(duration);
  m_end = color;
  return true;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target != nullptr) m_start = target->getColor();
}

// Blending from the stored start keeps byte rounding from adding up over frames. A channel going
// from 200 to 100 is 175 at t = 0.25.
void TintTo::update(float t) {
  if (m_target != nullptr) m_target->setColor(tween(m_start, m_end, t));
}

TintTo* TintTo::clone() const {
  return create(m_duration, m_end);
}

}  // namespace engine
