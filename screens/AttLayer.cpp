/*
 * Builds a layer from a layout file and makes two of its text widgets act as buttons. Both
 * handlers get every kind of touch event, and they act only when the touch ends and m_ready is
 * set. The privacy text opens a web page and leaves the layer up. The confirm text removes the
 * layer first and then passes control to the platform SDK object.
 */
#include "screens/AttLayer.h"

#include "engine/actions/Actions.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Widget.hpp"
#include "platform/MySdkTool.h"
#include "screens/GamePages.h"
#include "screens/TouchEnd.h"

namespace {

constexpr const char* kLayoutFile = "attLayer.csb";
constexpr float kPressedScale = 0.97f;   // the confirm button's pressed look
constexpr float kPressDuration = 0.05f;  // seconds

using Type = engine::Widget::TouchEventType;

}  // namespace

AttLayer* AttLayer::create() {
  return engine::createObject<AttLayer>();
}

bool AttLayer::init() {
  if (!engine::Layer::init()) return false;
  setContentSize(engine::Director::getInstance()->getVisibleSize());
  engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile);
  if (root == nullptr) return false;
  engine::LayoutHelper::doLayout(root);
  addChild(root);

  engine::Node* panel = root->getChildByName("root");
  if (panel == nullptr) return false;
  engine::Widget* privacy = engine::LayoutHelper::seekWidgetByName(panel, "Text_3");
  engine::Widget* confirm = engine::LayoutHelper::seekWidgetByName(panel, "Text_5");
  if (privacy == nullptr || confirm == nullptr) return false;
  // Texts take no touches unless asked to.
  privacy->setTouchEnabled(true);
  confirm->setTouchEnabled(true);
  privacy->addTouchEventListener(
      [this](engine::Ref* sender, Type type) { textPrivacyTouch(sender, static_cast<int>(type)); });
  confirm->addTouchEventListener(
      [this](engine::Ref* sender, Type type) { textConfirmTouch(sender, static_cast<int>(type)); });
  // Set last, after every early return, so a layer whose set-up failed half way stays inert.
  m_ready = true;
  return true;
}

void AttLayer::textPrivacyTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type) || !m_ready) return;
  openPrivacyPolicyPage();
}

void AttLayer::textConfirmTouch(engine::Ref* sender, int type) {
  // The unchecked cast relies on the sender being the widget this listener was added to in init.
  auto* button = static_cast<engine::Widget*>(sender);
  switch (static_cast<Type>(type)) {
    case Type::BEGAN:
      button->runAction(engine::ScaleTo::create(kPressDuration, kPressedScale, kPressedScale));
      break;
    case Type::CANCELLED:
      button->stopAllActions();
      button->setScale(1.0f);
      break;
    case Type::ENDED:
      // A quick tap can end before the 0.05 s press action has finished; left running, that action
      // would shrink the text again after the scale is reset.
      button->stopAllActions();
      button->setScale(1.0f);
      if (m_ready) {
        // Removal may release this layer, so the line after it uses no member.
        removeFromParentAndCleanup(true);
        MySdkTool::getMySdkTool()->myAttRequestATT();
      }
      break;
    case Type::MOVED:
      break;
  }
}
