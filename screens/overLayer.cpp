/*
 * Closes a finished round by recording its score and then leading either to a revive or to a new
 * game. init registers for the two video outcomes and books the score, and onEnter settles the
 * best score before it starts the countdown or replays. The timed ring steps, the two touch
 * handlers and the two message handlers share replayEnabled and barRunning: the path that acts
 * first clears them, which makes the countdown's remaining steps do nothing. The endings run
 * through replay or msgFuhuo, which take the layer down before they announce what comes next.
 */
#include "screens/overLayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/actions/Actions.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/progress/ProgressTimer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widget.hpp"
#include "game/LayoutFrames.h"
#include "platform/MySdkTool.h"
#include "screens/TouchEnd.h"
#include "screens/waitAdLayer.h"
#include "state/CommUtils.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "gameover.csb";
constexpr int kEntranceFirstFrame = 0;
constexpr int kEntranceLastFrame = 90;
constexpr float kLayoutFramesPerSecond = 60.0f;
constexpr float kHintFade = 0.5f;  // seconds, the blinking hint's fade out and in
constexpr float kBarPulse = 0.3f;  // seconds, the revive button's pulse
constexpr float kBarPulseScale = 1.1f;
constexpr const char* kRingFrame = "UI/onclick.png";
constexpr float kRingScale = 3.1f;
constexpr engine::Vec2 kRingPosition{100.0f, 100.0f};
constexpr int kRingFull = 100;  // percent
constexpr int kRingEmpty = 0;
constexpr float kReviveSeconds = 5.0f;
constexpr int kWaitLayerOrder = 999;

using Type = engine::Widget::TouchEventType;

// The panel must be a direct child of root. Searching inside one panel keeps equal widget names in
// other panels from being picked up. A missing panel is logged and gives null, which callers treat
// as a piece left out.
engine::Widget* findBelow(engine::Node* root, const char* panel, const char* name) {
  engine::Node* holder = root->getChildByName(panel);
  if (holder == nullptr) {
    engine::log("overLayer: \"%s\" has no panel \"%s\"", kLayoutFile, panel);
    return nullptr;
  }
  return engine::LayoutHelper::seekWidgetByName(holder, name);
}

}  // namespace

overLayer* overLayer::create() {
  return engine::createObject<overLayer>();
}

// The observers registered in init capture this, so they have to be gone before the object is.
overLayer::~overLayer() {
  auto* center = engine::NotificationCenter::getInstance();
  center->removeObserver(this, MSG_FUHUO);
  center->removeObserver(this, MSG_NOFUHUO);
}

bool overLayer::init() {
  if (!engine::Layer::init()) return false;
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(this, MSG_FUHUO, [this] { msgFuhuo(this); });
  center->addObserver(this, MSG_NOFUHUO, [this] { msgNoFuhuo(this); });

  RuntimeParam* param = RuntimeParam::getInstance();
  // The leaderboard call takes a text where the platform's own signature has a number.
  MySdkTool::getMySdkTool()->mySubmitScore(param->score, "");
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  // A total near the largest int stays there instead of wrapping to a negative number.
  profile->setIntegerForKey(
      ProfileKeys::allScore,
      CommUtils::saturatingAdd(profile->getIntegerForKey(ProfileKeys::allScore), param->score));
  // A missing layout does not fail init. reviveBar then stays null, and checkIfShowBar replays as
  // soon as the layer enters.
  initUI();
  return true;
}

