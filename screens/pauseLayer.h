#pragma once

#include "engine/scene/Layer.hpp"

/// The layer over a paused round; its button resumes the round after a countdown.
class pauseLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static pauseLayer* create();
  bool init() override;
};
