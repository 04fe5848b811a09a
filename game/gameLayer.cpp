#include "game/gameLayer.h"

#include "engine/base/Ref.hpp"

gameLayer* gameLayer::create() {
  return engine::createObject<gameLayer>();
}

bool gameLayer::init() {
  return engine::Layer::init();
}
