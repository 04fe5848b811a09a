#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/base/Types.hpp"
#include "host/desktop/driver/FrameDriver.hpp"
#include "host/desktop/driver/FramePacer.hpp"
#include "host/desktop/driver/GameControllers.hpp"
#include "host/desktop/driver/HostOptions.hpp"
#include "host/desktop/driver/InputRecording.hpp"
#include "host/desktop/driver/ProfileSeed.hpp"
#include "host/desktop/driver/ScriptRunner.hpp"

namespace engine {
class Application;
class SceneRenderer;
class SdlRenderer;
}  // namespace engine

namespace host {

/// One run of the program: sets the engine up from the options, runs frames (in the window,
/// paced at 60 a second, or headless as fast as they go), hands input over before each frame
/// and writes what was asked for at the end.
///
/// Input reaches the game only through `handOver`, whatever its source (the window's mouse,
/// fingers and keys, the script, the recording being replayed), so a recording holds exactly
/// what the game saw, frame by frame. Touch fingers: 0 the mouse and the script, 1 the space
/// bar, 2 and up the touch screen's fingers. Every frame's dt is 1/60 s, in the window too
/// (frames are paced to the wall clock, but the game's clock is the frame count), so a session
/// recorded in the window replays headless exactly.
///
/// Exit codes of `run`: 0 done; 1 a well-formed command line that cannot be carried out (no
/// display, an asset or data folder that cannot be used, an output file that cannot be written,
/// the application refusing to launch, a soak that found a fault); 2 a script or recording that
/// cannot be read, is damaged or fails at a step.
class Session final : public ScriptTarget {
 public:
  /// `programDir` is the folder of the running program (to find the assets next to it).
  Session(HostOptions options, std::string programDir);
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Runs the whole session (start, advance until it is over, stop) and returns the exit code.
  /// Problems are printed to standard error as "zephyrline: ..." lines.
  int run();

  /// Sets the engine up and launches the application: 0 when the session can run, otherwise the
  /// exit code (and everything is shut down again).
  int start();
  /// Runs what is due before the next frame (window events, script steps, recorded input), then
  /// the frame. False when the session is over: the frames are done, the script failed, the
  /// window was closed or the game ended.
  bool advance();
  /// Writes the end-of-session screenshot, dump and recording, shuts down, and returns the exit
  /// code. Call once after start succeeded.
  int stop();

  /// Frames run so far.
  long long getFrame() const { return m_frame; }
  /// The drawing device (between start and stop), or null.
  engine::SdlRenderer* getDevice() const { return m_device.get(); }

  // ScriptTarget: the script's finger is finger 0.
  void touchBegan(const engine::Vec2& point) override;
  void touchMoved(const engine::Vec2& point) override;
  void touchEnded(const engine::Vec2& point) override;
  void backKey() override;
  void enterBackground() override;
  void enterForeground() override;
  std::string screenshot(const std::string& path) override;
  std::string dump(const std::string& path) override;
  std::string callback(const std::string& name, const std::vector<std::string>& args) override;
  std::string sdkCall(const std::string& name, const std::vector<std::string>& args) override;
  std::string nodeCentre(const std::string& path, engine::Vec2& centre) override;
  void setProfileValue(const engine::UserDefault::Entry& entry) override;
  void deleteProfileValue(const std::string& key) override;

