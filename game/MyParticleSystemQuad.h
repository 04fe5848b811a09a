#pragma once

#include "engine/base/Value.hpp"
#include "engine/particle/ParticleSystemQuad.hpp"

namespace engine {
class SpriteFrame;
}

/// A particle emitter set up from a property map (the burst at the end of a round).
class MyParticleSystemQuad : public engine::ParticleSystemQuad {
 public:
  /// A new emitter from `properties` drawing `frame`, autoreleased, or null when the map cannot
  /// be used.
  static MyParticleSystemQuad* create(const engine::ValueMap& properties, engine::SpriteFrame* frame);
  /// Sets the emitter up from the property map with `frame` as its picture.
  bool initWithValueMap(const engine::ValueMap& properties, engine::SpriteFrame* frame);
};
