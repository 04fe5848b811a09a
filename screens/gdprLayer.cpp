#include "screens/gdprLayer.h"

#include "engine/base/Ref.hpp"

gdprLayer* gdprLayer::create() {
  return engine::createObject<gdprLayer>();
}

bool gdprLayer::init() {
  return engine::Layer::init();
}
