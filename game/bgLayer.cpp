#include "game/bgLayer.h"

#include "engine/base/Ref.hpp"

bgLayer* bgLayer::create() {
  return engine::createObject<bgLayer>();
}

bool bgLayer::init() {
  return engine::Layer::init();
}
