#pragma once

#include "engine/scene/Layer.hpp"

namespace engine {
class Scene;
}

/// The one scene that stays for the rest of the process. Setting it up counts the days on which
/// the game was played, starts the local notifications and the tutorial video, loads every texture
/// (the packaged ones through NPKHelper) and sprite sheet, and stacks the background with either
/// the game layer and the home screen (tutorial passed) or the tutorial layer. Its per-frame update
/// turns the flags that platform callbacks leave in RuntimeParam into messages and consent screens.
class MainScene : public engine::Layer {
 public:
  /// A new scene with physics support holding a new, set-up main scene layer (autoreleased).
  static engine::Scene* createScene();
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static MainScene* create();

  /// The set-up steps in order: day count, notifications, local video, textures, sprite sheets,
  /// layers, keyboard listener, then the per-frame update. A layer that cannot be set up is left
  /// out with a log line; the others still come.
  bool init() override;

  /// Per frame: the reward flags become "MSG_FUHUO" / "MSG_NOFUHUO", the GDPR request becomes the
  /// consent layer (once), the tracking check may bring the explainer.
  void update(float dt) override;

  /// The day count of the set-up: today ("STR_NOW_TIME"); when the stored "STR_BEFORE_TIME" is
  /// earlier, it becomes today and "playGameTime" grows by 1 (staying at the largest int).
  static void countPlayDay();

  /// The GDPR consent layer has been added (true while setting up, so it can appear only from the
  /// first frame on).
  bool gdprShown = true;
};
