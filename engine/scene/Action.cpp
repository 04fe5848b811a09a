#include "engine/scene/Action.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"

namespace engine {

namespace {

// Summed frame times carry float rounding; a millionth of the duration (or of a second for very
// short actions) is well below any frame.
bool reached(double elapsed, double duration) {
  return elapsed >= duration - std::max(duration, 1.0) * 1e-6;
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
}

void ActionInterval::advanceElapsed(float dt) {
  if (m_firstTick) {
    m_firstTick = false;
    m_elapsed = 0;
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
  return !m_firstTick && reached(m_elapsed, m_duration);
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
