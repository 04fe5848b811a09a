/*
 * Covers the screen with a dimmed layer that two independent paths can take down: a notification
 * from elsewhere, or its own countdown. Both stop the tick and then remove the layer from its
 * parent. The countdown and the notification's callback both capture this object, so the
 * destructor cancels them again for a layer that goes by another route.
 */
#include "screens/waitAdLayer.h"

#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/label/Label.hpp"
#include "engine/scene/Director.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "state/MessageNames.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "waitAdLayer.csb";
constexpr const char* kLoadingJson = "effect/Loading/loading.json";
constexpr const char* kLoadingAtlas = "effect/Loading/loading.atlas";
constexpr const char* kHiddenSlot = "CHALLENGE 14!";
constexpr const char* kTitle = "Zephyrline!";
constexpr const char* kTitleFont = "font/ClearSans-Bold.ttf";
constexpr float kTitleFontSize = 30.0f;
constexpr float kTitleAboveCentre = 150.0f;  // design units
constexpr float kLoadingScale = 0.5f;
constexpr float kTickInterval = 1.0f;  // seconds
constexpr const char* kTickKey = "daojishi";
// Alpha 220 of 255 leaves the screen below about 14 percent visible.
constexpr engine::Color4B kDim{0, 0, 0, 220};

}  // namespace

waitAdLayer* waitAdLayer::create() {
  return engine::createObject<waitAdLayer>();
}

waitAdLayer::~waitAdLayer() {
  engine::NotificationCenter::getInstance()->removeObserver(this, MSG_REMOVE_WAITAD);
  unschedule(kTickKey);
}

bool waitAdLayer::init() {
  if (!engine::LayerColor::initWithColor(kDim)) return false;
  engine::NotificationCenter::getInstance()->addObserver(this, MSG_REMOVE_WAITAD,
                                                         [this] { msgRemoveWaitAd(nullptr); });

  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  // The layout, animation and title are each optional: one that fails to load is left out, and the
  // layer still comes up with its timer running.
  if (engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile)) addChild(root);

  if (engine::SkeletonAnimation* loading =
          engine::SkeletonAnimation::createWithJsonFile(kLoadingJson, kLoadingAtlas, 1.0f)) {
    loading->setScale(kLoadingScale);
    loading->setAnimation(0, "animation", true);
    loading->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(loading);
    setAttachmentVisible(loading, kHiddenSlot, false);
  }

  if (engine::Label* title = engine::Label::createWithTTF(kTitle, kTitleFont, kTitleFontSize)) {
    // With a visible height of 1920 the title is centred at 960 + 150 = 1110.
    title->setPosition(engine::Vec2(visible.width * 0.5f, visible.height * 0.5f + kTitleAboveCentre));
    addChild(title);
  }

  schedule([this](float dt) { daojishi(dt); }, kTickInterval, kTickKey);
  return true;
}

void waitAdLayer::msgRemoveWaitAd(engine::Ref* /*sender*/) {
  unschedule(kTickKey);
  removeFromParentAndCleanup(true);
}

void waitAdLayer::daojishi(float /*dt*/) {
  // A tick during the video leaves the count untouched, so counting resumes from the same value if
  // the layer is still there afterwards.
  if (RuntimeParam::getInstance()->getGameState() == GameState::VideoPlaying) return;
  ticksLeft = ticksLeft - 1;
  // From 6 the counted ticks give 5, 4, 3, 2, 1, so the fifth one removes the layer.
  if (ticksLeft <= 1) {
    unschedule(kTickKey);
    removeFromParentAndCleanup(true);
  }
}

void waitAdLayer::setAttachmentVisible(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                                       bool visible) {
  engine::SkeletonSlot* slot = skeleton->findSlot(slotName);
  // The slot may exist with nothing attached, so both are checked before the alpha is set; a miss
  // is only logged and the animation plays on unchanged.
  if (slot == nullptr || slot->getAttachment() == nullptr) {
    engine::log("waitAdLayer: the loading animation has no attachment in slot \"%s\"", slotName.c_str());
    return;
  }
  slot->getAttachment()->setAlpha(visible ? 1.0f : 0.0f);
}
