/*
 * Runs an inner action again and again, a set number of times or without end. Normally step drives
 * the inner action's own clock; when a round ends, the time left over is read, the inner action is
 * stopped and restarted, and that time becomes its head start, so rounds do not drift. Repeat can
 * also be driven by progress through update, which finds the round from the total. Any inner step
 * or update may stop the repeat itself, hence the checks of m_target afterwards.
 */
#include "engine/actions/Repeat.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"

namespace engine {

// ---- Repeat ------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createObject<Repeat>(action, times);
}

Repeat::~Repeat() {
  if (m_inner != nullptr) m_inner->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (action == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "Repeat.cpp: the action to repeat is null");
    return false;
  }
  action->retain();
  m_inner = action;
  m_times = times;
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_done = 0;
  m_innerRunning = false;
  m_carry = 0;
  // With 0 times the inner action is never started, and m_innerRunning keeps the other methods
  // from touching it.
  if (m_times > 0) {
    m_inner->startWithTarget(target);
    m_innerRunning = true;
  }
}

void Repeat::setHeadStart(double seconds) {
  ActionInterval::setHeadStart(seconds);
  m_carry = m_headStart;
  if (m_innerRunning) m_inner->setHeadStart(m_headStart);
}

double Repeat::getOvershoot() const {
  // The time left over from the last round is passed on only once all rounds are over.
  return isDone() ? m_carry : 0;
}

void Repeat::stop() {
  // After the last round finishRound has already stopped the inner action, so the flag prevents a
  // second stop.
  if (m_innerRunning) m_inner->stop();
  m_innerRunning = false;
  ActionInterval::stop();
}

void Repeat::finishRound() {
  // Read before the stop and restart, so that the time belongs to the round that has just ended.
  m_carry = m_inner->getOvershoot();
  m_inner->stop();
  m_innerRunning = false;
  ++m_done;
  if (m_done < m_times) {
    m_inner->startWithTarget(m_target);
    m_inner->setHeadStart(m_carry);
    m_innerRunning = true;
  }
}

void Repeat::step(float dt) {
  advanceElapsed(dt);
  if (!m_innerRunning) return;
  m_inner->step(dt);
  if (m_target == nullptr) return;  // the step stopped this repeat (its target was cleaned up)
  // Several short rounds may end in one frame; the loop is bounded because each pass counts one
  // round towards m_times.
  while (m_inner->isDone()) {
    finishRound();
    if (!m_innerRunning) return;
    m_inner->step(dt);  // the new round's first step, in this frame
    if (m_target == nullptr) return;
  }
}

void Repeat::update(float t) {
  if (m_times == 0) return;
  const double rounds = static_cast<double>(t) * m_times;
  // Finishes every round that the progress has passed: 4 times at t = 0.625 gives rounds 2.5, so
  // two rounds finish and the third is shown at 0.5. The small margin lets a round end when
  // rounding leaves the product just short of a whole number.
  while (m_innerRunning && (t >= 1 || static_cast<double>(m_done) + 1 <= rounds + 1e-6)) {
    m_inner->update(1);
    if (m_target == nullptr) return;
    finishRound();
  }
  if (m_innerRunning) m_inner->update(static_cast<float>(std::clamp(rounds - m_done, 0.0, 1.0)));
}

bool Repeat::isDone() const {
  // Without the first-tick test, a repeat of 0 times would count as done before its first step.
  return !m_firstTick && m_done >= m_times;
}

Repeat* Repeat::clone() const {
  return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
  FiniteTimeAction* undo = m_inner->reverse();
  if (undo == nullptr) {
    logPrint(LogPriority::WARN, "engine", "Repeat.cpp: the repeated action has no reverse");
    return nullptr;
  }
  return create(undo, m_times);
}

// ---- RepeatForever -----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  return createObject<RepeatForever>(action);
}

RepeatForever::~RepeatForever() {
  if (m_inner != nullptr) m_inner->release();
}

bool RepeatForever::init(FiniteTimeAction* action) {
  if (action == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "Repeat.cpp: the action to repeat forever is null");
    return false;
  }
  action->retain();
  m_inner = action;
  return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  // There is no running flag here, so the inner action's target tells whether it still has to be
  // stopped.
  if (m_inner->getTarget() != nullptr) m_inner->stop();
  ActionInterval::stop();
}

void RepeatForever::setHeadStart(double seconds) {
  ActionInterval::setHeadStart(seconds);
  m_inner->setHeadStart(m_headStart);
}

void RepeatForever::restartInner() {
  // An inner action without duration passes no time on; otherwise the carry is taken before the
  // stop.
  const double carry = m_inner->getDuration() > 0 ? m_inner->getOvershoot() : 0;
  m_inner->stop();
  m_inner->startWithTarget(m_target);
  m_inner->setHeadStart(carry);
}

void RepeatForever::step(float dt) {
  advanceElapsed(dt);
  m_inner->step(dt);
  if (m_target == nullptr || !m_inner->isDone()) return;
  restartInner();
  // A round that takes time begins now, in the frame where the last one ended; one that takes
  // no time waits for the next frame, so a frame never loops endlessly.
  if (m_inner->getDuration() <= 0) return;
  m_inner->step(dt);
  // If the second round also ended in this frame, it is restarted with its carry but waits for the
  // next frame to step.
  if (m_target != nullptr && m_inner->isDone()) restartInner();
}

// Rounds advance only in step, so progress is ignored.
void RepeatForever::update(float /*t*/) {}

bool RepeatForever::isDone() const {
  return false;
}

RepeatForever* RepeatForever::clone() const {
  return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
  FiniteTimeAction* undo = m_inner->reverse();
  if (undo == nullptr) {
    logPrint(LogPriority::WARN, "engine", "Repeat.cpp: the repeated action has no reverse");
    return nullptr;
  }
  return create(undo);
}

}  // namespace engine
