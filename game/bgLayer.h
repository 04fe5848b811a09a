#pragma once

#include "engine/scene/Layer.hpp"

/// The scrolling, colour-cycling background behind every screen.
class bgLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static bgLayer* create();
  bool init() override;
};
