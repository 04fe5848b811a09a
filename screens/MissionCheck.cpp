// The mission check after a replay (RuntimeParam::checkMission runs it through the screen flow)
// and the unlock of a head with its notice, which belongs to RuntimeParam but lives with the
// screens, since it opens the unlock notice.
#include "engine/base/Log.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "screens/Missions.h"
#include "screens/unlockMissionLayer.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

constexpr int kFirstMissionHead = 1;
constexpr int kLastMissionHead = 21;
constexpr int kNoticeZOrder = 999;

}  // namespace

void Missions::checkAll() {
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  for (int n = kFirstMissionHead; n <= kLastMissionHead; ++n) {
    if (Missions::isComplete(n) && !profile->getBoolForKey(ProfileKeys::headKey(n).c_str())) {
      RuntimeParam::getInstance()->showUnMissionLayerByTag(n);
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
