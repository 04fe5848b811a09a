#include "shell/MainScene.h"

#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/EventListenerKeyboard.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "game/bgLayer.h"
#include "game/helpGameLayer.h"
#include "package/NPKHelper.hpp"
#include "platform/MySdkTool.h"
#include "screens/AttLayer.h"
#include "screens/gdprLayer.h"
#include "shell/AssetList.h"
#include "shell/GameScreens.h"
#include "state/CommUtils.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLocalVideo = "video/AAAA_1.mp4";
constexpr int kGdprLayerOrder = 999999;
constexpr int kAttLayerOrder = 99999;

/// Adds a freshly set-up layer at order 0, or says that it is left out.
void addLayer(engine::Node* parent, engine::Node* layer, const char* name) {
  if (layer == nullptr) {
    engine::log("MainScene: %s could not be set up and is left out", name);
    return;
  }
  parent->addChild(layer, 0);
}

}  // namespace

engine::Scene* MainScene::createScene() {
  engine::Scene* scene = engine::Scene::createWithPhysics();
  if (scene == nullptr) return nullptr;
  if (MainScene* layer = MainScene::create()) {
    scene->addChild(layer);
  } else {
    engine::log("MainScene: the main scene layer could not be set up; the scene stays empty");
  }
  return scene;
}

MainScene* MainScene::create() {
  return engine::createObject<MainScene>();
}

void MainScene::countPlayDay() {
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  const int today = CommUtils::getcurrTime_ymd();
  profile->setIntegerForKey(ProfileKeys::STR_NOW_TIME, today);
  if (profile->getIntegerForKey(ProfileKeys::STR_BEFORE_TIME) < today) {
    profile->setIntegerForKey(ProfileKeys::STR_BEFORE_TIME, today);
    // A damaged store holding the largest int keeps it rather than turning negative.
    profile->setIntegerForKey(
        ProfileKeys::playGameTime,
        CommUtils::saturatingAdd(profile->getIntegerForKey(ProfileKeys::playGameTime), 1));
  }
}

bool MainScene::init() {
  if (!engine::Layer::init()) return false;
  gdprShown = true;

  // 1. Day count.
  countPlayDay();

  // 2. Notifications, 3. the local tutorial video at the visible size.
  MySdkTool* sdk = MySdkTool::getMySdkTool();
  sdk->ios_delayOpenNotifications();
  sdk->ios_LocalNotifications();
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  sdk->InitLocalVideo(kLocalVideo, static_cast<int>(visible.width), static_cast<int>(visible.height));

  // 4. Packaged textures: the heads' string textures, then the rest. A missing one is left to the
  // engine's own loading of the file.
  for (const char* path : AssetList::kPackagedPictures) NPKHelper::AddImage(path);

  // 5. Sprite sheets, bound to the textures already cached.
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  for (const AssetList::SheetFile& sheet : AssetList::kSheets) {
    frames->addSpriteFramesWithFile(sheet.plist, sheet.texture);
  }

  // 6. Layers, later ones on top.
  addLayer(this, bgLayer::create(), "bgLayer");
  if (engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::xinshouguoguan)) {
    addFreshRound(this);
  } else {
    addLayer(this, helpGameLayer::create(), "helpGameLayer");
  }

  // 7. The back key does nothing visible: the game neither exits nor goes back.
  if (engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create()) {
    keys->onKeyReleased = [](engine::KeyCode, engine::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  }
  gdprShown = false;
  scheduleUpdate();
  return true;
}

void MainScene::update(float /*dt*/) {
  RuntimeParam* param = RuntimeParam::getInstance();
  engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
  if (param->rewardFinished.exchange(false)) centre->postNotification(MSG_FUHUO);
  if (param->rewardNotFinished.exchange(false)) centre->postNotification(MSG_NOFUHUO);

  // The consent layers go on the running scene, not on this layer: after a replay the game layer
  // and home screen are children of the scene and would otherwise cover them and take their
  // touches.
  engine::Node* top = engine::Director::getInstance()->getRunningScene();
  if (top == nullptr) top = this;
  if (!gdprShown && MySdkTool::IsGetGDPRCallBack) {
    gdprShown = true;
    if (gdprLayer* consent = gdprLayer::create()) {
      top->addChild(consent, kGdprLayerOrder);
    } else {
      engine::log("MainScene: the GDPR consent layer could not be set up");
    }
  }
  MySdkTool::getMySdkTool()->myCheckAttState();
  if (param->canShowATT) {
    param->canShowATT = false;
    if (AttLayer* explainer = AttLayer::create()) {
      top->addChild(explainer, kAttLayerOrder);
    } else {
      engine::log("MainScene: the tracking explainer could not be set up");
    }
  }
}
