/*
 * Covers a paused round and leads back into it through a countdown. The constructor and destructor
 * post the messages that stop and restart the background, so the pause lasts exactly as long as
 * the object. init fails unless the resume button is found, and that button starts the timed
 * sequence which resumes the round and then removes the layer.
 */
#include "screens/pauseLayer.h"

#include "engine/actions/Actions.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widget.hpp"
#include "screens/TouchEnd.h"
#include "state/MessageNames.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "pauseLayer.csb";
constexpr float kCountdownFontSize = 100.0f;  // points, system font
constexpr float kCountdownScale = 2.0f;
constexpr int kCountdownZOrder = 11;
constexpr float kCountdownStep = 1.0f;  // seconds per number

}  // namespace

pauseLayer* pauseLayer::create() {
  return engine::createObject<pauseLayer>();
}

pauseLayer::pauseLayer() {
  engine::NotificationCenter::getInstance()->postNotification(MSG_BG_MOVE_FALSE);
}

pauseLayer::~pauseLayer() {
  engine::NotificationCenter::getInstance()->postNotification(MSG_BG_MOVE_TRUE);
}

bool pauseLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile);
  if (root == nullptr) return false;
  addChild(root);

  engine::Widget* rootPause = engine::LayoutHelper::seekWidgetByName(root, "root_pause");
  if (rootPause == nullptr) return false;
  // The panel takes the size of the visible area first; doLayout then places its children against
  // that new size.
  rootPause->setContentSize(engine::Director::getInstance()->getVisibleSize());
  engine::LayoutHelper::doLayout(rootPause);

  engine::Widget* button = engine::LayoutHelper::seekWidgetByName(rootPause, "btn_resume");
  if (button == nullptr) return false;
  button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
    btnResumeTouch(sender, static_cast<int>(type));
  });
  m_btnResume = button;
  return true;
}

void pauseLayer::btnResumeTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type)) return;
  RuntimeParam::getInstance()->playBtnEffect();
  // Hiding the button keeps a second tap from starting another countdown.
  m_btnResume->setVisible(false);

  engine::Text* label = engine::Text::create("3", "", kCountdownFontSize);
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  label->setScale(kCountdownScale);
  label->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
  addChild(label, kCountdownZOrder);

  // The label reads 3 at once, 2 after one second and 1 after two; the round resumes after three.
  // The callbacks can hold a plain pointer to the label because it is a child of the layer that
  // runs them.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kCountdownStep), engine::CallFunc::create([label] { label->setString("2"); }),
      engine::DelayTime::create(kCountdownStep), engine::CallFunc::create([label] { label->setString("1"); }),
      engine::DelayTime::create(kCountdownStep), engine::CallFunc::create([this] {
        // The round resumes before the removal, since removing the layer can destroy it and
        // thereby post the background's restart.
        RuntimeParam::getInstance()->atterResume();
        removeFromParentAndCleanup(true);
      })));
}