 private:
  /// Sets the session up, step by step; 0, or the exit code of the first step that fails.
  int prepare();
  /// Reads the script, the profile and the recording named on the command line; `profile` is the
  /// one to start from (--profile, else the recording's).
  int readCommandLineFiles(std::optional<ProfileEntries>& profile);
  /// Fixes the clock and the day the game sees (--seed, --date).
  void setClock();
  /// Finds the asset folder, makes the data folder the writable one, puts `profile` into it and
  /// opens the recording to write (its header holds the profile the session starts from).
  int setUpFolders(const std::optional<ProfileEntries>& profile, std::string& assets, std::string& dataDir);
  /// Makes the application object: a preview, the game's or the demo.
  int createApplication();
  /// Opens the window (or the offscreen target) and its drawing device for `surface`.
  int openDevice(const engine::GLContextAttrs& surface);
  /// Installs sound, text, the readers of text files and the opener of pages.
  void installServices();
  /// Copies the texture package (without the SDK) or starts the SDK stand-in.
  int startPlatform(const std::string& assets, const std::string& dataDir);
  /// Launches the application and makes the script, the soak and the frame pacer.
  int launch();
  /// Chooses and makes the data folder (see chooseDataFolder); empty, with the reason said, when
  /// none can be had.
  std::string prepareDataFolder();
  int finish(int code);
  void tearDown();

  /// Records the input for the frame about to run, then gives it to the game. Empty, or what
  /// failed (a platform callback that could not be delivered).
  std::string handOver(const InputEvent& event);
  bool pumpWindowEvents();
  void paceFrame();
  /// Draws the stage as it stands, without running a frame (the window in the background).
  void showStill();
  /// The window's size in window points (zero when there is no window).
  engine::Size windowPoints() const;
  /// A point of the window (window points) in design units; none outside the picture when
  /// `mustBeInside`, or when the window has no size.
  std::optional<engine::Vec2> windowToDesign(float x, float y, bool mustBeInside) const;
  void touchEvent(InputEvent::Kind kind, int id, const engine::Vec2& point);
  void saveWindowScreenshot();
  /// Whether the window fills the screen; fills it or gives it back, and with `remember` keeps the
  /// choice in the data folder for the next start (DesktopSettings).
  bool isFullscreen() const;
  void setFullscreen(bool on, bool remember);
  /// Puts the round's own finger down or lifts it for `holder` (the space bar, a controller's
  /// button): it is down while any holder holds it, where no button is (roundFingerPoint).
  void roundFinger(unsigned int holder, bool down);
  /// Carries out what a game controller's event means (the round's finger, the back key).
  void controllerEvent(GameControllers::Meaning meaning);
  /// How far a scroll key moves the topmost scroll view's list (design units; 0 for other keys).
  float scrollKeyDistance(int key) const;
  /// Scrolls the scroll view at `at` (design units), or else the topmost one, by `distance` down
  /// its list, with a drag of a finger of its own.
  void scrollBy(std::optional<engine::Vec2> at, float distance);

  HostOptions m_options;
  std::string m_programDir;
  std::unique_ptr<engine::SdlRenderer> m_device;
  std::unique_ptr<engine::SceneRenderer> m_sceneRenderer;
  std::unique_ptr<engine::Application> m_app;
  std::vector<ScriptStep> m_scriptSteps;
  std::string m_scriptName;
  std::unique_ptr<ScriptRunner> m_script;
  std::unique_ptr<FrameDriver> m_soak;  // --soak
  std::optional<Recording> m_replay;
  std::size_t m_replayNext = 0;
  RecordingWriter m_recorder;
  long long m_frame = 0;
  long long m_targetFrames = -1;
  bool m_running = false;
  int m_exitCode = 0;
  bool m_inBackground = false;
  bool m_minimized = false;
  bool m_mouseDown = false;
  unsigned int m_roundFingerHolders = 0;        // what holds the round's finger down, a bit each
  std::optional<engine::Vec2> m_roundFingerAt;  // where it went down, while it is down
  GameControllers m_controllers;                // the window's
  bool m_videoStarted = false;
  bool m_eventsStarted = false;  // headless: SDL's events, for Ctrl-C and SIGTERM
  bool m_botDown = false;        // the bot's finger in the frame before
  bool m_sdkStarted = false;
  std::map<long long, int> m_fingers;  // SDL finger id -> touch id
  int m_nextFingerId = 2;
  std::optional<FramePacer> m_pacer;  // the window's frame schedule
  int m_screenshotCount = 0;
  std::string m_temporaryDataDir;  // a fresh data folder of this session's, removed at the end
};

}  // namespace host
