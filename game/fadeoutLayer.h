#pragma once

#include "engine/scene/Layer.hpp"

namespace engine {
class Node;
}

/// Covers a change between the tutorial and the game: fades a full-screen panel in over about one
/// second, then removes itself. Creating it asks the background to step to its next colour.
class fadeoutLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed (layout or panel
  /// missing, with a log line).
  static fadeoutLayer* create();

  /// Asks the background for a colour step (RuntimeParam's bgColorStep).
  fadeoutLayer();

  /// Loads "fadeoutLayer.csb" at the visible size, makes its panel "Panel_1" transparent and
  /// starts the fade: 60 times "opacity + 4.25, truncated" with 1/120 s between, then the layer
  /// removes itself. False with a log line when the layout or the panel is missing.
  bool init() override;

  engine::Node* root = nullptr;   ///< the loaded layout
  engine::Node* panel = nullptr;  ///< its child "Panel_1", the part that fades in
};
