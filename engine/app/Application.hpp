#pragma once

#include <functional>
#include <string>

namespace engine {

/// The bits of each part of the drawing surface an application asks for: colour channels, depth
/// buffer and stencil buffer.
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

/// The application object that a host drives: the host creates one (the game's own subclass),
/// calls `applicationDidFinishLaunching` once its window, drawing device, sound and file paths are
/// ready, and tells it whenever the program goes to the background (minimised, focus lost, screen
/// off) and comes back.
///
/// There is one at a time: `getInstance` returns the newest object still alive. So a host that
/// makes a new object before it destroys the one it held (replacing the application it owns)
/// ends with the new one as the instance. Use from the frame thread.
class Application {
 public:
  /// The application object alive now, or null when none is.
  static Application* getInstance();

  /// Becomes the instance; when another one is alive, it takes its place (a log line says so).
  Application();
  /// Stops being an application object; the newest one still alive, if any, is the instance.
  virtual ~Application();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// What the drawing surface should hold; the host asks before it creates the surface. The
  /// default is 8 bits per colour channel and alpha, a 24-bit depth and an 8-bit stencil buffer.
  virtual GLContextAttrs getGLContextAttrs() const;

  /// Called once, after the host has set up the engine (director, renderer, sound, paths) and
  /// before the first frame runs: the application puts its first scene on stage here. Returning
  /// false tells the host that the application cannot run; the host then stops.
  virtual bool applicationDidFinishLaunching() = 0;
  /// Called when the program goes to the background: the application typically stops frames
  /// (Director::stopAnimation) and pauses its sound.
  virtual void applicationDidEnterBackground() = 0;
  /// Called when the program comes back to the foreground, after applicationDidEnterBackground.
  virtual void applicationWillEnterForeground() = 0;

  /// What opens a web address for the player: the host's browser (the desktop's default one in
  /// a window, the activity on a phone). True when the address was handed over.
  using UrlOpener = std::function<bool(const std::string& address)>;

  /// Opens the address (a terms or privacy page, a store link) with the host's opener. False,
  /// with a log line naming the address, when it is empty, when no opener is installed or when
  /// the opener cannot open it. Frame thread.
  static bool openUrl(const std::string& address);

  /// Installs the host's opener, replacing any before it; an empty one takes it away. Hosts call
  /// it at start-up.
  static void setUrlOpener(UrlOpener opener);

  /// Whether a host has installed an opener.
  static bool hasUrlOpener();
};

}  // namespace engine
