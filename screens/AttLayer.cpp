#include "screens/AttLayer.h"

#include "engine/base/Ref.hpp"

AttLayer* AttLayer::create() {
  return engine::createObject<AttLayer>();
}

bool AttLayer::init() {
  return engine::Layer::init();
}
