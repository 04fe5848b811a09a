#include "engine/scene/Action.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"

namespace engine {

namespace {

// Summed frame times carry float rounding; a millionth of the duration (or of a second for very
// short actions) is well below any frame.
double rounding(double duration) {
  return std::max(duration, 1.0) * 1e-6;
}

bool reached(double elapsed, double duration) {
  return elapsed >= duration - rounding(duration);
}

}  // namespace

void Action::startWithTarget(Node* target) {
  m_target = target;
  m_originalTarget = target;
}

void Action::stop() {
  m_target = nullptr;
}

void Action::step(float /*dt*/) {}

void Action::update(float /*t*/) {}

bool Action::isDone() const {
  return true;
}

Action* Action::reverse() const {
  logPrint(LogPriority::WARN, "engine", "Action.cpp: this action has no reverse");
  return nullptr;
}

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_headStart = 0;
}

void FiniteTimeAction::setHeadStart(double seconds) {
  m_headStart = std::max(seconds, 0.0);
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
  logPrint(LogPriority::WARN, "engine", "Action.cpp: this action has no reverse");
  return nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
  m_duration = std::max(duration, 0.0f);
  m_elapsed = 0;
  m_firstTick = true;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0;
  m_firstTick = true;
  m_held = false;
}

void ActionInterval::advanceElapsed(float dt) {
  if (m_firstTick) {
    m_firstTick = false;
    m_elapsed = m_headStart;
    // An action that would not end at its first step from a standing start is not ended there by
    // time carried in from the step before: it lasts into the next frame.
    m_held = m_headStart > 0 && reached(m_headStart, m_duration) && !reached(0, m_duration);
  } else if (m_held) {
    m_held = false;
    m_elapsed = m_duration;  // the frame it was held for uses up what was carried in
  } else {
    m_elapsed += dt;
  }
}

void ActionInterval::step(float dt) {
  advanceElapsed(dt);
  float t = 1;
  if (m_duration > 0 && !reached(m_elapsed, m_duration)) {
    t = static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
  }
  update(t);
}

bool ActionInterval::isDone() const {
  return !m_firstTick && !m_held && reached(m_elapsed, m_duration);
}

double ActionInterval::getOvershoot() const {
  if (!isDone()) return 0;
  // Within rounding of the end is the end: whole-frame actions in a row stay on whole frames.
  const double over = m_elapsed - static_cast<double>(m_duration);
  return over > rounding(m_duration) ? over : 0.0;
}

ActionInterval* ActionInterval::reverse() const {
  logPrint(LogPriority::WARN, "engine", "Action.cpp: this action has no reverse");
  return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_done = false;
}

void ActionInstant::step(float /*dt*/) {
  m_done = true;
  update(1);
}

bool ActionInstant::isDone() const {
  return m_done;
}

ActionInstant* ActionInstant::reverse() const {
  logPrint(LogPriority::WARN, "engine", "Action.cpp: this action has no reverse");
  return nullptr;
}

}  // namespace engine
