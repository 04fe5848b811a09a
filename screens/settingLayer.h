#pragma once

#include "engine/scene/Layer.hpp"

/// The settings screen: sound, pages, privacy and data deletion.
class settingLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static settingLayer* create();
  bool init() override;
};
