#pragma once

#include <string>

#include "engine/app/Application.hpp"

namespace host {

/// The application of `--show-layout`: one layout file drawn at the visible size, on the game's
/// design resolution (1080 × 1920, 1125 × 2436 on a tall screen), with its timeline held at one
/// frame. For whoever edits layouts: what the file shows, in the window or as a screenshot.
class LayoutPreviewApp : public engine::Application {
 public:
  /// `path` is the layout file (a path, or an asset name); `frame` the timeline frame to hold.
  LayoutPreviewApp(std::string path, int frame, bool tall);

  /// Loads the pictures the game's layouts name (HostHooks::loadLayoutPictures: the game's
  /// packaged pictures and sprite sheets; none without the hook), then the layout into a scene of
  /// its own, and runs it. False (with the loader's log line) when the layout cannot be read.
  bool applicationDidFinishLaunching() override;
  /// Frames stop in the background and go on in the foreground, as in the game.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  std::string m_path;
  int m_frame = 0;
  bool m_tall = false;
};

}  // namespace host
