/*
 * Keeps started actions in a list, in the order they were added, and steps the ones that are due
 * once per update. Removal only flags an entry, stops its action and lowers the target's count;
 * compact erases flagged entries later and gives back their references. While update walks the
 * list, that erasing waits until the walk has ended. A serial raised by beginFrame decides which
 * entries are old enough to be stepped.
 */
#include "engine/scene/ActionManager.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

struct ActionManager::Entry {
  Action* action;  // retained until the entry is dropped
  Node* target;
  bool paused;
  unsigned long long serial;  // frame in which it was added
  bool removed = false;
};

// Defined here because the member vector owns Entry objects, and Entry is a complete type only in
// this file.
ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  for (auto& entry : m_entries) entry->action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (action == nullptr || target == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "ActionManager.cpp: addAction with a null %s",
             action == nullptr ? "action" : "target");
    return;
  }
  action->retain();
  // An action added during frame 5 gets serial 5, so frame 5's update skips it and frame 6's steps
  // it. One added after frame 5 but before frame 6 also has serial 5 and is stepped in frame 6.
  m_entries.push_back(std::make_unique<Entry>(Entry{action, target, paused, m_frameSerial}));
  ++m_countByTarget[target];
  action->startWithTarget(target);
}

void ActionManager::removeEntry(Entry& entry) {
  if (entry.removed) return;
  // Set before stop(), so that a removal called from inside stop() returns at once and the count
  // drops only once.
  entry.removed = true;
  // A removed action is stopped, so that a composite action whose step removed it (a call in a
  // sequence that stops its target's actions) sees it at once and runs nothing more.
  if (entry.action->getTarget() != nullptr) entry.action->stop();
  auto it = m_countByTarget.find(entry.target);
  // The last entry takes the key with it, so the map holds only targets with live actions; the
  // early returns elsewhere rely on that.
  if (it != m_countByTarget.end() && --it->second == 0) m_countByTarget.erase(it);
}

void ActionManager::removeAction(Action* action) {
  if (action == nullptr) return;
  for (auto& entry : m_entries) {
    if (!entry->removed && entry->action == action) {
      removeEntry(*entry);
      break;
    }
  }
  if (!m_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  if (target == nullptr || m_countByTarget.find(target) == m_countByTarget.end()) return;
  for (auto& entry : m_entries) {
    if (!entry->removed && entry->target == target) removeEntry(*entry);
  }
  if (!m_updating) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  for (auto& entry : m_entries) {
    if (!entry->removed && entry->target == target && entry->action->getTag() == tag) {
      removeEntry(*entry);
      break;
    }
  }
  if (!m_updating) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
  for (auto& entry : m_entries) {
    if (!entry->removed && entry->target == target && entry->action->getTag() == tag) removeEntry(*entry);
  }
  if (!m_updating) compact();
}

void ActionManager::removeAllActions() {
  for (auto& entry : m_entries) removeEntry(*entry);
  if (!m_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const auto& entry : m_entries) {
    if (!entry->removed && entry->target == target && entry->action->getTag() == tag) return entry->action;
  }
  return nullptr;
}

// Paused actions count too; only removed ones are left out.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto it = m_countByTarget.find(target);
  return it == m_countByTarget.end() ? 0 : it->second;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
  std::size_t count = 0;
  for (const auto& [target, n] : m_countByTarget) count += n;
  return count;
}

void ActionManager::pauseTarget(const Node* target) {
  if (m_countByTarget.find(target) == m_countByTarget.end()) return;
  for (auto& entry : m_entries) {
    if (entry->target == target) entry->paused = true;
  }
}

void ActionManager::resumeTarget(const Node* target) {
  if (m_countByTarget.find(target) == m_countByTarget.end()) return;
  for (auto& entry : m_entries) {
    if (entry->target == target) entry->paused = false;
  }
}

// One unpaused action settles it as false, and so does having no live action at all.
bool ActionManager::isTargetPaused(const Node* target) const {
  bool any = false;
  for (const auto& entry : m_entries) {
    if (entry->removed || entry->target != target) continue;
    if (!entry->paused) return false;
    any = true;
  }
  return any;
}

void ActionManager::beginFrame() {
  ++m_frameSerial;
  m_frameOpen = true;
}

void ActionManager::update(float dt) {
  // A nested run would compact the list under the outer loop.
  if (m_updating) {
    logPrint(LogPriority::ERROR, "engine", "ActionManager.cpp: update called from inside an update");
    return;
  }
  // Used on its own (without the director), every update is a frame of its own.
  if (!m_frameOpen) beginFrame();
  m_frameOpen = false;
  m_updating = true;

  // Actions added by a step land beyond this count. They may make the vector reallocate, but each
  // Entry has its own heap block, so the pointer taken below stays valid.
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry* entry = m_entries[i].get();  // entries are only dropped after the loop
    if (entry->removed || entry->paused || entry->serial >= m_frameSerial) continue;
    Action* action = entry->action;
    const RetainGuard keepAction(action);
    const RetainGuard keepTarget(entry->target);  // released first: it may free the node
    action->step(dt);
    // The step may have removed its own action, which has then been stopped already.
    if (!entry->removed && action->isDone()) {
      action->stop();
      removeEntry(*entry);
    }
  }

  // Cleared before compact, so that removals triggered by its releases can compact in turn.
  m_updating = false;
  compact();
}

void ActionManager::compact() {
  std::vector<Action*> dropped;
  // Stable, because list order is stepping order.
  auto keep = std::stable_partition(m_entries.begin(), m_entries.end(),
                                    [](const std::unique_ptr<Entry>& entry) { return !entry->removed; });
  for (auto it = keep; it != m_entries.end(); ++it) dropped.push_back((*it)->action);
  m_entries.erase(keep, m_entries.end());
  // Releasing may destroy actions whose destructors drop more actions; the list is settled first.
  for (Action* action : dropped) action->release();
}

}  // namespace engine
