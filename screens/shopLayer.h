#pragma once

#include "engine/scene/Layer.hpp"

/// The shop in which unlocked heads are chosen.
class shopLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static shopLayer* create();
  bool init() override;
};
