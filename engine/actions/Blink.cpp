/*
 * Blinks a node by working out its visibility afresh from the progress at each update, so no
 * toggle count is kept; the visibility saved at start comes back at the end or on a stop.
 */
#include "engine/actions/Blink.hpp"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
  return createObject<Blink>(duration, times);
}

bool Blink::init(float duration, unsigned times) {
  initWithDuration(duration);
  m_times = times;
  return true;
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target != nullptr) m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
  if (m_target == nullptr) return;
  if (t >= 1 || m_times == 0) {
    m_target->setVisible(m_originalVisible);
    return;
  }
  // Position inside the current slice, 0 to 1: hidden in the first half, shown in the second.
  const float slices = t * static_cast<float>(m_times);
  // With 3 blinks, t = 0.4 gives slices 1.2 and inSlice 0.2, so hidden; t = 0.6 gives 1.8 and 0.8,
  // so shown.
  const float inSlice = slices - std::floor(slices);
  m_target->setVisible(inSlice >= 0.5f);
}

void Blink::stop() {
  if (m_target != nullptr) m_target->setVisible(m_originalVisible);
  ActionInterval::stop();
}

Blink* Blink::clone() const {
  return create(m_duration, m_times);
}

Blink* Blink::reverse() const {
  return clone();
}

}  // namespace engine
