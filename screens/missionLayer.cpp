/*
 * Shows the mission of one head and tells the rest of the game by notification how the dialog was
 * left. The head id given to create selects the text, the picture and what the action button does.
 * Close and OK remove the dialog and post NSG_SHOP_MISSION. The action button does the same for
 * heads 5 and 6 after unlocking the head, but for later heads it posts MSG_REMOVE_SHOP and unlocks
 * nothing.
 */
#include "screens/missionLayer.h"

#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Text.hpp"
#include "platform/MySdkTool.h"
#include "screens/HeadDialog.h"
#include "screens/Missions.h"
#include "state/Heads.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "missionLayer.csb";
constexpr int kEntranceLastFrame = 25;
constexpr int kLastDayMissionHead = 4;  // heads 0 to 4: day missions, no action button
// These ids must match the rows of the mission table in Missions.cpp, where heads 5 and 6 are the
// two flag missions.
constexpr int kFacebookHead = 5;
constexpr int kInstagramHead = 6;

using Type = engine::Widget::TouchEventType;

}  // namespace

missionLayer* missionLayer::create(int headId) {
  return engine::createObject<missionLayer>(headId);
}

bool missionLayer::init(int headId) {
  dialogHeadId = headId;
  if (!engine::Layer::init()) return false;
  initParam();
  return initUI();
}

// Must run before initUI, which indexes missionTexts by head id; adding one entry per id in
// ascending order keeps index and id equal.
void missionLayer::initParam() {
  missionTexts.clear();
  for (int id = 0; id < Heads::kCount; ++id) missionTexts.emplace_back(Missions::missionText(id));
}

bool missionLayer::initUI() {
  engine::Node* panel = nullptr;
  // Without its layout the dialog has no button to close it by; it is not shown at all.
  if (!HeadDialog::load(this, "missionLayer", kLayoutFile, kEntranceLastFrame, panel)) return false;
  if (panel == nullptr) return true;
  if (engine::Widget* close = engine::LayoutHelper::seekWidgetByName(panel, "Button_3")) {
    close->addTouchEventListener([this](engine::Ref* sender, Type type) { btnCloseTouch(sender, type); });
  }
  if (engine::Widget* ok = engine::LayoutHelper::seekWidgetByName(panel, "Button_1_0_0")) {
    ok->addTouchEventListener([this](engine::Ref* sender, Type type) { btnOkTouch(sender, type); });
  }
  // An id that names no head gives an empty text instead of an index outside the vector.
  const std::string text = Heads::isHeadId(dialogHeadId) ? missionTexts[dialogHeadId] : std::string();
  if (engine::Widget* action = engine::LayoutHelper::seekWidgetByName(panel, "Button_1_0")) {
    action->addTouchEventListener([this](engine::Ref* sender, Type type) { btnMissionTouch(sender, type); });
    // Heads 0 to 4 hide the button, and heads 5 and 6 get the mission text as its title, so head 5
    // reads "Facebook fans". From head 7 on, the button keeps the title from the layout.
    if (dialogHeadId <= kLastDayMissionHead) {
      action->setVisible(false);
    } else if (dialogHeadId == kFacebookHead || dialogHeadId == kInstagramHead) {
      if (auto* button = dynamic_cast<engine::Button*>(action)) button->setTitleText(text);
    }
  }
  if (auto* label =
          dynamic_cast<engine::Text*>(engine::LayoutHelper::seekWidgetByName(panel, "Text_4_0_0"))) {
    label->setString(text);
  }
  HeadDialog::showHeadPicture(panel, dialogHeadId);
  return true;
}

void missionLayer::btnCloseTouch(engine::Ref* /*sender*/, Type type) {
  if (type != Type::ENDED) return;
  RuntimeParam::getInstance()->playBtnEffect();
  // The dialog leaves the scene before the message goes out, and nothing after this line uses a
  // member.
  removeFromParentAndCleanup(true);
  engine::NotificationCenter::getInstance()->postNotification(NSG_SHOP_MISSION);
}

void missionLayer::btnOkTouch(engine::Ref* /*sender*/, Type type) {
  if (type != Type::ENDED) return;
  removeFromParentAndCleanup(true);
  engine::NotificationCenter::getInstance()->postNotification(NSG_SHOP_MISSION);
}

void missionLayer::btnMissionTouch(engine::Ref* /*sender*/, Type type) {
  if (type != Type::ENDED) return;
  const int id = dialogHeadId;  // the dialog may be gone once it has removed itself
  auto* center = engine::NotificationCenter::getInstance();
  if (id == kFacebookHead || id == kInstagramHead) {
    if (id == kFacebookHead) {
      MySdkTool::getMySdkTool()->myFacebook();
    } else {
      MySdkTool::getMySdkTool()->myInstagram();
    }
    // The head is unlocked at the tap, whatever the player does on the page.
    engine::UserDefault* profile = engine::UserDefault::getInstance();
    // Both flags are written before the notification, so an observer that reads the profile finds
    // the head unlocked and marked as new. The new-flag is also what homeLayer::msgCheckNewHero
    // looks for.
    profile->setBoolForKey(ProfileKeys::headKey(id).c_str(), true);
    removeFromParentAndCleanup(true);
    profile->setBoolForKey(ProfileKeys::newheadKey(id).c_str(), true);
    center->postNotification(NSG_SHOP_MISSION);
  } else if (id > kInstagramHead && Heads::isHeadId(id)) {
    // Heads 7 to 21 come here: for head 8, "Play 10 games", the dialog closes and the profile is
    // left as it is.
    removeFromParentAndCleanup(true);
    center->postNotification(MSG_REMOVE_SHOP);
  }
}
