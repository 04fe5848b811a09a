#include "screens/pauseLayer.h"

#include "engine/base/Ref.hpp"

pauseLayer* pauseLayer::create() {
  return engine::createObject<pauseLayer>();
}

bool pauseLayer::init() {
  return engine::Layer::init();
}
