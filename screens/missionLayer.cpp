#include "screens/missionLayer.h"

#include "engine/base/Ref.hpp"

missionLayer* missionLayer::create(int headId) {
  return engine::createObject<missionLayer>(headId);
}

bool missionLayer::init(int headId) {
  dialogHeadId = headId;
  return engine::Layer::init();
}
