#pragma once

#include "engine/base/Value.hpp"
#include "engine/particle/ParticleSystemQuad.hpp"

namespace engine {
class SpriteFrame;
}

/// A particle emitter set up from a property map in the particle editor's key vocabulary, drawn
/// with a sprite frame the caller gives instead of a texture named in the map: the burst at the
/// end of a round is made from one map read once and kept in memory.
class MyParticleSystemQuad : public engine::ParticleSystemQuad {
 public:
  /// A new emitter from `properties` drawing `frame` (autoreleased), or null when the map cannot
  /// be used (see initWithValueMap). Keys the map lacks are added to it, empty.
  static MyParticleSystemQuad* create(engine::ValueMap& properties, engine::SpriteFrame* frame);

  ~MyParticleSystemQuad() override;

  /// Sets the emitter up from the map, every particle showing `frame`'s texture and rectangle.
  /// Each key is looked up with inserting access (a missing key is added empty and reads as 0,
  /// false or ""). False when "maxParticles" is not a usable capacity or "emitterType" is neither
  /// 0 (gravity) nor 1 (radius).
  bool initWithValueMap(engine::ValueMap& properties, engine::SpriteFrame* frame);
};
