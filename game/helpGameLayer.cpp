#include "game/helpGameLayer.h"

#include "engine/base/Ref.hpp"

helpGameLayer* helpGameLayer::create() {
  return engine::createObject<helpGameLayer>();
}

bool helpGameLayer::init() {
  return engine::Layer::init();
}
