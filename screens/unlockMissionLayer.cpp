#include "screens/unlockMissionLayer.h"

#include "engine/base/Ref.hpp"

unlockMissionLayer* unlockMissionLayer::create(int headId) {
  return engine::createObject<unlockMissionLayer>(headId);
}

bool unlockMissionLayer::init(int headId) {
  dialogHeadId = headId;
  return engine::Layer::init();
}
