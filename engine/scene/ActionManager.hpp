#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Steps every running action once per frame, in the order in which they were added.
///
/// The manager holds one reference to each action until it is done or removed; either way the
/// action's `stop()` is called once (its target becomes null), so a composite action whose step
/// removed it can tell at once. It does not hold
/// its targets: a node removes its own actions when it is cleaned up or destroyed. During a step
/// the action and its target are kept alive, and it is safe for the step to remove the action
/// itself, other actions, or its target (and its target's parent) from the tree.
///
/// "First step in the next frame": an action added while a frame is under way (after
/// `beginFrame`) is first stepped in the following frame; one added between frames is stepped in
/// the next `update`.
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  /// Starts the action on the target (`startWithTarget`) and steps it from the next frame on;
  /// while `paused` it waits. No effect (log line) when either is null.
  void addAction(Action* action, Node* target, bool paused);
  /// Removes the action wherever it runs; no effect if it is not running.
  void removeAction(Action* action);
  /// Removes every action of the target.
  void removeAllActionsFromTarget(const Node* target);
  /// Removes the first action (in order of adding) of the target with the tag.
  void removeActionByTag(int tag, const Node* target);
  /// Removes every action of the target with the tag.
  void removeAllActionsByTag(int tag, const Node* target);
  /// Removes every action of every target.
  void removeAllActions();

  /// The first running action of the target with the tag, or null.
  Action* getActionByTag(int tag, const Node* target) const;
  /// Number of actions of the target that have not finished or been removed.
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  /// Number of actions of all targets.
  std::size_t getNumberOfRunningActions() const;

  /// Holds every action the target has now (a node pauses its actions when it leaves the stage
  /// and adds new ones paused while it is off stage).
  void pauseTarget(const Node* target);
  /// Lets the target's actions run again.
  void resumeTarget(const Node* target);
  /// Whether the target has actions and all of them are paused.
  bool isTargetPaused(const Node* target) const;

  /// Marks the start of a frame: actions added from now on wait for the next frame's update.
  /// The director calls it first thing in every frame.
  void beginFrame();
  /// Steps every action that is due once with dt seconds, then stops and drops the finished ones.
  void update(float dt);

 private:
  struct Entry;

  std::vector<std::unique_ptr<Entry>> m_entries;
  std::unordered_map<const Node*, std::size_t> m_countByTarget;
  unsigned long long m_frameSerial = 0;
  bool m_frameOpen = false;
  bool m_updating = false;

  void removeEntry(Entry& entry);
  void compact();
};

}  // namespace engine
