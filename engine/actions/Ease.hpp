#pragma once

#include "engine/scene/Action.hpp"

namespace engine {

/// Plays an interval action with its progress reshaped by a curve: at progress t the inner action
/// is shown at progress curve(t). Every curve starts at 0 and ends at 1; some overshoot between.
/// The wrapper has the inner action's duration and holds one reference to it. The reverse of an
/// eased action is the reverse of the inner action with the time-mirrored curve, so that playing
/// it retraces the same path backwards.
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;

  /// The wrapped action.
  ActionInterval* getInnerAction() const { return m_inner; }

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  /// The curve: eased progress for progress t in [0, 1].
  virtual float ease(float t) const = 0;

 protected:
  ActionEase() = default;
  /// Wraps the action (retained); false (with a log line) when it is null.
  bool initWithAction(ActionInterval* action);

  ActionInterval* m_inner = nullptr;
};

/// Starts slowly and speeds up: curve t^rate (rate > 1 for a stronger effect).
class EaseIn : public ActionEase {
 public:
  /// The action eased in with `rate` (autoreleased); null (with a log line) for a null action.
  static EaseIn* create(ActionInterval* action, float rate);
  EaseIn() = default;
  /// Second phase of creation; false when the action is null.
  bool init(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseIn* clone() const override;
  /// An EaseOut of the inner reverse with the same rate.
  ActionEase* reverse() const override;

 private:
  float m_rate = 2;
};

/// Starts fast and slows down: curve 1 − (1 − t)^rate, the mirror of EaseIn.
class EaseOut : public ActionEase {
 public:
  /// The action eased out with `rate` (autoreleased); null (with a log line) for a null action.
  static EaseOut* create(ActionInterval* action, float rate);
  EaseOut() = default;
  /// Second phase of creation; false when the action is null.
  bool init(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseOut* clone() const override;
  /// An EaseIn of the inner reverse with the same rate.
  ActionEase* reverse() const override;

 private:
  float m_rate = 2;
};

/// Slow at both ends: EaseIn over the first half, EaseOut over the second (same rate).
class EaseInOut : public ActionEase {
 public:
  /// The action eased in and out with `rate` (autoreleased); null for a null action.
  static EaseInOut* create(ActionInterval* action, float rate);
  EaseInOut() = default;
  /// Second phase of creation; false when the action is null.
  bool init(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseInOut* clone() const override;
  /// An EaseInOut of the inner reverse (the curve is its own mirror).
  ActionEase* reverse() const override;

 private:
  float m_rate = 2;
};

/// Sine ease in: curve 1 − cos(t·π/2).
class EaseSineIn : public ActionEase {
 public:
  /// The action with the curve (autoreleased); null (with a log line) for a null action.
  static EaseSineIn* create(ActionInterval* action);
  EaseSineIn() = default;
  /// Second phase of creation; false when the action is null.
  bool init(ActionInterval* action);
  float ease(float t) const override;
  EaseSineIn* clone() const override;
  /// An EaseSineOut of the inner reverse.
  ActionEase* reverse() const override;
};

/// Sine ease out: curve sin(t·π/2).
class EaseSineOut : public ActionEase {
 public:
  /// The action with the curve (autoreleased); null (with a log line) for a null action.
  static EaseSineOut* create(ActionInterval* action);
  EaseSineOut() = default;
  /// Second phase of creation; false when the action is null.
  bool init(ActionInterval* action);
  float ease(float t) const override;
  EaseSineOut* clone() const override;
  /// An EaseSineIn of the inner reverse.
  ActionEase* reverse() const override;
};

/// Sine ease in and out: curve (1 − cos(t·π)) ÷ 2.
class EaseSineInOut : public ActionEase {
 public:
  /// The action with the curve (autoreleased); null (with a log line) for a null action.
  static EaseSineInOut* create(ActionInterval* action);
  EaseSineInOut() = default;
  /// Second phase of creation; false when the action is null.
  bool init(ActionInterval* action);
  float ease(float t) const override;
  EaseSineInOut* clone() const override;
  /// An EaseSineInOut of the inner reverse (the curve is its own mirror).
  ActionEase* reverse() const override;
};

/// Backs off a little before going: curve t²·((s + 1)·t − s) with s = 1.70158 (dips to about
/// −0.1 before rising to 1).
class EaseBackIn : public ActionEase {
 public:
  /// The action with the curve (autoreleased); null (with a log line) for a null action.
  static EaseBackIn* create(ActionInterval* action);
  EaseBackIn() = default;
  /// Second phase of creation; false when the action is null.
  bool init(ActionInterval* action);
  float ease(float t) const override;
  EaseBackIn* clone() const override;
  /// An EaseBackOut of the inner reverse.
  ActionEase* reverse() const override;
};

/// Overshoots a little and settles: curve 1 − u²·((s + 1)·u − s) with u = 1 − t, s = 1.70158
/// (peaks at about 1.1 before settling at 1).
class EaseBackOut : public ActionEase {
 public:
  /// The action with the curve (autoreleased); null (with a log line) for a null action.
  static EaseBackOut* create(ActionInterval* action);
  EaseBackOut() = default;
  /// Second phase of creation; false when the action is null.
  bool init(ActionInterval* action);
  float ease(float t) const override;
  EaseBackOut* clone() const override;
  /// An EaseBackIn of the inner reverse.
  ActionEase* reverse() const override;
};

}  // namespace engine
