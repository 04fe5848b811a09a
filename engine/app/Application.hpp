#pragma once

namespace engine {

/// The application object that a host drives: the host creates one (the game's own subclass),
/// calls `applicationDidFinishLaunching` once its window, drawing device, sound and file paths are
/// ready, and tells it whenever the program goes to the background (minimised, focus lost, screen
/// off) and comes back.
///
/// There is one at a time: the object constructed first becomes the instance that
/// `getInstance` returns, until it is destroyed. Use from the frame thread.
class Application {
 public:
  /// The application object alive now, or null when none is.
  static Application* getInstance();

  /// Becomes the instance; when another instance is alive already, this one is not registered
  /// (a log line says so) and getInstance keeps returning the first.
  Application();
  /// Stops being the instance (when it was).
  virtual ~Application();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Called once, after the host has set up the engine (director, renderer, sound, paths) and
  /// before the first frame runs: the application puts its first scene on stage here. Returning
  /// false tells the host that the application cannot run; the host then stops.
  virtual bool applicationDidFinishLaunching() = 0;
  /// Called when the program goes to the background: the application typically stops frames
  /// (Director::stopAnimation) and pauses its sound.
  virtual void applicationDidEnterBackground() = 0;
  /// Called when the program comes back to the foreground, after applicationDidEnterBackground.
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
