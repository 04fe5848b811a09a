/*
 * Carries out actions that take effect in a single update, whatever progress it is given. Each one
 * keeps its settings from init and applies them to the target; all but CallFunc skip the work when
 * there is no target. None records the target's earlier state, so a reverse is either the opposite
 * action or a plain clone.
 */
#include "engine/actions/InstantActions.hpp"

#include <utility>

namespace engine {

// ---- CallFunc ----------------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> function) {
  return createObject<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
  m_function = std::move(function);
  return true;
}

void CallFunc::update(float /*t*/) {
  // Calling an empty std::function would throw, so it is skipped.
  if (!m_function) return;
  // The call may end this action's life (its sequence stopped and released along with its
  // target), so it runs on a copy that does not live in the action.
  const std::function<void()> function = m_function;
  function();
}

CallFunc* CallFunc::clone() const {
  // The function object is copied with its captures, but anything captured by pointer or reference
  // is shared by both actions.
  return create(m_function);
}

CallFunc* CallFunc::reverse() const {
  return clone();
}

// ---- Show, Hide --------------------------------------------------------------------------------

Show* Show::create() {
  return createObject<Show>();
}

void Show::update(float /*t*/) {
  if (m_target != nullptr) m_target->setVisible(true);
}

Show* Show::clone() const {
  return create();
}

ActionInstant* Show::reverse() const {
  // Showing a node that was already visible and then running this reverse leaves it hidden.
  return Hide::create();
}

Hide* Hide::create() {
  return createObject<Hide>();
}

void Hide::update(float /*t*/) {
  if (m_target != nullptr) m_target->setVisible(false);
}

Hide* Hide::clone() const {
  return create();
}

ActionInstant* Hide::reverse() const {
  return Show::create();
}

// ---- RemoveSelf --------------------------------------------------------------------------------

RemoveSelf* RemoveSelf::create(bool cleanup) {
  return createObject<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
  m_cleanup = cleanup;
  return true;
}

void RemoveSelf::update(float /*t*/) {
  // With clean-up this call stops the action itself while it is still running, so nothing of the
  // action is used after it.
  if (m_target != nullptr) m_target->removeFromParentAndCleanup(m_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
  return create(m_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const {
  return clone();
}

// ---- Place -------------------------------------------------------------------------------------

Place* Place::create(const Vec2& position) {
  return createObject<Place>(position);
}

bool Place::init(const Vec2& position) {
  m_position = position;
  return true;
}

void Place::update(float /*t*/) {
  if (m_target != nullptr) m_target->setPosition(m_position);
}

Place* Place::clone() const {
  return create(m_position);
}

Place* Place::reverse() const {
  return clone();
}

}  // namespace engine