void overLayer::initUI() {
  layoutRoot = addLayoutWithEntrance(this, kLayoutFile, kEntranceFirstFrame, kEntranceLastFrame);
  if (layoutRoot == nullptr) return;

  if (auto* score = dynamic_cast<engine::Text*>(findBelow(layoutRoot, "Panel_6", "Text_1"))) {
    score->setString(std::to_string(RuntimeParam::getInstance()->score));
  }

  if (engine::Widget* hint = findBelow(layoutRoot, "Panel_5_0", "Button_6")) {
    // The fade and its reverse make one blink of 0.5 + 0.5 = 1 second, repeated until the layer
    // stops or removes the hint.
    engine::FadeOut* fade = engine::FadeOut::create(kHintFade);
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create(fade, fade->reverse())));
  }

  if (auto* background = dynamic_cast<engine::Widget*>(layoutRoot->getChildByName("Panel_gb"))) {
    background->setTouchEnabled(true);
    background->addTouchEventListener(
        [this](engine::Ref* sender, Type type) { btnReplayTouch(sender, static_cast<int>(type)); });
  } else {
    engine::log("overLayer: \"%s\" has no panel \"Panel_gb\"", kLayoutFile);
  }

  reviveBar = findBelow(layoutRoot, "Panel_1", "Panel_2");
  if (reviveBar != nullptr) {
    reviveBar->setTouchEnabled(true);
    reviveBar->addTouchEventListener(
        [this](engine::Ref* sender, Type type) { btnBarTouch(sender, static_cast<int>(type)); });
    reviveBar->setVisible(true);
    // This needs reviveBar and its final place in the layout, so it runs after the lookup and
    // before the entrance has moved anything.
    guardReviveAreaDuringEntrance();
  }

  engine::Widget* ringHolder = findBelow(layoutRoot, "Panel_1", "Panel_3");
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kRingFrame);
  engine::Sprite* ringSprite = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
  if (ringHolder != nullptr && ringSprite != nullptr) {
    reviveTimer = engine::ProgressTimer::create(ringSprite);
  }
  // The ring is optional: when its frame or panel is missing, reviveTimer stays null, and the
  // countdown still runs and still ends in a replay.
  if (reviveTimer != nullptr) {
    reviveTimer->setScale(kRingScale);
    reviveTimer->setPosition(kRingPosition);
    reviveTimer->setType(engine::ProgressTimer::Type::RADIAL);
    reviveTimer->setReverseDirection(true);
    ringHolder->addChild(reviveTimer);
  } else {
    engine::log("overLayer: no countdown ring (frame \"%s\" or panel \"Panel_3\" missing)", kRingFrame);
  }
}

void overLayer::guardReviveAreaDuringEntrance() {
  // The entrance's first step comes with the next frame: the layout stands as it ends.
  const engine::Size size = reviveBar->getContentSize();
  // All four corners are converted, because scaling or rotation in the parents can change which
  // corner is lowest or leftmost. The result is the upright box around them: corners spanning
  // (200, 300) to (500, 400) give a rectangle at (200, 300), 300 wide and 100 high.
  const engine::Vec2 corners[] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
  engine::Vec2 low = convertToNodeSpace(reviveBar->convertToWorldSpace(corners[0])), high = low;
  for (const engine::Vec2& corner : corners) {
    const engine::Vec2 at = convertToNodeSpace(reviveBar->convertToWorldSpace(corner));
    low = engine::Vec2(std::min(low.x, at.x), std::min(low.y, at.y));
    high = engine::Vec2(std::max(high.x, at.x), std::max(high.y, at.y));
  }
  m_reviveArea = engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
  m_entranceRunning = true;
  // (90 - 0) / 60 gives 1.5 seconds, the time during which btnReplayTouch spares taps inside
  // m_reviveArea.
  const float entrance =
      static_cast<float>(kEntranceLastFrame - kEntranceFirstFrame) / kLayoutFramesPerSecond;
  runAction(engine::Sequence::create(engine::DelayTime::create(entrance),
                                     engine::CallFunc::create([this] { m_entranceRunning = false; })));
}

void overLayer::onEnter() {
  engine::Layer::onEnter();
  // The record comes first because checkIfShowBar may replay at once, which removes this layer.
  checkNewRecord();
  checkIfShowBar();
}

void overLayer::checkNewRecord() {
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  const int score = RuntimeParam::getInstance()->score;
  // An equal score writes nothing; only a higher one replaces the stored best.
  if (score > profile->getIntegerForKey(ProfileKeys::maxScore))
    profile->setIntegerForKey(ProfileKeys::maxScore, score);
}

void overLayer::checkIfShowBar() {
  // The three conditions must all hold. reviveBar is checked because barStartToEnd uses it without
  // a test of its own.
  if (MySdkTool::getMySdkTool()->myIfSucFetchIncentivizedVideoWithPlacement("") &&
      RuntimeParam::getInstance()->getIfCanFuhuo() && reviveBar != nullptr) {
    reviveBar->setVisible(true);
    barStartToEnd(kRingFull, kRingEmpty, kReviveSeconds);
  } else {
    replay();
  }
}

