#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

/// What the desktop SDK stand-in does when the game asks it to play a rewarded video.
enum class VideoOutcome {
  Finish,  ///< the video is ready and is watched to the end (the default)
  Abort,   ///< the video is ready but closed before its end
  None,    ///< no video is ever ready
  Never,   ///< the video is ready and starts, but its outcome never comes back
};

/// Which of SDL's renderers draws.
enum class RendererChoice {
  Auto,       ///< OpenGL when it can be had, otherwise the software renderer (the default)
  OpenGL,     ///< desktop OpenGL only (fails when there is none)
  OpenGLES2,  ///< OpenGL ES 2 only, the API a phone draws with (fails when there is none)
  Software,   ///< the software renderer
};

/// Everything the command line of `zephyrline` can say. Defaults are those of a plain start
/// that opens the window.
struct HostOptions {
  /// No window: the offscreen drawing target, the dummy sound driver, a virtual clock.
  bool headless = false;
  /// Frames to run in all (see the help text); unset runs until the window is closed, or, headless,
  /// the script's or recording's frames (60 without either).
  std::optional<long long> frames;
  /// Script of steps to run (empty: none).
  std::string scriptPath;
  /// Wall-clock time (seconds since the epoch) that the game sees, and seeds with, at the first
  /// frame; it moves on a second each 60 frames.
  std::optional<long long> seed;
  /// Fixed local day the game sees, as yyyymmdd.
  std::optional<int> date;
  /// Writable folder (profile store, copied files); empty: the default (see defaultDataDir).
  std::string dataDir;
  /// JSON file whose keys and values replace the profile before the start (empty: none).
  std::string profilePath;
  /// Asset root; empty: looked for next to the program (see findAssetDir).
  std::string assetsDir;
  /// PNG file written after the last frame (empty: none).
  std::string screenshotPath;
  /// JSON dump written after the last frame (empty: none).
  std::string dumpPath;
  /// Pretend to be a tall phone with a notch (540 × 1170 screen instead of 540 × 960).
  bool tall = false;
  /// Run without the platform SDK stand-in.
  bool noSdk = false;
  bool bot = false;  ///< the bot plays (--bot)
  /// --soak: rounds the soak plays by itself across every screen, checking the profile at each
  /// game-over screen (unset: no soak).
  std::optional<long long> soakRounds;
  /// Run the engine's demo scene instead of the game.
  bool demo = false;
  /// File to record every frame's input into (empty: none).
  std::string recordPath;
  /// Recording whose input is played back (empty: none).
  std::string replayPath;
  /// Window (headless: output) size in pixels; 0 × 0 means the screen size.
  int windowWidth = 0;
  int windowHeight = 0;
  /// Answers of the SDK stand-in.
  VideoOutcome video = VideoOutcome::Finish;
  bool gdpr = false;        ///< the SDK asks for privacy consent at start
  bool gdprRegion = false;  ///< the player is in a region where privacy consent applies
  /// Copy the log's debug lines to standard error too (--verbose).
  bool verbose = false;
  /// Renderer to draw with.
  RendererChoice renderer = RendererChoice::Auto;
  /// --show-skeleton: a skeleton file and its atlas shown instead of the game (empty: none).
  std::string skeletonJson;
  std::string skeletonAtlas;
  /// With --show-skeleton: the animation played (empty: the file's first).
  std::string skeletonAnimation;
  /// --show-layout: a layout file drawn instead of the game (empty: none).
  std::string showLayoutPath;
  /// --frame: the frame a preview holds. With --show-skeleton the animation's (30 a second;
  /// unset: it plays looping), with --show-layout the layout timeline's (60 a second; unset: 0).
  std::optional<long long> previewFrame;
};

/// Result of reading the command line.
struct ParsedOptions {
  enum class Status {
    Run,    ///< options are valid: run with them
    Help,   ///< --help was given: print the help text and exit 0
    Error,  ///< refused: print `error` and exit 2
  };
  Status status = Status::Run;
  HostOptions options;
  /// One line naming the option and what is wrong with it (Status::Error only).
  std::string error;
};

/// Reads the arguments after the program name. Options take their value as the next argument
/// or after '=' (`--frames 10`, `--frames=10`); a later repetition of an option replaces the
/// earlier one. Unknown options, missing or bad values, stray arguments and combinations that
/// cannot work together (--script with --replay, --frame without --show-layout) are refused.
ParsedOptions parseHostOptions(const std::vector<std::string>& args);

/// The help text listing every option (ends with a newline).
std::string helpText(const std::string& programName);

/// The default writable folder: "$XDG_DATA_HOME/zephyrline/" when that variable holds an
/// absolute path, else "$HOME/.local/share/zephyrline/", else "/tmp/zephyrline/". Arguments are
/// the variables' values (null when unset). Ends with '/'.
std::string defaultDataDir(const char* xdgDataHome, const char* home);

/// The asset folder to use when --assets is not given: the first of "<program dir>/assets/",
/// "<program dir>/../../assets/" (the build tree's asset folder, for a program run from
/// build/host/desktop/) and "<program dir>/../share/zephyrline/assets/" (an installed program)
/// that exists. Empty when none does. `programDir` is the folder of the running program.
std::string findAssetDir(const std::string& programDir);

/// Whether `yyyymmdd` is a calendar date (years 1–9999).
bool isCalendarDate(int yyyymmdd);

}  // namespace host
