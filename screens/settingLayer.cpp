/*
 * Shows the settings and connects each button to its action, and also serves the privacy centre's
 * requests. init looks the buttons up through a table of panel, button and handler, then brings
 * the sound button and both volumes in line with the profile. The handlers act on a finished
 * touch, with the profile holding the sound state between visits. DeleteData and OpenPrivacyEmail
 * are static and work without an open screen, passing their work to the frame thread.
 */
#include "screens/settingLayer.h"

#include <functional>
#include <string>

#include "engine/actions/Actions.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Panel.hpp"
#include "platform/MySdkTool.h"
#include "platform/PrivacyWebBridge.h"
#include "platform/SdkBridge.h"
#include "platform/SdkConfig.h"
#include "screens/GamePages.h"
#include "screens/TouchEnd.h"
#include "state/Heads.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "Setting.csb";
constexpr const char* kSoundOnFrame = "UI/Sound (alt).png";
constexpr const char* kSoundOffFrame = "UI/Sound off.png";
constexpr float kQuitDelay = 0.5f;  // seconds between the deletion and the end of the application

/// The background's four colours, by "colorId".
constexpr engine::Color3B kBackdropColors[] = {{0, 124, 202}, {0, 138, 134}, {132, 0, 184}, {152, 17, 114}};

using Type = engine::Widget::TouchEventType;
using Handler = void (settingLayer::*)(engine::Ref*, int);

// Music and effects share one volume here, 0 for off and 1 for on, so one switch covers both.
void setVolumes(float volume) {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->setBackgroundMusicVolume(volume);
  audio->setEffectsVolume(volume);
}

}  // namespace

settingLayer* settingLayer::create() {
  return engine::createObject<settingLayer>();
}

settingLayer::settingLayer() {
  // A static local is initialised once, so the lambda runs for the first screen built and is
  // skipped for later ones. The registered functions are static, so they stay valid after that
  // screen has closed.
  static const bool registered = [] {
    setDeletePlayerDataCallBack(&settingLayer::DeleteData);
    setOpenEmailCallBack(&settingLayer::OpenPrivacyEmail);
    return true;
  }();
  (void)registered;
}

bool settingLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile);
  if (root == nullptr) return false;
  addChild(root);

  if (auto* backdrop =
          dynamic_cast<engine::Panel*>(engine::LayoutHelper::seekWidgetByName(root, "Panel_7"))) {
    const int colorId = engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::colorId);
    // A damaged "colorId" paints the first colour rather than reading past the table.
    backdrop->setBackgroundColor(kBackdropColors[colorId >= 0 && colorId < 4 ? colorId : 0]);
  }
  if (engine::Widget* hidden = engine::LayoutHelper::seekWidgetByName(root, "Panel_1"))
    hidden->setVisible(false);

  struct Binding {
    const char* panel;
    const char* button;
    Handler handler;
  };
  // Several panels hold a button named "Button_5", so the panel is looked up first and the button
  // only inside it. A new button needs just a row here and a handler with the same signature.
  const Binding bindings[] = {
      {"Panel_5", "Button_5", &settingLayer::btnSoundTouch},
      {"Panel_6", "Button_6", &settingLayer::btnCloseTouch},
      {"Panel_2", "Button_2", &settingLayer::btnEmailTouch},
      {"Panel_3", "Button_3", &settingLayer::btnTwitterTouch},
      {"Panel_4", "Button_4", &settingLayer::btnFacebookTouch},
      {"Panel_5_0", "Button_5", &settingLayer::btnTermsTouch},
      {"Panel_5_0_0", "Button_5", &settingLayer::btnPrivacyTouch},
      {"Panel_delete", "Button_5", &settingLayer::btnPrivacyCentreTouch},
  };
  for (const Binding& binding : bindings) {
    engine::Widget* panel = engine::LayoutHelper::seekWidgetByName(root, binding.panel);
    engine::Widget* button =
        panel != nullptr ? engine::LayoutHelper::seekWidgetByName(panel, binding.button) : nullptr;
    if (button == nullptr) continue;  // that piece is left out (the helper logged it)
    // The handler is copied because the table is local to init, while the listener lives on with
    // the button.
    const Handler handler = binding.handler;
    button->addTouchEventListener([this, handler](engine::Ref* sender, Type type) {
      (this->*handler)(sender, static_cast<int>(type));
    });
    // The sound button is the one kept, since its picture changes later. If it is not a Button the
    // pointer stays null, and showSoundState does nothing.
    if (handler == &settingLayer::btnSoundTouch) m_soundButton = dynamic_cast<engine::Button*>(button);
  }

  // This comes after the loop because showSoundState needs m_soundButton. Here true means silent,
  // so a stored true gives the off picture and volume 0.
  const bool soundOff = engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::shengyin);
  showSoundState(soundOff);
  setVolumes(soundOff ? 0.0f : 1.0f);
  return true;
}

