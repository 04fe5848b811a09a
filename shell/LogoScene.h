#pragma once

#include <string>

#include "engine/scene/Layer.hpp"

namespace engine {
class Scene;
}

/// The splash: a picture chosen by the window's width, covering the whole window, shown for one
/// second before the main scene fades in.
class LogoScene : public engine::Layer {
 public:
  /// A new scene holding a new logo layer (autoreleased). Called once, by the launch.
  static engine::Scene* createScene();
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static LogoScene* create();

  /// Adds the splash picture for the window's width, scaled to cover the window and centred; a
  /// missing picture is left out (with the engine's log line).
  bool init() override;
  /// Starts the one-second timer that leads to the main scene.
  void onEnter() override;
  /// Stops the timer, and lets the splash picture leave the texture cache: it is shown once, and
  /// its memory goes with the logo (the sprite keeps it for as long as the fade still draws it).
  void onExit() override;

  /// Creates the main scene, switches the depth test on and replaces the running scene by it
  /// through a fade of 0.4 s.
  void EnterMainScene();

  /// The splash picture for a window `width` design units wide: "logo/Default.png" up to 700
  /// (exclusive), "logo/Default@2x.png" up to 1100, "logo/Default-568h@2x.png" up to 1400,
  /// "logo/Default@2x~ipad.png" from 1400 on.
  static std::string logoPictureForWidth(float width);

 private:
  std::string m_picture;  // the splash picture shown, empty when it is missing
};
