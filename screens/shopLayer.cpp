#include "screens/shopLayer.h"

#include "engine/base/Ref.hpp"

shopLayer* shopLayer::create() {
  return engine::createObject<shopLayer>();
}

bool shopLayer::init() {
  return engine::Layer::init();
}
