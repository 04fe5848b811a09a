#pragma once

#include "engine/scene/Layer.hpp"

/// A full-screen black layer that fades out and removes itself.
class fadeoutLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static fadeoutLayer* create();
  bool init() override;
};
