/*
 * Reshapes the progress of a wrapped action. The base class keeps the inner action, passes start
 * and stop on to it, and in update hands it the value of the subclass's curve instead of the raw
 * progress. The inner action is driven only through update, never through step, so the wrapper
 * alone keeps time. Each subclass adds a curve, a clone that copies the inner action too, and a
 * reverse that pairs the undone inner action with the mirrored curve.
 */
#include "engine/actions/Ease.hpp"

#include <cmath>

#include "engine/base/Log.hpp"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

float easeInPower(float t, float rate) {
  return std::pow(t, rate);
}
float easeOutPower(float t, float rate) {
  // This is easeInPower mirrored in both time and value: at rate 2, t = 0.75 gives 1 − 0.0625 =
  // 0.9375.
  return 1 - std::pow(1 - t, rate);
}
float backIn(float t) {
  // The bracket is negative while t is below about 0.63, which makes the dip: t = 0.5 gives 0.25 ×
  // (1.35079 − 1.70158), about −0.088.
  return t * t * ((kBack + 1) * t - kBack);
}

// The reverse of the inner action, or null (with a log line).
ActionInterval* innerReverse(const ActionInterval* inner) {
  ActionInterval* undo = inner->reverse();
  if (undo == nullptr) logPrint(LogPriority::WARN, "engine", "Ease.cpp: the eased action has no reverse");
  return undo;
}

}  // namespace

// ---- ActionEase --------------------------------------------------------------------------------

ActionEase::~ActionEase() {
  // The pointer is still null when init refused a null action, so there is no reference to give
  // back.
  if (m_inner != nullptr) m_inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
  if (action == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "Ease.cpp: the action to ease is null");
    return false;
  }
  // Keeps the inner action alive for the wrapper's whole life; the destructor gives this reference
  // back.
  action->retain();
  m_inner = action;
  return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  // The inner action is stopped too, so that one with its own clean-up, such as a Blink restoring
  // visibility, gets to do it.
  m_inner->stop();
  ActionInterval::stop();
}

// Between the ends the inner action may receive progress below 0 or above 1 from the back curves,
// so it must cope with such values.
void ActionEase::update(float t) {
  // The ends are exact whatever rounding the curve has.
  m_inner->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t));
}

// ---- Power curves ------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  return createObject<EaseIn>(action, rate);
}
bool EaseIn::init(ActionInterval* action, float rate) {
  m_rate = rate;
  return initWithAction(action);
}
float EaseIn::ease(float t) const {
  return easeInPower(t, m_rate);
}
EaseIn* EaseIn::clone() const {
  // The inner action is cloned as well because it holds the state of a run, such as its start
  // value; two wrappers sharing it would overwrite each other.
  return create(m_inner->clone(), m_rate);
}
ActionEase* EaseIn::reverse() const {
  ActionInterval* undo = innerReverse(m_inner);
  // Mirroring keeps the path the same: at rate 2, EaseIn at t = 0.25 shows 0.0625, and the undo at
  // t = 0.75 shows 0.9375 of the reversed action, the same point.
  return undo ? EaseOut::create(undo, m_rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  return createObject<EaseOut>(action, rate);
}
bool EaseOut::init(ActionInterval* action, float rate) {
  m_rate = rate;
  return initWithAction(action);
}
float EaseOut::ease(float t) const {
  return easeOutPower(t, m_rate);
}
EaseOut* EaseOut::clone() const {
  return create(m_inner->clone(), m_rate);
}
ActionEase* EaseOut::reverse() const {
  ActionInterval* undo = innerReverse(m_inner);
  return undo ? EaseIn::create(undo, m_rate) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  return createObject<EaseInOut>(action, rate);
}
bool EaseInOut::init(ActionInterval* action, float rate) {
  m_rate = rate;
  return initWithAction(action);
}
float EaseInOut::ease(float t) const {
  // Each half stretches its part of t to 0 to 1 and halves the result, so both meet at 0.5: at
  // rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
  return t < 0.5f ? 0.5f * easeInPower(2 * t, m_rate) : 0.5f + 0.5f * easeOutPower(2 * t - 1, m_rate);
}
EaseInOut* EaseInOut::clone() const {
  return create(m_inner->clone(), m_rate);
}
ActionEase* EaseInOut::reverse() const {
  ActionInterval* undo = innerReverse(m_inner);
  return undo ? EaseInOut::create(undo, m_rate) : nullptr;
}

// ---- Sine curves -------------------------------------------------------------------------------

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
  return createObject<EaseSineIn>(action);
}
bool EaseSineIn::init(ActionInterval* action) {
  return initWithAction(action);
}
float EaseSineIn::ease(float t) const {
  return 1 - std::cos(t * kPi / 2);
}
EaseSineIn* EaseSineIn::clone() const {
  return create(m_inner->clone());
}
ActionEase* EaseSineIn::reverse() const {
  ActionInterval* undo = innerReverse(m_inner);
  return undo ? EaseSineOut::create(undo) : nullptr;
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
  return createObject<EaseSineOut>(action);
}
bool EaseSineOut::init(ActionInterval* action) {
  return initWithAction(action);
}
float EaseSineOut::ease(float t) const {
  return std::sin(t * kPi / 2);
}
EaseSineOut* EaseSineOut::clone() const {
  return create(m_inner->clone());
}
ActionEase* EaseSineOut::reverse() const {
  ActionInterval* undo = innerReverse(m_inner);
  return undo ? EaseSineIn::create(undo) : nullptr;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
  return createObject<EaseSineInOut>(action);
}
bool EaseSineInOut::init(ActionInterval* action) {
  return initWithAction(action);
}
float EaseSineInOut::ease(float t) const {
  // Symmetric about the middle: t = 0.25 gives about 0.146 and t = 0.75 about 0.854, which add up
  // to 1.
  return 0.5f * (1 - std::cos(t * kPi));
}
EaseSineInOut* EaseSineInOut::clone() const {
  return create(m_inner->clone());
}
ActionEase* EaseSineInOut::reverse() const {
  ActionInterval* undo = innerReverse(m_inner);
  return undo ? EaseSineInOut::create(undo) : nullptr;
}

// ---- Back curves -------------------------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
  return createObject<EaseBackIn>(action);
}
bool EaseBackIn::init(ActionInterval* action) {
  return initWithAction(action);
}
float EaseBackIn::ease(float t) const {
  return backIn(t);
}
EaseBackIn* EaseBackIn::clone() const {
  return create(m_inner->clone());
}
ActionEase* EaseBackIn::reverse() const {
  ActionInterval* undo = innerReverse(m_inner);
  return undo ? EaseBackOut::create(undo) : nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
  return createObject<EaseBackOut>(action);
}
bool EaseBackOut::init(ActionInterval* action) {
  return initWithAction(action);
}
float EaseBackOut::ease(float t) const {
  // The dip of backIn becomes an overshoot here: t = 0.5 gives 1 + 0.088, about 1.088.
  return 1 - backIn(1 - t);
}
EaseBackOut* EaseBackOut::clone() const {
  return create(m_inner->clone());
}
ActionEase* EaseBackOut::reverse() const {
  ActionInterval* undo = innerReverse(m_inner);
  return undo ? EaseBackIn::create(undo) : nullptr;
}

}  // namespace engine
