#include "game/fadeoutLayer.h"

#include "engine/base/Ref.hpp"

fadeoutLayer* fadeoutLayer::create() {
  return engine::createObject<fadeoutLayer>();
}

bool fadeoutLayer::init() {
  return engine::Layer::init();
}
