/*
 * Turns a node between two angles, each new angle worked out from the rotation read at start and
 * not from the current one, so rounding does not build up from frame to frame. That start value is
 * read again at every startWithTarget, so a second run of RotateBy turns on from where the node
 * then stands.
 */
#include "engine/actions/Rotate.hpp"

#include "engine/actions/Tween.hpp"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
  return createObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
  initWithDuration(duration);
  m_angle = degrees;
  return true;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target != nullptr) m_start = target->getRotation();
}

void RotateBy::update(float t) {
  if (m_target != nullptr) m_target->setRotation(m_start + m_angle * t);
}

RotateBy* RotateBy::clone() const {
  return create(m_duration, m_angle);
}

RotateBy* RotateBy::reverse() const {
  return create(m_duration, -m_angle);
}

RotateTo* RotateTo::create(float duration, float degrees) {
  return createObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
  initWithDuration(duration);
  m_end = degrees;
  return true;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target != nullptr) m_start = target->getRotation();
}

// From 350 to 10 the halfway value is 350 + (10 − 350) × 0.5 = 180: the node turns back through
// 340 degrees, not on through 20.
void RotateTo::update(float t) {
  if (m_target != nullptr) m_target->setRotation(tween(m_start, m_end, t));
}

RotateTo* RotateTo::clone() const {
  return create(m_duration, m_end);
}

}  // namespace engine
