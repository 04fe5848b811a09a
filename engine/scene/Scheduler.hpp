#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class Ref;

/// Runs per-frame updates and timed callbacks, once per frame, from `update(dt)`: first the
/// per-frame updates (lower priority first, then in order of scheduling), then the timed
/// callbacks (in order of scheduling).
///
/// Anything scheduled while a frame is under way (after `beginFrame`: from a frame task, a touch
/// handler, an update, an action) is first run in the next frame; anything scheduled between
/// frames runs in the next `update`. Removing entries
/// (including the one being run) during an update is safe. While a callback runs, its target is
/// kept alive; if the callback dropped the target's last reference, the target is destroyed as
/// soon as the callback returns. Nodes remove their own entries when they are cleaned up or
/// destroyed, so nothing fires for a node after that.
///
/// Timed callbacks count time in frames: every update adds its dt to each running timer, and the
/// timer fires in the first update in which its count reaches the mark (the delay for the first
/// call when one is given, otherwise the interval); the count then restarts from 0. So a timer of
/// 0.5 s scheduled before frame 1 at 60 frames per second fires in frame 30, and one of 1/60 s or
/// 0 fires every frame. A relative tolerance of one millionth absorbs the rounding of summed
/// frame times.
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Schedules `callback(elapsed)` for the target under the key: 1 + `repeat` calls (forever with
  /// kRepeatForever), the first after `delay` seconds (after `interval` when delay is 0), the
  /// others every `interval` seconds; `elapsed` is the time counted since the previous call (or
  /// since scheduling). A paused entry counts no time. Scheduling under a key the target already
  /// uses replaces that entry. The target may be null (then the key alone names the entry).
  void schedule(std::function<void(float)> callback, Ref* target, float interval, unsigned repeat,
                float delay, bool paused, const std::string& key);
  /// As above, repeating forever without a delay.
  void schedule(std::function<void(float)> callback, Ref* target, float interval, bool paused,
                const std::string& key);
  /// Removes the target's timed callback under the key (no effect if there is none).
  void unschedule(const std::string& key, const Ref* target);
  /// Whether the target has a timed callback under the key that has not ended.
  bool isScheduled(const std::string& key, const Ref* target) const;

  /// Calls `target->update(dt)` every frame; lower priorities first. Scheduling a target again
  /// changes its priority and paused state.
  void scheduleUpdate(Node* target, int priority, bool paused);
  /// Removes the target's per-frame update.
  void unscheduleUpdate(const Node* target);
  /// Whether the target has a per-frame update.
  bool isUpdateScheduled(const Node* target) const;

  /// Removes every entry of the target (per-frame update and timed callbacks).
  void unscheduleAllForTarget(const Ref* target);
  /// Removes every entry of every target.
  void unscheduleAll();

  /// Holds every entry the target has now (time stops counting).
  void pauseTarget(const Ref* target);
  /// Lets the target's entries run again.
  void resumeTarget(const Ref* target);
  /// Whether the target has entries and all of them are paused.
  bool isTargetPaused(const Ref* target) const;

  /// Marks the start of a frame: entries made from now on wait for the next frame's update. The
  /// director calls it first thing in every frame.
  void beginFrame();
  /// Runs one frame of dt seconds.
  void update(float dt);

 private:
  struct UpdateEntry;
  struct Timer;

  std::vector<std::shared_ptr<UpdateEntry>> m_updates;
  std::vector<std::shared_ptr<Timer>> m_timers;
  unsigned long long m_frameSerial = 0;
  bool m_frameOpen = false;
  bool m_updating = false;

  void insertUpdate(const std::shared_ptr<UpdateEntry>& entry);
  void compact();
};

}  // namespace engine
