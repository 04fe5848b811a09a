#pragma once

#include "engine/scene/Layer.hpp"

/// The revive countdown shown while the rewarded video is on its way.
class waitAdLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static waitAdLayer* create();
  bool init() override;
};
