#pragma once

#include "engine/base/Ref.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

/// Something that changes a node over time, stepped once per frame by the action manager.
///
/// Timing, in frames: an action run on a node takes its first step in the frame after the one in
/// which it was run (or in the first frame, when run before any); the manager then steps it once
/// per frame with that frame's dt until `isDone()` is true, calls `stop()` and drops it.
///
/// During `step` the action manager keeps both the action and its target alive, so an action
/// may remove its own target from the tree (or stop itself) inside `step`; after `step` returns
/// the manager checks whether the action was stopped before touching it again.
class Action : public Ref {
 public:
  ~Action() override = default;

  /// Binds the action to its target and (re)starts it from the beginning. Overrides must call
  /// the base.
  virtual void startWithTarget(Node* target);
  /// Called once when the action has finished or is removed from the manager (stopped); unbinds
  /// the target, so `getTarget()` is null afterwards. Overrides must call the base.
  virtual void stop();
  /// One frame: advances the action by dt seconds. Does nothing in the base.
  virtual void step(float dt);
  /// Applies the state at progress t (0 = start, 1 = end). Does nothing in the base.
  virtual void update(float t);
  /// Whether the action has finished (true in the base).
  virtual bool isDone() const;
  /// A fresh, unstarted copy (autoreleased).
  virtual Action* clone() const = 0;
  /// An action that undoes this one (autoreleased), or null (with a log line) when there is none.
  virtual Action* reverse() const;

  /// The node the action is running on (null before start and after stop).
  Node* getTarget() const { return m_target; }
  /// Sets the node the action acts on (composite actions may point children at another node).
  void setTarget(Node* target) { m_target = target; }
  /// The node the action was started on (kept after stop).
  Node* getOriginalTarget() const { return m_originalTarget; }
  /// Free number used to find the action (kInvalidTag by default).
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

 protected:
  Action() = default;

  Node* m_target = nullptr;
  Node* m_originalTarget = nullptr;
  int m_tag = kInvalidTag;
};

/// An action with a duration in seconds.
///
/// Inside a sequence or a repeat, the time by which a step ran past its end in the frame where it
/// ended is handed to the step that starts in that frame as a head start, so that steps in a row
/// add up to the sum of their durations instead of each being rounded up to whole frames.
class FiniteTimeAction : public Action {
 public:
  /// Duration in seconds.
  float getDuration() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration; }

  /// Resets the head start to 0, then binds and starts as `Action` does.
  void startWithTarget(Node* target) override;
  /// Seconds of the frame in which the action starts that count as already spent in it (negative
  /// values count as 0). Set after `startWithTarget` and before the first step, by the sequence
  /// or repeat that runs the action; 0 unless set.
  virtual void setHeadStart(double seconds);
  /// Once done, the seconds by which its last step ran past its end: the head start of the step
  /// that follows it. An action that takes no time passes its own head start on. 0 while running.
  virtual double getOvershoot() const { return m_headStart; }

  FiniteTimeAction* clone() const override = 0;
  /// The undoing action, or null (with a log line) when there is none.
  FiniteTimeAction* reverse() const override;

 protected:
  FiniteTimeAction() = default;

  float m_duration = 0;
  double m_headStart = 0;
};

/// An action that spreads its effect over its duration.
///
/// The first step after `startWithTarget` counts an elapsed time of its head start (0 unless a
/// sequence or repeat set one); every later step adds its dt. Each step calls
/// `update(min(1, elapsed / duration))` (1 for a zero duration). The action is done once the
/// elapsed time has reached the duration (a relative tolerance of one millionth absorbs the
/// rounding of summed frame times). So a 0.5 s action run before frame 1 at 60 frames per second
/// reaches its end in frame 31, and one that starts in a frame ends no earlier than the next frame
/// unless its duration is 0: a head start that already covers the whole duration shows the end
/// at the first step, ends the action at the next one and leaves nothing to carry on.
class ActionInterval : public FiniteTimeAction {
 public:
  /// Sets the duration (negative values count as 0) and rewinds; always true.
  bool initWithDuration(float duration);

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  /// Once done, elapsed minus duration (never negative); 0 while running, and 0 for an action held
  /// to the frame after its start although its head start covered it.
  double getOvershoot() const override;

  /// Seconds counted since start (the head start after the first step).
  float getElapsed() const { return static_cast<float>(m_elapsed); }
  /// Whether the next step is the first since start.
  bool isFirstTick() const { return m_firstTick; }

  ActionInterval* clone() const override = 0;
  /// The undoing action, or null (with a log line) when there is none.
  ActionInterval* reverse() const override;

 protected:
  ActionInterval() = default;
  /// Counts one step: the first step after start counts the head start, every later one adds
  /// dt. Actions that step their own parts call it so that they keep the same timing.
  void advanceElapsed(float dt);

  double m_elapsed = 0;
  bool m_firstTick = true;
  bool m_held = false;  // the head start covered the duration: ends at the next step, not this one
};

/// An action that takes effect at once: duration 0; its first step calls `update(1)` and it is
/// done from then on.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;

  ActionInstant* clone() const override = 0;
  /// The undoing action, or null (with a log line) when there is none.
  ActionInstant* reverse() const override;

 protected:
  ActionInstant() = default;

  bool m_done = false;
};

}  // namespace engine
