/*
 * Builds the notice for one unlocked head on top of whatever screen is showing. The head id passed
 * to create goes through init, which stores it, fills the text table and then loads the layout, so
 * the text and picture set last both depend on that stored id. From then on only the close button
 * drives the notice.
 */
#include "screens/unlockMissionLayer.h"

#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Text.hpp"
#include "screens/HeadDialog.h"
#include "screens/Missions.h"
#include "state/Heads.h"
#include "state/MessageNames.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "unlockMissionLayer.csb";
constexpr int kEntranceLastFrame = 32;

}  // namespace

unlockMissionLayer* unlockMissionLayer::create(int headId) {
  return engine::createObject<unlockMissionLayer>(headId);
}

bool unlockMissionLayer::init(int headId) {
  dialogHeadId = headId;
  if (!engine::Layer::init()) return false;
  // Posted before the layout is loaded, so the home screen gets the message even when initUI
  // fails.
  engine::NotificationCenter::getInstance()->postNotification(MSG_HOME_CHECK_NEWHERO);
  // Must precede initUI, which indexes unlockTexts by head id.
  initParam();
  return initUI();
}

void unlockMissionLayer::initParam() {
  unlockTexts.clear();
  for (int id = 0; id < Heads::kCount; ++id) unlockTexts.emplace_back(Missions::unlockText(id));
}

bool unlockMissionLayer::initUI() {
  engine::Node* panel = nullptr;
  // Without its layout the notice has no button to close it by; it is not shown at all.
  if (!HeadDialog::load(this, "unlockMissionLayer", kLayoutFile, kEntranceLastFrame, panel)) return false;
  if (panel == nullptr) return true;
  if (engine::Widget* close = engine::LayoutHelper::seekWidgetByName(panel, "Button_1_0_0")) {
    close->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { btnCloseTouch(sender, type); });
  }
  if (auto* text = dynamic_cast<engine::Text*>(engine::LayoutHelper::seekWidgetByName(panel, "Text_4_0_0"))) {
    // The vector index is unchecked, so an id outside the table keeps the layout's own text.
    if (Heads::isHeadId(dialogHeadId)) text->setString(unlockTexts[dialogHeadId]);
  }
  HeadDialog::showHeadPicture(panel, dialogHeadId);
  return true;
}

void unlockMissionLayer::btnCloseTouch(engine::Ref* /*sender*/, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::ENDED) return;
  RuntimeParam::getInstance()->playBtnEffect();
  // Comes last because removal may destroy this object.
  removeFromParentAndCleanup(true);
}
