#pragma once

#include "engine/scene/Layer.hpp"

/// The guided first round that plays itself, ended by the OK button.
class helpGameLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static helpGameLayer* create();
  bool init() override;
};
