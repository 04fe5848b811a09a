/*
 * Waits by leaving everything to the interval's own clock: update is empty, so the target is never
 * touched.
 */
#include "engine/actions/DelayTime.hpp"

namespace engine {

DelayTime* DelayTime::create(float duration) {
  return createObject<DelayTime>(duration);
}

bool DelayTime::init(float duration) {
  return initWithDuration(duration);
}

void DelayTime::update(float /*t*/) {}

DelayTime* DelayTime::clone() const {
  return create(m_duration);
}

DelayTime* DelayTime::reverse() const {
  return clone();
}

}  // namespace engine
