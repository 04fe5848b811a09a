#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.hpp"
#include "host/desktop/driver/HostOptions.hpp"
#include "host/desktop/driver/ScriptRunner.hpp"
#include "host/web/RoundFrameTimes.hpp"

namespace engine {
class Application;
class SceneRenderer;
class SdlRenderer;
}  // namespace engine

namespace host {

/// The game in a web page: sets the engine up in the page (the canvas drawn through SDL's
/// OpenGL ES 2 renderer on WebGL, Web Audio, the preloaded assets at /assets, the profile in
/// /profile), then runs game frames whenever the browser hands the page a frame: as many as the
/// clock says are due at 60 a second, so the game keeps time on a display of any rate (at most a
/// few frames to catch up after a stall; a longer one is skipped, as a phone's frame loop does).
///
/// Input: the mouse and each touch-screen finger are fingers of their own; the space bar is the
/// round's finger (held and released at the middle of the play field). The page going out of
/// sight (another tab, a minimised window) is going to the background, coming back the
/// foreground. A script (--script) drives the session as on the desktop; its dumps go to the
/// console, one message each (see `dump`).
///
/// The console also tells each new running scene with the page's time, and at the end of each
/// round the time its frames took (see RoundFrameTimes); each such line, and one at the session's
/// end, tells the bytes the game has allocated then, the most it ever had, and the WebAssembly
/// memory the page has grown to.
class WebSession final : public ScriptTarget {
 public:
  explicit WebSession(HostOptions options);
  ~WebSession() override;
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  /// Sets the engine up and launches the game: "" when it runs, otherwise the reason (the page
  /// shows it).
  std::string start();
  /// One browser frame at `nowMs` (milliseconds of a steady clock): runs the game frames that
  /// are due. False once the session is over (its frames or script are done, or it failed).
  bool browserFrame(double nowMs);
  /// Game frames run so far.
  long long getFrame() const { return m_frame; }
  /// The exit status as the desktop program's: 0 done, 2 a script step failed.
  int exitCode() const { return m_exitCode; }
  /// The page's visibility changed: going out of sight is going to the background.
  void visibilityChanged(bool visible);

  // ScriptTarget: the script's finger is finger 0, as the mouse's.
  void touchBegan(const engine::Vec2& point) override;
  void touchMoved(const engine::Vec2& point) override;
  void touchEnded(const engine::Vec2& point) override;
  void backKey() override;
  void enterBackground() override;
  void enterForeground() override;
  /// A picture of the canvas is Chromium's to take (the page's screenshot): refused here.
  std::string screenshot(const std::string& path) override;
  /// Writes the dump to `path` in the page's file system and prints it on the console as one
  /// message: "zephyrline dump PATH" on the first line, the dump's JSON after it.
  std::string dump(const std::string& path) override;
  std::string callback(const std::string& name, const std::vector<std::string>& args) override;
  std::string nodeCentre(const std::string& path, engine::Vec2& centre) override;
  void setProfileValue(const engine::UserDefault::Entry& entry) override;
  void deleteProfileValue(const std::string& key) override;

 private:
  bool runFrame();
  /// The console's lines after a game frame that took `frameMs`: a new scene, a round's end.
  void reportFrame(double frameMs);
  void pumpEvents();
  bool toDesign(float x, float y, bool mustBeInside, engine::Vec2& out) const;

  HostOptions m_options;
  std::unique_ptr<engine::SdlRenderer> m_device;
  std::unique_ptr<engine::SceneRenderer> m_sceneRenderer;
  std::unique_ptr<engine::Application> m_app;
  std::unique_ptr<ScriptRunner> m_script;
  std::vector<ScriptStep> m_scriptSteps;
  long long m_frame = 0;
  long long m_targetFrames = -1;
  double m_clockStartMs = -1;  // the browser time of game frame 0
  bool m_running = false;
  int m_exitCode = 0;
  bool m_inBackground = false;
  bool m_mouseDown = false;
  bool m_spaceDown = false;
  std::vector<std::pair<long long, int>> m_fingers;  // SDL finger id -> touch id
  std::string m_sceneType;                           // the running scene's type after the last frame
  RoundFrameTimes m_roundFrames;                     // the frames of the round under way
};

}  // namespace host
