#include "game/MyParticleSystemQuad.h"

MyParticleSystemQuad* MyParticleSystemQuad::create(const engine::ValueMap& properties,
                                                   engine::SpriteFrame* frame) {
  auto* emitter = new MyParticleSystemQuad();
  if (emitter->initWithValueMap(properties, frame)) {
    emitter->autorelease();
    return emitter;
  }
  delete emitter;
  return nullptr;
}

bool MyParticleSystemQuad::initWithValueMap(const engine::ValueMap& /*properties*/,
                                            engine::SpriteFrame* /*frame*/) {
  return initWithTotalParticles(1);
}