// Builds the whole countdown as one sequence: for each percent a callback that sets the ring and a
// short wait, then a last callback that decides whether to replay. The two ends must differ, since
// their distance divides the time.
void overLayer::barStartToEnd(int from, int to, float seconds) {
  engine::ScaleBy* pulse = engine::ScaleBy::create(kBarPulse, kBarPulseScale);
  reviveBar->runAction(engine::RepeatForever::create(engine::Sequence::create(pulse, pulse->reverse())));
  barRunning = true;
  if (reviveTimer != nullptr) reviveTimer->setPercentage(static_cast<float>(from));

  // For 100 to 0 in 5 seconds this is 5 / 100 = 0.05 seconds per percent.
  const float step = seconds / static_cast<float>(std::abs(to - from));
  const int direction = to >= from ? 1 : -1;
  std::vector<engine::FiniteTimeAction*> steps;
  // Both ends are included, so 100 to 0 makes 101 steps, and the closing callback comes after 101
  // waits of 0.05, about 5.05 seconds. The test sits at the bottom so that the value of `to` is
  // still shown.
  for (int i = from;; i += direction) {
    // i is captured by value, so each callback keeps its own percent. Once a tap clears
    // replayEnabled the remaining callbacks leave the ring where it stands.
    steps.push_back(engine::CallFunc::create([this, i] {
      if (replayEnabled && reviveTimer != nullptr) reviveTimer->setPercentage(static_cast<float>(i));
    }));
    steps.push_back(engine::DelayTime::create(step));
    if (i == to) break;
  }
  // The sequence is not stopped by the revive tap, so this step checks the flags again; without
  // that it would replay while the video is showing.
  steps.push_back(engine::CallFunc::create([this] {
    if (replayEnabled && barRunning) {
      reviveBar->setVisible(false);
      barRunning = false;
      replay();
    }
  }));
  runAction(engine::Sequence::create(steps));
}

void overLayer::replay() {
  replayEnabled = false;
  barRunning = false;
  // The centre is kept in a local because removing the layer can destroy it. After the removal no
  // member is touched, and the last message goes out with the old screen already detached.
  auto* center = engine::NotificationCenter::getInstance();
  center->postNotification(MSG_REMOVE_WAITAD);
  RuntimeParam::getInstance()->bgColorStep = true;
  // Stopping the actions drops the pending countdown steps, which capture this.
  stopAllActions();
  removeAllChildrenWithCleanup(true);
  removeFromParentAndCleanup(true);
  center->postNotification(MSG_REMOVE_GAME_AND_ADDGAME);
}

void overLayer::btnBarTouch(engine::Ref* /*sender*/, int type) {
  if (!isTouchEnded(type) || !barRunning) return;
  // Clearing both flags blocks a second tap on the button, the countdown's replay and ordinary
  // background taps while the video's outcome is awaited.
  replayEnabled = false;
  barRunning = false;
  reviveBar->setVisible(false);
  MySdkTool::getMySdkTool()->myShowIncentivizedVideoWithPlacement("");
  m_videoAsked = true;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    // If no waiting layer can be shown, m_waitLayer stays empty while m_videoAsked is set, so a
    // tap on the background may replay straight away.
    if (waitAdLayer* wait = waitAdLayer::create()) {
      scene->addChild(wait, kWaitLayerOrder);
      m_waitLayer = engine::WeakRef<waitAdLayer>(wait);
    }
  }
}

void overLayer::btnReplayTouch(engine::Ref* sender, int type) {
  if (!isTouchEnded(type)) return;
  // After the revive tap the platform may never report the video (it failed without a word):
  // once the waiting layer has gone by its own count, the background leaves the screen again.
  const bool waitedInVain = m_videoAsked && m_waitLayer.get() == nullptr;
  if (!replayEnabled && !waitedInVain) return;
  // A tap where the revive button is still popping in is meant for the offer, not for a replay.
  if (m_entranceRunning && barRunning) {
    auto* background = dynamic_cast<engine::Widget*>(sender);
    if (background != nullptr &&
        m_reviveArea.containsPoint(convertToNodeSpace(background->getTouchEndPosition())))
      return;
  }
  replayEnabled = false;
  m_videoAsked = false;
  RuntimeParam::getInstance()->playBtnEffect();
  replay();
}

// Takes the screen down in the same order as replay, but leaves bgColorStep alone and asks for the
// round to continue instead of for a new game.
void overLayer::msgFuhuo(engine::Ref* /*sender*/) {
  barRunning = false;
  replayEnabled = false;
  auto* center = engine::NotificationCenter::getInstance();
  center->postNotification(MSG_REMOVE_WAITAD);
  stopAllActions();
  removeAllChildrenWithCleanup(true);
  removeFromParentAndCleanup(true);
  center->postNotification(MSG_CONTINUE_GAME);
}

void overLayer::msgNoFuhuo(engine::Ref* /*sender*/) {
  barRunning = false;
  replayEnabled = false;
  replay();
}
