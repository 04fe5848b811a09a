#pragma once

#include "engine/scene/Layer.hpp"

/// The game-over screen with the score, the best score and the continue offer.
class overLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static overLayer* create();
  bool init() override;
};
