/*
 * Scales a node on two independent axes, either to fixed factors or by multiples of its scale at
 * start. The relative form only works out end values when it starts and leaves the per-frame work
 * to the absolute form's update.
 */
#include "engine/actions/Scale.hpp"

#include "engine/actions/Tween.hpp"
#include "engine/base/Log.hpp"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
  return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  initWithDuration(duration);
  m_endX = scaleX;
  m_endY = scaleY;
  return true;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target == nullptr) return;
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (m_target != nullptr) m_target->setScale(tween(m_startX, m_endX, t), tween(m_startY, m_endY, t));
}

ScaleTo* ScaleTo::clone() const {
  return create(m_duration, m_endX, m_endY);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
  return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return createObject<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
  initWithDuration(duration);
  m_factorX = factorX;
  m_factorY = factorY;
  return true;
}

// The base call comes first because it reads the start scale that the ends are built from. A node
// at scale 2 with factor 1.5 ends at 3; run again, it starts at 3 and ends at 4.5.
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  m_endX = m_startX * m_factorX;
  m_endY = m_startY * m_factorY;
}

ScaleBy* ScaleBy::clone() const {
  return create(m_duration, m_factorX, m_factorY);
}

// Factors 2 and 0.5 become 0.5 and 2, so a node taken from scale 3 to 6 on x returns to 3.
ScaleBy* ScaleBy::reverse() const {
  if (m_factorX == 0 || m_factorY == 0) {
    logPrint(LogPriority::WARN, "engine", "Scale.cpp: a scale by 0 has no reverse");
    return nullptr;
  }
  return create(m_duration, 1 / m_factorX, 1 / m_factorY);
}

}  // namespace engine
