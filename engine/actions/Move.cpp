/*
 * Moves a node in two ways. MoveBy works out its place from its own start but first absorbs any
 * outside movement, so several can run on one node; MoveTo blends between two fixed points and
 * overwrites such movement.
 */
#include "engine/actions/Move.hpp"

#include "engine/actions/Tween.hpp"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
  initWithDuration(duration);
  m_delta = delta;
  return true;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target != nullptr) m_start = target->getPosition();
  // Both must match at the start, or the first update would take the old difference for outside
  // movement and jump.
  m_previous = m_start;
}

void MoveBy::update(float t) {
  if (m_target == nullptr) return;
  // Whatever moved the target since our last update is kept: shift our own start by it.
  m_start += m_target->getPosition() - m_previous;
  // Example with start 0 and delta 100: after t = 0.25 the target is at 25; pushed to 35, it
  // shifts the start to 10, so t = 0.5 gives 60.
  const Vec2 position = m_start + m_delta * t;
  m_target->setPosition(position);
  m_previous = position;
}

MoveBy* MoveBy::clone() const {
  return create(m_duration, m_delta);
}

MoveBy* MoveBy::reverse() const {
  return create(m_duration, Vec2(-m_delta.x, -m_delta.y));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  initWithDuration(duration);
  m_end = position;
  return true;
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target != nullptr) m_start = target->getPosition();
}

void MoveTo::update(float t) {
  if (m_target == nullptr) return;
  m_target->setPosition(tween(m_start, m_end, t));
}

MoveTo* MoveTo::clone() const {
  return create(m_duration, m_end);
}

}  // namespace engine
