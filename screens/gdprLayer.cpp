/*
 * Builds a consent dialog from a layout file and gives its three buttons handlers that act when a
 * touch ends. The two link buttons open a web page and leave the dialog up, so the player can read
 * both before going on. Only the continue button closes it, after passing its result to the
 * platform SDK object.
 */
#include "screens/gdprLayer.h"

#include "engine/base/Ref.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Widget.hpp"
#include "platform/MySdkTool.h"
#include "screens/GamePages.h"
#include "screens/TouchEnd.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "gdprLayer.csb";

}  // namespace

gdprLayer* gdprLayer::create() {
  return engine::createObject<gdprLayer>();
}

bool gdprLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile);
  if (root == nullptr) return false;
  addChild(root);

  engine::Node* panel = root->getChildByName("Image_3");
  if (panel == nullptr) return false;
  engine::Widget* up = engine::LayoutHelper::seekWidgetByName(panel, "btn_up");
  engine::Widget* down = engine::LayoutHelper::seekWidgetByName(panel, "btn_down");
  m_btnContinue = engine::LayoutHelper::seekWidgetByName(panel, "btn_continue");
  // All three buttons must exist before a listener is attached, which lets btnContinueTouch use
  // m_btnContinue without a null check.
  if (up == nullptr || down == nullptr || m_btnContinue == nullptr) return false;

  using Type = engine::Widget::TouchEventType;
  m_btnContinue->addTouchEventListener(
      [this](engine::Ref* sender, Type type) { btnContinueTouch(sender, static_cast<int>(type)); });
  up->addTouchEventListener(
      [this](engine::Ref* sender, Type type) { btnUpTouch(sender, static_cast<int>(type)); });
  down->addTouchEventListener(
      [this](engine::Ref* sender, Type type) { btnDownTouch(sender, static_cast<int>(type)); });
  return true;
}

void gdprLayer::btnContinueTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  MySdkTool::getMySdkTool()->SetGDPRResult(1);
  RuntimeParam::getInstance()->playBtnEffect();
  // Keeps a further tap from reporting twice. It has to come before the removal, because the
  // button belongs to the layout tree and may be released together with the dialog.
  m_btnContinue->setTouchEnabled(false);
  removeFromParentAndCleanup(true);
}

void gdprLayer::btnUpTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  openTermsOfServicePage();
}

void gdprLayer::btnDownTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  openPrivacyPolicyPage();
}
