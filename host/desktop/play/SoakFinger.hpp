#pragma once
// The soak's finger: a plan of steps (waits, presses, releases, moves, trips to the background),
// run one a frame, and where its presses aim.

#include <deque>
#include <functional>
#include <optional>
#include <random>

#include "engine/base/Types.hpp"

namespace host {

class ScriptTarget;

/// Where a press lands, found when the press runs; none while the target is not shown yet.
using Aim = std::function<std::optional<engine::Vec2>()>;

/// A fixed point, in design units.
Aim aimAt(const engine::Vec2& point);
/// The centre of the node that `path` leads to in the topmost layer of type `layerType`, once it
/// is shown at (nearly) its full size: an entrance grows the buttons from nothing.
Aim aimAtNode(const char* layerType, const char* path);
/// A point anywhere on the visible screen.
engine::Vec2 anywhere(std::mt19937& random);
/// A point of the game-over screen away from the revive button and its ring.
Aim aimAtGameOverBackground(std::mt19937& random);

/// The finger's plan, run through the session's script interface (finger 0). Steps queue up and
/// run in order, one that touches the screen a frame; a press waits up to a while for its aim.
class SoakFinger {
 public:
  /// `onBackground` and `onForeground` run as the program goes to the background and comes back.
  SoakFinger(ScriptTarget& target, std::function<void()> onBackground, std::function<void()> onForeground);

  /// Lets `frames` frames run.
  void wait(int frames);
  /// Puts the finger down where `aim` says (lifting it first if it is down).
  void press(Aim aim);
  /// Lifts the finger, if it is down.
  void release();
  /// Moves the finger, if it is down, by `by` design units.
  void move(const engine::Vec2& by);
  /// A press and a release.
  void tap(Aim aim);
  /// Lifts the finger, goes to the background for `frames` frames and comes back.
  void tripToBackground(int frames);

  /// Runs the plan's next step that takes the frame; false when the plan is empty and the frame is
  /// free.
  bool run();
  /// Whether the finger is down or the plan still holds a touch.
  bool busy() const;
  /// Whether the finger is down.
  bool isDown() const { return m_down; }

  /// Puts the finger down at `point` now (lifting it first if it is down).
  void pressNow(const engine::Vec2& point);
  /// Lifts the finger at `point` now.
  void releaseNow(const engine::Vec2& point);

 private:
  struct Step {
    enum class Kind { Wait, Press, Release, Move, Background, Foreground };
    Kind kind = Kind::Wait;
    int frames = 0;   // Wait: frames to let run
    Aim aim;          // Press: where, found as it runs
    int patience;     // Press: frames to wait for the aim to show
    engine::Vec2 by;  // Move: how far
  };
  void add(Step::Kind kind);

  ScriptTarget& m_target;
  std::function<void()> m_onBackground;
  std::function<void()> m_onForeground;
  std::deque<Step> m_plan;
  bool m_down = false;
  engine::Vec2 m_finger;
};

}  // namespace host
