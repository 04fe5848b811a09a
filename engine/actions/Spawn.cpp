/*
 * Runs a list of actions side by side, with one flag in m_running for each that is set at start
 * and cleared when that action is stopped. Both step and update skip cleared entries, so an action
 * that ends early is stopped once and left alone while the longer ones go on. The spawn is done
 * when no flag is left set.
 */
#include "engine/actions/Spawn.hpp"

#include <algorithm>

#include "engine/actions/DelayTime.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/base/Log.hpp"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createObject<Spawn>(actions);
}

Spawn::~Spawn() {
  for (FiniteTimeAction* action : m_actions) action->release();
}

// Nulls are looked for before anything is retained, so a failed init holds no references. The
// flags begin cleared, which lets stop run before any start without touching the actions.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (actions[i] == nullptr) {
      logPrint(LogPriority::ERROR, "engine", "Spawn.cpp: action %zu of %zu is null", i + 1, actions.size());
      return false;
    }
  }
  float longest = 0;
  for (FiniteTimeAction* action : actions) {
    action->retain();
    m_actions.push_back(action);
    longest = std::max(longest, action->getDuration());
  }
  m_running.assign(m_actions.size(), false);
  return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    m_actions[i]->startWithTarget(target);
    m_running[i] = true;
  }
}

// Comes after startWithTarget, since starting an action can clear the head start it was given, as
// it does in Sequence.
void Spawn::setHeadStart(double seconds) {
  ActionInterval::setHeadStart(seconds);
  for (FiniteTimeAction* action : m_actions) action->setHeadStart(seconds);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    if (m_running[i]) m_actions[i]->stop();
    m_running[i] = false;
  }
  ActionInterval::stop();
}

void Spawn::step(float dt) {
  advanceElapsed(dt);
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    if (!m_running[i]) continue;
    m_actions[i]->step(dt);
    // The stop that cleared the target has also stopped the remaining actions and cleared their
    // flags, so nothing is left to do here.
    if (m_target == nullptr) return;  // the step stopped this spawn (its target was cleaned up)
    if (m_actions[i]->isDone()) {
      m_actions[i]->stop();
      m_running[i] = false;
    }
  }
}

void Spawn::update(float t) {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    if (!m_running[i]) continue;
    const float length = m_actions[i]->getDuration();
    // Rescales the spawn's progress to the action's own length: with lengths 2 and 4, t = 0.25
    // gives 0.5 and 0.25, and at t = 0.5 the shorter one reaches 1 and is stopped. An action
    // without length gets 1 at the first update, which also avoids dividing by 0.
    const float local = (t >= 1 || length <= 0) ? 1.0f : std::min(1.0f, t * m_duration / length);
    m_actions[i]->update(local);
    if (m_target == nullptr) return;
    if (local >= 1) {
      m_actions[i]->stop();
      m_running[i] = false;
    }
  }
}

bool Spawn::isDone() const {
  return !m_firstTick &&
         std::none_of(m_running.begin(), m_running.end(), [](bool running) { return running; });
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(m_actions.size());
  for (const FiniteTimeAction* action : m_actions) copies.push_back(action->clone());
  return create(copies);
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  reversed.reserve(m_actions.size());
  for (const FiniteTimeAction* action : m_actions) {
    FiniteTimeAction* undo = action->reverse();
    if (undo == nullptr) {
      logPrint(LogPriority::WARN, "engine", "Spawn.cpp: an action of the spawn has no reverse");
      return nullptr;
    }
    // For lengths 1 and 3 the shorter reverse waits 2 s first, so both end at 3 s; the longest
    // gets no wait.
    const float wait = m_duration - undo->getDuration();
    if (wait > 0) undo = Sequence::create({DelayTime::create(wait), undo});
    reversed.push_back(undo);
  }
  return create(reversed);
}

}  // namespace engine
