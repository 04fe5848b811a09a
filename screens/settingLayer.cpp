#include "screens/settingLayer.h"

#include "engine/base/Ref.hpp"

settingLayer* settingLayer::create() {
  return engine::createObject<settingLayer>();
}

bool settingLayer::init() {
  return engine::Layer::init();
}
