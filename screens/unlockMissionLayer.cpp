#include "screens/unlockMissionLayer.h"

#include "app/MessageNames.h"
#include "app/RuntimeParam.h"
#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Timeline.hpp"
#include "screens/Missions.h"

namespace {

constexpr const char* kLayoutFile = "unlockMissionLayer.csb";
constexpr int kEntranceFirstFrame = 0;
constexpr int kEntranceLastFrame = 32;

}  // namespace

unlockMissionLayer* unlockMissionLayer::create(int headId) {
  return engine::createObject<unlockMissionLayer>(headId);
}

bool unlockMissionLayer::init(int headId) {
  dialogHeadId = headId;
  if (!engine::Layer::init()) return false;
  engine::NotificationCenter::getInstance()->postNotification(MSG_HOME_CHECK_NEWHERO);
  initParam();
  return initUI();
}

void unlockMissionLayer::initParam() {
  unlockTexts.clear();
  for (int id = 0; id < Missions::kHeadCount; ++id) unlockTexts.emplace_back(Missions::unlockText(id));
}

bool unlockMissionLayer::initUI() {
  engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile);
  // Without its layout the notice has no button to close it by; it is not shown at all.
  if (root == nullptr) return false;
  addChild(root);
  if (engine::Timeline* timeline = engine::LayoutLoader::createTimeline(kLayoutFile)) {
    timeline->gotoFrameAndPlay(kEntranceFirstFrame, kEntranceLastFrame, false);
    root->runAction(timeline);
  }

  engine::Node* panel = root->getChildByName("Panel_1");
  if (panel == nullptr) {
    engine::log("unlockMissionLayer: \"%s\" has no panel \"Panel_1\"", kLayoutFile);
    return true;
  }
  if (engine::Widget* close = engine::LayoutHelper::seekWidgetByName(panel, "Button_1_0_0")) {
    close->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { btnCloseTouch(sender, type); });
  }
  if (auto* text = dynamic_cast<engine::Text*>(engine::LayoutHelper::seekWidgetByName(panel, "Text_4_0_0"))) {
    if (Missions::isHeadId(dialogHeadId)) text->setString(unlockTexts[dialogHeadId]);
  }
  if (auto* image =
          dynamic_cast<engine::ImageView*>(engine::LayoutHelper::seekWidgetByName(panel, "Image_2"))) {
    image->loadTexture(Missions::headFrameName(dialogHeadId), engine::ImageSource::SPRITE_FRAME);
  }
  return true;
}

void unlockMissionLayer::btnCloseTouch(engine::Ref* /*sender*/, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::ENDED) return;
  RuntimeParam::getInstance()->playBtnEffect();
  removeFromParentAndCleanup(true);
}
