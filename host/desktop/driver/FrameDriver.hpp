#pragma once
// A player that drives a session by itself, frame by frame (the soak of --soak).

namespace host {

/// Drives the session in place of a person: the session calls `beforeFrame` before every frame
/// and `finish` once at its end. Its input goes in through the session's ScriptTarget.
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  /// Gives the input for the frame about to run. False when the driver is done (it reached its
  /// goal, or it failed): the session then ends with `exitCode()`.
  virtual bool beforeFrame() = 0;
  /// 0 while nothing failed, otherwise the exit code the session ends with.
  virtual int exitCode() const = 0;
  /// The session is over after `frames` frames, by the driver or otherwise (the window closed,
  /// --frames ran out): writes the driver's last summary.
  virtual void finish(long long frames) = 0;
};

}  // namespace host
