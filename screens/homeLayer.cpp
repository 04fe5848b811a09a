#include "screens/homeLayer.h"

#include "engine/base/Ref.hpp"

homeLayer* homeLayer::create() {
  return engine::createObject<homeLayer>();
}

bool homeLayer::init() {
  return engine::Layer::init();
}
