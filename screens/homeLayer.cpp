/*
 * Shows the home screen and takes it away again by one of two routes. MSG_REMOVE_HOME plays the
 * exit frames and removes the layer after a delay, while the tutorial button removes it from an
 * action that runs on the scene. Both routes clear buttonsEnabled, which all three button handlers
 * check and nothing here sets again. The shop and settings buttons only add a screen on top and
 * leave this one in place.
 */
#include "screens/homeLayer.h"

#include <string>

#include "engine/actions/Actions.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Text.hpp"
#include "game/LayoutFrames.h"
#include "game/fadeoutLayer.h"
#include "game/helpGameLayer.h"
#include "screens/Missions.h"
#include "screens/settingLayer.h"
#include "screens/shopLayer.h"
#include "state/Heads.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "homepage.csb";
constexpr int kEntranceFirstFrame = 0;
constexpr int kEntranceLastFrame = 139;
// The exit starts on the frame where the entrance ends, so a finished entrance runs into it
// without a jump.
constexpr int kExitFirstFrame = 139;
constexpr int kExitLastFrame = 190;
// The removal follows this timer and not the end of the animation, so longer exit frames need a
// longer delay. At 60 frames a second, the 190 - 139 = 51 exit frames would take 0.85 s.
constexpr float kLeaveDelay = 0.85f;    // seconds from the first touch to the removal
constexpr float kTutorialDelay = 0.5f;  // seconds from the tutorial button to the tutorial
constexpr const char* kBestPrefix = "BEST ";

using Type = engine::Widget::TouchEventType;

// Searches in two steps, first the named panel under the root and then the widget inside it. The
// result may be null in either case, so callers test it before use.
engine::Widget* findBelow(engine::Node* root, const char* panel, const char* name) {
  engine::Node* holder = root->getChildByName(panel);
  if (holder == nullptr) {
    engine::log("homeLayer: \"%s\" has no panel \"%s\"", kLayoutFile, panel);
    return nullptr;
  }
  return engine::LayoutHelper::seekWidgetByName(holder, name);
}

// Adds a screen to the running scene above everything added before it.
void addToRunningScene(engine::Node* layer) {
  // Lets callers pass the result of a create call directly, even when it is null.
  if (layer == nullptr) return;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(layer);
}

}  // namespace

homeLayer* homeLayer::create() {
  return engine::createObject<homeLayer>();
}

homeLayer::homeLayer() {
  // Set on construction, before init runs, so the state changes even if the set-up then fails.
  RuntimeParam::getInstance()->setGameState(GameState::Home);
}

homeLayer::~homeLayer() {
  auto* center = engine::NotificationCenter::getInstance();
  // The observers' callbacks capture this, so they must not outlive the layer.
  center->removeObserver(this, MSG_REMOVE_HOME);
  center->removeObserver(this, MSG_HOME_CHECK_NEWHERO);
}

bool homeLayer::init() {
  if (!engine::Layer::init()) return false;
  // Reports no result: a missing layout or widget leaves that part out, and init still succeeds.
  initUI();
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(this, MSG_REMOVE_HOME, [this] { msgRemoveHome(this); });
  center->addObserver(this, MSG_HOME_CHECK_NEWHERO, [this] { msgCheckNewHero(this); });
  return true;
}

void homeLayer::initUI() {
  layoutRoot = addLayoutWithEntrance(this, kLayoutFile, kEntranceFirstFrame, kEntranceLastFrame);
  if (layoutRoot == nullptr) return;

  if (engine::Widget* shop = findBelow(layoutRoot, "Panel_4", "Button_3")) {
    shop->addTouchEventListener([this](engine::Ref* sender, Type type) { btnShopTouch(sender, type); });
    newHeadMarker = shop->getChildByName("Image_1");
    if (newHeadMarker == nullptr) engine::log("homeLayer: the shop button has no marker \"Image_1\"");
    // Called directly to give the marker its first state, since the observer is registered only
    // after initUI returns.
    msgCheckNewHero(this);
  }
  if (engine::Widget* help = findBelow(layoutRoot, "Panel_3", "Button_2")) {
    help->addTouchEventListener([this](engine::Ref* sender, Type type) { btnHelpTouch(sender, type); });
  }
  if (engine::Widget* setting = findBelow(layoutRoot, "Panel_7", "btn_help")) {
    setting->addTouchEventListener([this](engine::Ref* sender, Type type) { btnSettingTouch(sender, type); });
  }
  if (auto* best = dynamic_cast<engine::Text*>(findBelow(layoutRoot, "Panel_8", "Text_1"))) {
    best->setString(kBestPrefix + std::to_string(engine::UserDefault::getInstance()->getIntegerForKey(
                                      ProfileKeys::maxScore)));
  }
}

void homeLayer::msgCheckNewHero(engine::Ref* /*sender*/) {
  if (newHeadMarker == nullptr) return;
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  bool anyNew = false;
  // Stops at the first flag found, as one new head is enough to show the marker.
  for (int id = 0; id < Heads::kCount && !anyNew; ++id) {
    anyNew = profile->getBoolForKey(ProfileKeys::newheadKey(id).c_str());
  }
  newHeadMarker->setVisible(anyNew);
}

void homeLayer::msgRemoveHome(engine::Ref* /*sender*/) {
  buttonsEnabled = false;
  if (layoutRoot != nullptr) {
    // Ends an entrance that is still playing, so it does not compete with the exit frames.
    layoutRoot->stopAllActions();
    playLayoutFrames(layoutRoot, kLayoutFile, kExitFirstFrame, kExitLastFrame);
  }
  // Runs on the layer itself, so the removal happens even when the layout failed to load.
  runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveDelay), engine::CallFunc::create([this] {
                                       stopAllActions();
                                       removeFromParentAndCleanup(true);
                                     })));
}

void homeLayer::btnShopTouch(engine::Ref* /*sender*/, Type type) {
  if (type != Type::ENDED || !buttonsEnabled) return;
  RuntimeParam::getInstance()->playBtnEffect();
  addToRunningScene(shopLayer::create());
}

void homeLayer::btnSettingTouch(engine::Ref* /*sender*/, Type type) {
  if (type != Type::ENDED || !buttonsEnabled) return;
  RuntimeParam::getInstance()->playBtnEffect();
  addToRunningScene(settingLayer::create());
}

void homeLayer::btnHelpTouch(engine::Ref* /*sender*/, Type type) {
  if (type != Type::ENDED || !buttonsEnabled) return;
  // Cleared at once, so a second tap during the 0.5 s wait cannot start another fade and tutorial.
  buttonsEnabled = false;
  RuntimeParam::getInstance()->playBtnEffect();
  addToRunningScene(fadeoutLayer::create());
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return;
  // The sequence belongs to the scene and can outlive this layer, for instance when
  // MSG_REMOVE_HOME removes it first. The weak reference then yields null and the removal is
  // skipped, while the tutorial still starts.
  engine::WeakRef<homeLayer> home(this);
  scene->runAction(
      engine::Sequence::create(engine::DelayTime::create(kTutorialDelay), engine::CallFunc::create([home] {
                                 if (homeLayer* self = home.get()) self->removeFromParentAndCleanup(true);
                                 engine::NotificationCenter::getInstance()->postNotification(MSG_REMOVE_GAME);
                                 addToRunningScene(helpGameLayer::create());
                               })));
}
