#pragma once

#include "engine/scene/Layer.hpp"

/// The explainer shown before the app-tracking question.
class AttLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static AttLayer* create();
  bool init() override;
};
