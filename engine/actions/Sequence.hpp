#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/scene/Action.hpp"

namespace engine {

/// Runs actions one after another on the same target.
///
/// Timing in frames: each action starts in the frame in which the one before it ended (the first
/// one in the sequence's first step). An instant action therefore runs in that same frame, and
/// so do the instant actions after it; an interval action takes its first step in that frame and
/// ends no earlier than the next one. The time by which an action ran past its end in its last
/// frame is carried into the next interval action as a head start (across any instant actions
/// between them), so a sequence of actions each a frame or longer lasts the sum of their
/// durations to within one frame: waits of 0.04 s follow each other 2.4 frames apart on average,
/// not 3. Actions shorter than a frame still take a frame each: at 60 frames per second, 60 pairs
/// "call, wait 1/120 s" run their calls in 60 consecutive frames and end one frame after the last
/// call (60 frames after the first), whereas the nominal duration is the plain sum (0.5 s).
///
/// When it is driven by progress instead (`update(t)`, as an easing wrapper does), progress is
/// mapped onto the nominal durations and only moves forwards.
///
/// The sequence holds one reference to each of its actions; an action must not run anywhere
/// else at the same time, nor appear twice in the list.
class Sequence : public ActionInterval {
 public:
  /// A sequence of the actions, in order (autoreleased); null (with a log line) when one of them
  /// is null. An empty list gives a sequence that is done at its first step.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  /// As above, from a list built at run time.
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  /// As above, from the actions given as arguments: `Sequence::create(a, b, c)`.
  template <class... Rest>
  static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }

  Sequence() = default;
  ~Sequence() override;
  /// Second phase of creation; false (with a log line) when an action is null.
  bool init(const std::vector<FiniteTimeAction*>& actions);

  /// The actions, in order.
  const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

  void startWithTarget(Node* target) override;
  /// Given to the first action.
  void setHeadStart(double seconds) override;
  /// What the last action overran (or the head start, for a sequence that takes no time).
  double getOvershoot() const override;
  void stop() override;
  void step(float dt) override;
  void update(float t) override;
  bool isDone() const override;
  Sequence* clone() const override;
  /// The reverses of the actions, in the opposite order; null (with a log line) when one of them
  /// has no reverse.
  Sequence* reverse() const override;

 private:
  std::vector<FiniteTimeAction*> m_actions;  // retained
  std::vector<double> m_starts;              // nominal start of each action, in seconds
  std::size_t m_current = 0;                 // the action that runs now (size when all are done)
  bool m_currentStarted = false;
  double m_carry = 0;  // head start of the next action to start, in seconds
};

}  // namespace engine
