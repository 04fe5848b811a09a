#pragma once

#include "engine/app/Application.hpp"

/// The game's application object: sets the view up at launch, starts the SDK facade and the
/// sounds, runs the logo scene, and pauses the round on the way to the background. The native
/// entry (lib/NativeLibrary.cpp) and the desktop host each keep exactly one.
class GameApp : public engine::Application {
 public:
  /// Installs the pause screen's factory into the game state (RuntimeParam::pauseLayerFactory),
  /// so that a round paused from now on shows the pause screen.
  GameApp();
  ~GameApp() override;

  /// Red, green, blue and alpha 8 bits each, depth 24, stencil 8.
  engine::GLContextAttrs getGLContextAttrs() const override;

  /// The launch in its eight steps: the view, the texture package copied to writable storage,
  /// the SDK facade, the design resolution (1125 × 2436 on a tall notched screen, else
  /// 1080 × 1920, fixed height), 60 frames a second without statistics, the sounds, the search
  /// paths "effect" and "temp", then the logo scene. Always true.
  bool applicationDidFinishLaunching() override;
  /// Pauses the music and the frames; during a round (state Playing) also pauses the round,
  /// which adds the pause layer.
  void applicationDidEnterBackground() override;
  /// Restarts the frames and, with sound on, the music. A paused round stays paused.
  void applicationWillEnterForeground() override;

  /// Preloads the music and the 15 effects, starts the music looping, and sets both volumes to
  /// 0 when the profile's "shengyin" (sound off) is true, else to 1.
  void preloadMusic();
};