void settingLayer::showSoundState(bool soundOff) {
  if (m_soundButton != nullptr) {
    m_soundButton->loadTextureNormal(soundOff ? kSoundOffFrame : kSoundOnFrame,
                                     engine::ImageSource::SPRITE_FRAME);
  }
}

// The state is read from the profile, not from the button's look, so the switch works even when
// the picture is missing. Picture, volumes and stored flag change together in both branches.
void settingLayer::btnSoundTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  const bool wasOff = profile->getBoolForKey(ProfileKeys::shengyin);
  if (wasOff) {
    showSoundState(false);
    setVolumes(1.0f);
    profile->setBoolForKey(ProfileKeys::shengyin, false);
    // Music paused while sound was off (a trip to the background) would otherwise stay silent.
    RuntimeParam::getInstance()->resumeBgMusic();
  } else {
    showSoundState(true);
    setVolumes(0.0f);
    profile->setBoolForKey(ProfileKeys::shengyin, true);
  }
}

void settingLayer::btnCloseTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  // Removal may destroy the screen, so it stays the last step.
  removeFromParentAndCleanup(true);
}

void settingLayer::btnEmailTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  MySdkTool::getMySdkTool()->mySendEmail("");
}

void settingLayer::btnTwitterTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  MySdkTool::getMySdkTool()->myTwitter();
}

void settingLayer::btnFacebookTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  MySdkTool::getMySdkTool()->myFacebook();
  // Head 2 is unlocked as soon as the page has been asked for; no result is waited for or checked.
  engine::UserDefault::getInstance()->setBoolForKey(ProfileKeys::headKey(2).c_str(), true);
}

void settingLayer::btnTermsTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  openTermsOfServicePage();
}

void settingLayer::btnPrivacyTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  openPrivacyPolicyPage();
}

void settingLayer::btnPrivacyCentreTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  // The consent state is passed as text, "1" when isGDPROK is true and "0" otherwise.
  openPrivacyWeb("#", MySdkTool::getMySdkTool()->isGDPROK() ? "1" : "0", "#", ZL_SDK_PRIVACY_POLICY_URL);
}

void settingLayer::DeleteData(const char* /*reason*/) {
  // The privacy centre calls from its own thread; the profile, the scene and the director belong
  // to the frame thread.
  engine::Director::getInstance()->runOnFrameThread([] {
    engine::UserDefault* profile = engine::UserDefault::getInstance();
    // Keys are deleted one by one from fixed lists, so a new profile key is erased only if it is
    // added to one of them.
    for (const char* key : {ProfileKeys::xinshouguoguan, ProfileKeys::money, ProfileKeys::maxScore,
                            ProfileKeys::colorId, ProfileKeys::headId, ProfileKeys::playGameCount,
                            ProfileKeys::playGameTime, ProfileKeys::dianzan, ProfileKeys::guanzhu,
                            ProfileKeys::allScore, ProfileKeys::STR_BEFORE_TIME, ProfileKeys::STR_NOW_TIME}) {
      profile->deleteValueForKey(key);
    }
    // Each head has two keys, unlocked and new, built from its id. The text a key call returns
    // lives until the end of its statement, long enough for c_str().
    for (int id = 0; id < Heads::kCount; ++id) {
      profile->deleteValueForKey(ProfileKeys::headKey(id).c_str());
      profile->deleteValueForKey(ProfileKeys::newheadKey(id).c_str());
    }
    for (const char* key : {ProfileKeys::shengyin, ProfileKeys::bgmusic, ProfileKeys::guanggaoCount}) {
      profile->deleteValueForKey(key);
    }
    clearLBSDKAllData();
    engine::Director* director = engine::Director::getInstance();
    // The wait runs on the scene and not on the settings screen, so closing that screen does not
    // cancel it. With no running scene there is nothing to carry the wait, and the application
    // ends at once.
    if (engine::Scene* scene = director->getRunningScene()) {
      scene->runAction(
          engine::Sequence::create(engine::DelayTime::create(kQuitDelay),
                                   engine::CallFunc::create([] { engine::Director::getInstance()->end(); })));
    } else {
      director->end();
    }
  });
}

void settingLayer::OpenPrivacyEmail(const char* /*text*/) {
  // Like the deletion, this captures nothing and ignores the text it is given.
  engine::Director::getInstance()->runOnFrameThread([] { MySdkTool::getMySdkTool()->myPricyEmail(); });
}
