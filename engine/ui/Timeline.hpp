#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.hpp"
#include "engine/scene/Action.hpp"

namespace engine {

/// What a timeline track animates.
enum class TimelineProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE };

/// One keyframe: the value a property has at a frame (60 frames a second). Position and scale
/// use both components; rotation (degrees, clockwise) and opacity (0–255) use x; visibility is
/// x != 0.
struct TimelineKeyframe {
  int frame = 0;
  Vec2 value;
};

/// The keyframes of one property of one node, in increasing frame order (no two at one frame).
struct TimelineTrack {
  /// The node: a name looked up below the node the timeline runs on (the node itself when it has
  /// that name, else the first match depth first); "a/b" looks up b below a; "" is the node itself.
  std::string node;
  TimelineProperty property = TimelineProperty::POSITION;
  std::vector<TimelineKeyframe> keyframes;

  /// The value at a (possibly fractional) frame: the first keyframe's value before it, the last
  /// one's after it, linear in between; visibility holds each keyframe's value until the next.
  /// Zero when there are no keyframes.
  Vec2 valueAt(double frame) const;
};

/// The animation of a layout file: tracks of keyframes and the number of the last frame.
struct TimelineData {
  /// Number of the last frame (the last keyframe when the file does not say).
  int duration = 0;
  std::vector<TimelineTrack> tracks;
};

/// An action that plays a layout file's timeline on the node it runs on (the layout's root, or
/// a node above it): it sets the tracks' properties on the named nodes, frame by frame, at 60
/// frames a second times the speed.
///
/// Playing: `gotoFrameAndPlay(start, end, loop)` plays from frame `start` to frame `end` once
/// (then holds `end`) or over and over; it may be called before or after the action is run. In
/// the action's first step (the frame after it was run) the start frame is shown; each later
/// step advances by dt × 60 frames. A range beyond the last keyframe holds the last values.
/// Before anything is played, the timeline changes nothing.
///
/// Unlike interval actions, a timeline is never done by itself: after a single play it stays on
/// its node, holding the end frame, so it can be played again; stop it with stopAction or
/// stopAllActions. Nodes named by tracks are looked up when the action starts; a name that is not
/// found is skipped with a log line. The nodes are not retained: a node that goes away is left
/// alone.
class Timeline : public Action {
 public:
  /// Frames per second of the keyframes.
  static constexpr double FRAMES_PER_SECOND = 60.0;

  /// A new timeline (autoreleased) over the data (shared, not copied). Null data gives an empty
  /// timeline. `sourceName` names the layout file in log lines.
  static Timeline* create(std::shared_ptr<const TimelineData> data, const std::string& sourceName = "");

  /// Plays from `startFrame` to the last frame once.
  void gotoFrameAndPlay(int startFrame);
  /// Plays from `startFrame` to the last frame, once or looping.
  void gotoFrameAndPlay(int startFrame, bool loop);
  /// Plays from `startFrame` to `endFrame` (inclusive), once or looping. Negative frames count as
  /// 0; a start after the end is refused with a log line (nothing changes).
  void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
  /// Shows one frame and stops there.
  void gotoFrameAndPause(int frame);
  /// Stops advancing (the frame shown stays) / goes on from where it stopped.
  void pause();
  void resume();
  /// Whether frames are advancing.
  bool isPlaying() const { return m_playing; }
  /// Whether the play in progress loops.
  bool isLooping() const { return m_loop; }

  /// The frame shown now (rounded down), and the range being played.
  int getCurrentFrame() const;
  int getStartFrame() const { return m_startFrame; }
  int getEndFrame() const { return m_endFrame; }
  /// Number of the last frame of the data.
  int getDuration() const;

  /// Speed factor (1 by default; 2 plays twice as fast). Negative values count as 0.
  void setTimeSpeed(float speed);
  float getTimeSpeed() const { return m_speed; }

  /// Called when a single play reaches its end frame, and each time a looping play wraps.
  void setLastFrameCallFunc(std::function<void()> callback) { m_lastFrameCallback = std::move(callback); }

  /// The data played.
  const std::shared_ptr<const TimelineData>& getData() const { return m_data; }

  // Action
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  /// Never done by itself (see the class comment).
  bool isDone() const override { return false; }
  /// A fresh copy (autoreleased) with the same data, range, loop, speed and callback; when this
  /// one has been played, the copy plays the same range from its start.
  Timeline* clone() const override;

 private:
  Timeline() = default;
  void bindNodes();
  void apply();

  std::shared_ptr<const TimelineData> m_data;
  std::string m_sourceName;
  std::vector<WeakRef<Node>> m_nodes;  // one per track, empty when not found
  double m_frame = 0;
  int m_startFrame = 0;
  int m_endFrame = 0;
  bool m_loop = false;
  bool m_playing = false;
  bool m_showPending = false;  // the next step shows m_frame without advancing
  bool m_everPlayed = false;
  float m_speed = 1;
  std::function<void()> m_lastFrameCallback;
};

}  // namespace engine
