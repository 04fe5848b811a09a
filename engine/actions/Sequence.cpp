/*
 * Plays a list of actions in order, with m_current marking the one in play and m_currentStarted
 * telling whether it has been started and still needs a stop. Time reaches the actions by one of
 * two paths: step passes on frame time and carries each overrun into the next action, while update
 * maps progress onto the nominal start times. Both only move m_current forwards; startWithTarget
 * rewinds it.
 */
#include "engine/actions/Sequence.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createObject<Sequence>(actions);
}

Sequence::~Sequence() {
  for (FiniteTimeAction* action : m_actions) action->release();
}

// All entries are checked before the first retain, so a failed init leaves the list empty and the
// destructor has nothing to release. Durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5 and a total
// of 1.5.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (actions[i] == nullptr) {
      logPrint(LogPriority::ERROR, "engine", "Sequence.cpp: action %zu of %zu is null", i + 1,
               actions.size());
      return false;
    }
  }
  double total = 0;
  for (FiniteTimeAction* action : actions) {
    action->retain();
    m_actions.push_back(action);
    m_starts.push_back(total);
    total += action->getDuration();
  }
  return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_current = 0;
  m_currentStarted = false;
  m_carry = 0;
}

// Must follow startWithTarget, which sets the carry back to 0.
void Sequence::setHeadStart(double seconds) {
  ActionInterval::setHeadStart(seconds);
  m_carry = m_headStart;
}

double Sequence::getOvershoot() const {
  return isDone() ? m_carry : 0;
}

void Sequence::stop() {
  if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
  m_currentStarted = false;
  ActionInterval::stop();
}

void Sequence::step(float dt) {
  advanceElapsed(dt);
  while (m_current < m_actions.size()) {
    FiniteTimeAction* action = m_actions[m_current];
    if (!m_currentStarted) {
      action->startWithTarget(m_target);
      action->setHeadStart(m_carry);
      m_currentStarted = true;
    }
    action->step(dt);
    if (m_target == nullptr) return;  // the step stopped this sequence (its target was cleaned up)
    if (!action->isDone()) return;
    // Taken before stop, while the action still counts as done: a nested sequence reports 0
    // otherwise.
    m_carry = action->getOvershoot();
    action->stop();
    m_currentStarted = false;
    ++m_current;
  }
}

// With durations 1 and 3, a first update(0.5) means 2 s: the first action is started, given
// update(1) and stopped, and the second gets (2 − 1) / 3. When progress falls back, finished
// actions stay finished and the current one is held at 0 by the clamp.
void Sequence::update(float t) {
  const double now = static_cast<double>(t) * m_duration;
  // Float progress can land just short of a boundary, so an action counts as ended up to a
  // millionth of the duration early, or 1e-6 s for sequences under 1 s.
  const double tolerance = std::max(static_cast<double>(m_duration), 1.0) * 1e-6;
  while (m_current < m_actions.size() && m_target != nullptr) {
    FiniteTimeAction* action = m_actions[m_current];
    if (!m_currentStarted) {
      action->startWithTarget(m_target);
      m_currentStarted = true;
    }
    const double start = m_starts[m_current];
    const double length = action->getDuration();
    if (t >= 1 || now >= start + length - tolerance) {
      action->update(1);
      if (m_target == nullptr) return;
      action->stop();
      m_currentStarted = false;
      ++m_current;
      continue;
    }
    action->update(static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0)));
    return;
  }
}

// An empty list satisfies the index test from the start; the first-tick flag keeps it from being
// done before its first step.
bool Sequence::isDone() const {
  return !m_firstTick && m_current >= m_actions.size();
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(m_actions.size());
  for (const FiniteTimeAction* action : m_actions) copies.push_back(action->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  reversed.reserve(m_actions.size());
  for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
    FiniteTimeAction* undo = (*it)->reverse();
    if (undo == nullptr) {
      logPrint(LogPriority::WARN, "engine", "Sequence.cpp: an action of the sequence has no reverse");
      return nullptr;
    }
    reversed.push_back(undo);
  }
  return create(reversed);
}

}  // namespace engine
