#pragma once

#include "engine/scene/Layer.hpp"

/// The home screen over the waiting game layer.
class homeLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static homeLayer* create();
  bool init() override;
};
