#pragma once

#include "engine/scene/Layer.hpp"

/// The layer in which a round is played: the hero, the string, the course and the score.
class gameLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static gameLayer* create();
  bool init() override;
};
