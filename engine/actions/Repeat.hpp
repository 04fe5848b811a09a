#pragma once

#include "engine/scene/Action.hpp"

namespace engine {

/// Runs an action a number of times in a row on the same target. Each round restarts the action
/// (`startWithTarget`) in the frame in which the previous round ended, with what that round
/// overran as its head start, so rounds follow each other as in a sequence of copies: an instant
/// action repeated n times runs n times in one frame, a round that takes time ends no earlier than
/// the frame after it began, and rounds of a frame or longer add up to their nominal duration to
/// within one frame. Nominal duration: the action's × times.
///
/// The repeat holds one reference to the action; the action must not run anywhere else at the
/// same time.
class Repeat : public ActionInterval {
 public:
  /// The action `times` times (autoreleased); null (with a log line) when the action is null.
  /// 0 times does nothing and is done at the first step.
  static Repeat* create(FiniteTimeAction* action, unsigned times);

  Repeat() = default;
  ~Repeat() override;
  /// Second phase of creation; false (with a log line) when the action is null.
  bool init(FiniteTimeAction* action, unsigned times);

  /// The repeated action.
  FiniteTimeAction* getInnerAction() const { return m_inner; }
  /// Number of rounds.
  unsigned getTimes() const { return m_times; }

  void startWithTarget(Node* target) override;
  /// Given to the first round.
  void setHeadStart(double seconds) override;
  /// What the last round overran.
  double getOvershoot() const override;
  void stop() override;
  void step(float dt) override;
  void update(float t) override;
  bool isDone() const override;
  Repeat* clone() const override;
  /// The reverse of the action, the same number of times; null (with a log line) when the
  /// action has no reverse.
  Repeat* reverse() const override;

 private:
  FiniteTimeAction* m_inner = nullptr;  // retained
  unsigned m_times = 0;
  unsigned m_done = 0;  // rounds finished
  bool m_innerRunning = false;
  double m_carry = 0;  // what the last finished round overran, in seconds

  void finishRound();
};

/// Runs an action again and again until it is stopped; it is never done by itself.
///
/// A round that takes time begins in the frame in which the previous one ended, with what that
/// round overran as its head start (so a turn by 180 degrees every 3 s turns smoothly, 180
/// degrees each 180 frames at 60 frames per second, and a round of 0.04 s comes 2.4 frames after
/// the last on average); a round that takes no time (an instant action, or a sequence of them)
/// runs once per frame.
///
/// Holds one reference to the action; the action must not run anywhere else at the same time.
class RepeatForever : public ActionInterval {
 public:
  /// The action repeated forever (autoreleased); null (with a log line) when it is null.
  static RepeatForever* create(FiniteTimeAction* action);

  RepeatForever() = default;
  ~RepeatForever() override;
  /// Second phase of creation; false (with a log line) when the action is null.
  bool init(FiniteTimeAction* action);

  /// The repeated action.
  FiniteTimeAction* getInnerAction() const { return m_inner; }

  void startWithTarget(Node* target) override;
  /// Given to the first round.
  void setHeadStart(double seconds) override;
  void stop() override;
  void step(float dt) override;
  /// Progress means nothing for an endless action: does nothing.
  void update(float t) override;
  /// Always false.
  bool isDone() const override;
  RepeatForever* clone() const override;
  /// The reverse of the action, forever; null (with a log line) when it has no reverse.
  RepeatForever* reverse() const override;

 private:
  FiniteTimeAction* m_inner = nullptr;  // retained
  void restartInner();
};

}  // namespace engine
