// The mission check after a round and the unlock of a head with its notice. They belong to
// RuntimeParam but live with the screens, since they open the unlock notice.
#include "app/RuntimeParam.h"
#include "engine/base/Log.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "screens/Missions.h"
#include "screens/ProfileKeys.h"
#include "screens/unlockMissionLayer.h"

namespace {

constexpr int kFirstMissionHead = 1;
constexpr int kLastMissionHead = 21;
constexpr int kNoticeZOrder = 999;

}  // namespace

void RuntimeParam::checkMission() {
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  for (int n = kFirstMissionHead; n <= kLastMissionHead; ++n) {
    if (Missions::isComplete(n) && !profile->getBoolForKey(ProfileKeys::headKey(n).c_str())) {
      showUnMissionLayerByTag(n);
    }
  }
}

void RuntimeParam::showUnMissionLayerByTag(int tag) {
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  profile->setBoolForKey(ProfileKeys::headKey(tag).c_str(), true);
  profile->setBoolForKey(ProfileKeys::newheadKey(tag).c_str(), true);
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) {
    engine::log("showUnMissionLayerByTag: no running scene for the notice of head %d", tag);
    return;
  }
  if (unlockMissionLayer* notice = unlockMissionLayer::create(tag)) scene->addChild(notice, kNoticeZOrder);
}
