#include "screens/overLayer.h"

#include "engine/base/Ref.hpp"

overLayer* overLayer::create() {
  return engine::createObject<overLayer>();
}

bool overLayer::init() {
  return engine::Layer::init();
}
