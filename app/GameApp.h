#pragma once

#include "engine/app/Application.hpp"

/// The game's application object: sets the view up at launch, starts the SDK facade and the
/// sounds, runs the logo scene, and pauses the round on the way to the background.
class GameApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
