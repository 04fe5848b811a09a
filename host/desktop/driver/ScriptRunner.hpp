#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.hpp"
#include "engine/storage/UserDefault.hpp"
#include "host/desktop/driver/Script.hpp"

namespace host {

/// What a script acts on: the running session. Every input goes in before the frame that is
/// about to run (touches are delivered at its start).
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  /// The script's finger goes down, moves, or is lifted at a point in design units.
  virtual void touchBegan(const engine::Vec2& point) = 0;
  virtual void touchMoved(const engine::Vec2& point) = 0;
  virtual void touchEnded(const engine::Vec2& point) = 0;
  /// The back key is pressed and released.
  virtual void backKey() = 0;
  /// The program goes to the background / returns to the foreground.
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  /// Writes a PNG of what is shown now; "" when written, otherwise the reason.
  virtual std::string screenshot(const std::string& path) = 0;
  /// Writes a JSON dump of the session now; "" when written, otherwise the reason.
  virtual std::string dump(const std::string& path) = 0;
  /// Delivers a platform callback; "" when delivered, otherwise the reason.
  virtual std::string callback(const std::string& name, const std::vector<std::string>& args) = 0;
  /// Makes a call into the platform SDK; "" when made, otherwise the reason. A target without
  /// an SDK refuses every call.
  virtual std::string sdkCall(const std::string& name, const std::vector<std::string>& args);
  /// Stores a value in the player's profile under `entry.key`, replacing what it held.
  virtual void setProfileValue(const engine::UserDefault::Entry& entry) = 0;
  /// Deletes the key from the player's profile (an absent key is fine).
  virtual void deleteProfileValue(const std::string& key) = 0;
  /// Sets `centre` to the centre (design units) of the node in the running scene that the node
  /// path leads to (see NodePath.hpp); "" when found, otherwise the reason.
  virtual std::string nodeCentre(const std::string& path, engine::Vec2& centre) = 0;
};

/// Plays a script into a target, frame by frame: the host calls `beforeFrame` before every
/// frame it runs. Steps that take no frame (background, dump, ...) run at once, one after the
/// other, until a step that takes frames (wait, press, ...); the frame about to run is then the
/// first of that step's frames.
class ScriptRunner {
 public:
  enum class Status {
    NeedsFrame,  ///< a step is under way: run the frame
    Finished,    ///< every step is done; nothing is owed
    Failed,      ///< a step failed: see errorLine and error; the script stops
  };

  /// The steps and the target are kept (the target must outlive the runner).
  ScriptRunner(std::vector<ScriptStep> steps, ScriptTarget& target);

  /// Runs what is due before the next frame (see the class comment).
  Status beforeFrame();
  /// Whether every step is done (no step is under way).
  bool isFinished() const;
  /// Line and reason of the failed step (after Failed).
  int errorLine() const { return m_errorLine; }
  const std::string& error() const { return m_error; }

 private:
  bool execute(const ScriptStep& step);
  // Moves m_finger to where a touch step aims; false with m_error when its node is not found.
  bool aim(const ScriptStep& step);

  std::vector<ScriptStep> m_steps;
  ScriptTarget& m_target;
  std::size_t m_next = 0;
  long long m_owed = 0;
  engine::Vec2 m_finger;
  bool m_failed = false;
  int m_errorLine = 0;
  std::string m_error;
};

}  // namespace host
