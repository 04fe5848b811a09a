#pragma once

#include "engine/scene/Layer.hpp"

/// The consent dialog the platform asks for.
class gdprLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static gdprLayer* create();
  bool init() override;
};
