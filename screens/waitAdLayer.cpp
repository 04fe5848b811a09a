#include "screens/waitAdLayer.h"

#include "engine/base/Ref.hpp"

waitAdLayer* waitAdLayer::create() {
  return engine::createObject<waitAdLayer>();
}

bool waitAdLayer::init() {
  return engine::Layer::init();
}
