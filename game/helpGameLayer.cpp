/*
 * Runs a self-playing tutorial round. Construction and init() build the screen, and from then on
 * update() drives the hero: a sideways step first, then a vertical one that picks rising or
 * falling from his height and asks for the matching prompt. The prompts reuse the same hand and
 * two labels, moved on and off screen. Touching OK hides them, stops the updates and starts a
 * delayed action on the scene, which removes this layer and calls ScreenFlow.
 */
#include "game/helpGameLayer.h"

#include "engine/actions/Actions.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/label/Label.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/streak/MotionStreak.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Text.hpp"
#include "game/fadeoutLayer.h"
#include "game/gameLayer.h"
#include "platform/MySdkTool.h"
#include "state/Heads.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"
#include "state/ScreenFlow.h"

namespace {

constexpr const char* kLayoutFile = "gameLayer.csb";
constexpr const char* kFont = "font/ClearSans-Bold.ttf";
constexpr const char* kTitle = "HOW TO PLAY ?";
constexpr float kTitleFontSize = 100.0f;
constexpr float kTitleAboveWorld = 50.0f;  // units above the world's top
constexpr const char* kOkFrame = "UI/OK.png";
constexpr float kOkScale = 0.8f;
constexpr float kOkBelowWorld = 150.0f;  // units below the world's top
constexpr const char* kHandSkeleton = "effect/hand/skeleton.json";
constexpr const char* kHandAtlas = "effect/hand/skeleton.atlas";
constexpr float kHandScale = 0.8f;
constexpr float kCaptionFontSize = 80.0f;
constexpr float kHandBelowMiddle = 340.0f;     // units below the middle of the screen
constexpr float kCaptionBelowMiddle = 600.0f;  // units below the middle of the screen
constexpr const char* kHoldAnimation = "hold";
constexpr const char* kReleaseAnimation = "song";
const char* const kTapCaptionAtStart = "TAP&        \n TO PUSH STRING UP";  // 8 spaces
const char* const kTapCaption = "TAP&            \n TO PUSH STRING UP";     // 12 spaces
const char* const kReleaseCaption = "RELEASE TO FALL DOWN";
// The second line of spaces gives this label two lines like the tap caption. Both are put on the
// same point, so the word keeps to the height of the caption's first line.
const char* const kHoldWord = "          HOLD\n                  ";  // 10 and 18 spaces

// With a visible width of 1080 the hero starts at x 270, and at 500 ÷ 60 units a frame he needs 28
// frames to pass kDemonstrationStartX.
constexpr float kHeroStartX = 0.25f;  // of the visible width
constexpr int kHeroZOrder = 10;
constexpr int kHeadZOrder = 999;
constexpr float kHeadScale = 0.7f;
constexpr float kHeadSpinSeconds = 1.0f;
constexpr float kHeadSpinDegrees = 180.0f;
constexpr float kTrailFade = 2.5f;     // seconds
constexpr float kTrailMinSeg = 15.0f;  // units

constexpr float initialSpeedX = 500.0f;         // units per second
constexpr float kFramesPerSecond = 60.0f;       // the horizontal step is per frame
constexpr float kMaxFrameTime = 0.04f;          // seconds; a longer frame moves nothing
constexpr float kDemonstrationStartX = 500.0f;  // the hero flies straight until past this x
constexpr float kAcceleration = 1450.0f;        // units per second squared, up and down alike

constexpr float kOkFadeSeconds = 1.0f;
constexpr float kHandOverDelay = 0.5f;  // seconds from OK to the game layer

constexpr float kTallStretch = 1.5f;
constexpr float kTallShift = 200.0f;

// Adds a layer to the running scene above what is there.
void addToRunningScene(engine::Node* layer) {
  if (layer == nullptr) return;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(layer);
}

engine::Label* caption(const char* text, const engine::Color4B& color) {
  engine::Label* label = engine::Label::createWithTTF(text, kFont, kCaptionFontSize, engine::Size::ZERO,
                                                      engine::TextHAlignment::CENTER);
  if (label != nullptr) label->setTextColor(color);
  return label;
}

// Accepts null so that a hand or label that could not be made simply drops out of the prompts.
void place(engine::Node* node, const engine::Vec2& at) {
  if (node != nullptr) node->setPosition(at);
}

}  // namespace

helpGameLayer* helpGameLayer::create() {
  return engine::createObject<helpGameLayer>();
}

helpGameLayer::helpGameLayer() {
  engine::NotificationCenter::getInstance()->postNotification(MSG_BG_MOVE_TRUE);
  RuntimeParam::getInstance()->setGameState(GameState::Tutorial);
}

// The order matters: addBird needs the world and the sizes from initUI and the frame names from
// initSomething.
bool helpGameLayer::init() {
  if (!engine::Layer::init()) return false;
  initUI();
  initSomething();
  addBird();
  scheduleUpdate();
  return true;
}

void helpGameLayer::initUI() {
  visibleSize = engine::Director::getInstance()->getVisibleSize();
  const float w = visibleSize.width;
  const float h = visibleSize.height;

  layoutRoot = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile);
  if (layoutRoot != nullptr) {
    addChild(layoutRoot);
    rootBg = engine::LayoutHelper::seekWidgetByName(layoutRoot, "root_bg");
    if (rootBg != nullptr) imgBg = engine::LayoutHelper::seekWidgetByName(rootBg, "img_bg");
    world = engine::LayoutHelper::seekWidgetByName(layoutRoot, "root_game");
    if (world != nullptr) worldHeight = world->getContentSize().height;
    root3 = engine::LayoutHelper::seekWidgetByName(layoutRoot, "root_3");
    if (root3 != nullptr) {
      // A widget of that name that is not a Text leaves scoreText null.
      scoreText = dynamic_cast<engine::Text*>(engine::LayoutHelper::seekWidgetByName(root3, "text_score"));
    }
  }

  engine::Label* title = engine::Label::createWithTTF(kTitle, kFont, kTitleFontSize, engine::Size::ZERO,
                                                      engine::TextHAlignment::CENTER);
  if (title != nullptr) {
    // With a worldHeight of 1500 the title stands at y 1550 and the OK button at y 1350. Both are
    // children of this layer, so they stay put while the world scrolls.
    title->setPosition(engine::Vec2(w * 0.5f, worldHeight + kTitleAboveWorld));
    title->setTextColor(engine::Color4B(255, 255, 255, 255));
    addChild(title);
  }

  okButton = engine::Button::create(kOkFrame, "", "", engine::ImageSource::SPRITE_FRAME);
  if (okButton != nullptr) {
    okButton->setScale(kOkScale);
    okButton->setPosition(engine::Vec2(w * 0.5f, worldHeight - kOkBelowWorld));
    // The listener keeps title as a plain pointer, so title has to remain this layer's child for
    // as long as the button can be touched. It may be null, which btnOkTouch checks.
    okButton->addTouchEventListener([this, title](engine::Ref* sender, engine::Widget::TouchEventType type) {
      btnOkTouch(title, sender, type);
    });
    addChild(okButton);
  }

  hand = engine::SkeletonAnimation::createWithJsonFile(kHandSkeleton, kHandAtlas, 1.0f);
  if (hand != nullptr) {
    // Parked a full screen to the left and below instead of being made invisible;
    // tutorialActionById brings it in. The two captions wait at the same point.
    hand->setPosition(engine::Vec2(-w, -h));
    hand->setScale(kHandScale);
    addChild(hand);
  }

  // Both prompts set a new text before they move this label into view, so the starting text is
  // replaced while still off screen.
  tapLabel = caption(kTapCaptionAtStart, engine::Color4B(255, 255, 255, 255));
  if (tapLabel != nullptr) {
    tapLabel->setPosition(engine::Vec2(-w, -h));
    addChild(tapLabel);
  }
  holdLabel = caption(kHoldWord, engine::Color4B(255, 0, 0, 255));
  if (holdLabel != nullptr) {
    holdLabel->setPosition(engine::Vec2(-w, -h));
    addChild(holdLabel);
  }

  // In the first pair a bar at scale 1 and y 100 ends at scale 1.5 and y -100; in the second pair
  // one at y 1800 ends at y 2000.
  if (MySdkTool::myIsIphoneX() && layoutRoot != nullptr) {
    for (const char* name : {"root_1_0", "root_1"}) {
      if (engine::Node* bar = layoutRoot->getChildByName(name)) {
        bar->setScaleY(bar->getScaleY() * kTallStretch);
        bar->setPositionY(bar->getPositionY() - kTallShift);
      }
    }
    for (const char* name : {"root_2", "root_2_0"}) {
      if (engine::Node* bar = layoutRoot->getChildByName(name)) {
        bar->setScaleY(bar->getScaleY() * kTallStretch);
        bar->setPositionY(bar->getPositionY() + kTallShift);
      }
    }
  }
}

void helpGameLayer::initSomething() {
  // Emptied first so that a second call does not double the list: index i has to stay the picture
  // of head i, because addBird looks it up by head id.
  headFrameNames.clear();
  for (int i = 0; i < Heads::kFrameCount; ++i) headFrameNames.push_back(Heads::frameName(i));
  speedX = initialSpeedX;
}

void helpGameLayer::addBird() {
  // Without the layout's world there is nowhere to fly: the tutorial shows its prompts only.
  if (world == nullptr) return;
  hero = engine::Sprite::create();
  hero->setPosition(engine::Vec2(visibleSize.width * kHeroStartX, worldHeight * 0.5f));
  world->addChild(hero, kHeroZOrder);

  const int headId =
      Heads::worn(engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::headId), "helpGameLayer");
  if (const Heads::SkeletonFiles* files = Heads::skeletonFiles(headId)) {
    // The tutorial makes its own animated head, whether or not the head is unlocked.
    headSkeleton = engine::SkeletonAnimation::createWithJsonFile(files->json, files->atlas, 1.0f);
    if (headSkeleton != nullptr) {
      headSkeleton->setScale(kHeadScale);
      headSkeleton->addAnimation(0, Heads::kSkeletonAnimation, true);
      hero->addChild(headSkeleton, kHeadZOrder);
    }
  } else {
    // An id without skeleton files must lie between 0 and Heads::kFrameCount - 1, the range
    // initSomething has filled.
    headSprite = engine::Sprite::createWithSpriteFrameName(headFrameNames[static_cast<std::size_t>(headId)]);
    if (headSprite != nullptr) {
      // Half a turn a second, so a full turn takes two seconds.
      headSprite->runAction(
          engine::RepeatForever::create(engine::RotateBy::create(kHeadSpinSeconds, kHeadSpinDegrees)));
      headSprite->setScale(kHeadScale);
      hero->addChild(headSprite, kHeadZOrder);
    }
  }

  world->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Only the width changes, so the worldHeight read in initUI still holds. The layout pass comes
  // after this to work from the new size.
  world->setContentSize(engine::Size(visibleSize.width, world->getContentSize().height));
  engine::LayoutHelper::doLayout(world);

  // A child of the world like the hero, so his position can be copied to it without converting
  // coordinates.
  trail = engine::MotionStreak::create(kTrailFade, kTrailMinSeg, trailWidth, engine::Color3B::WHITE,
                                       Heads::trailTextureName(headId));
  if (trail != nullptr) world->addChild(trail);
}

void helpGameLayer::update(float dt) {
  // A long frame is dropped whole, so the hero does not leap after a stall. Exactly 0.04 still
  // moves him.
  if (dt > kMaxFrameTime) return;
  heroMoveHorizontal();
  heroMoveVertical(dt);
  if (localVideoPending && MySdkTool::getMySdkTool()->IfSucFetchLocalVideo()) {
    localVideoPending = false;
    MySdkTool::getMySdkTool()->ShowLocalVideo();
  }
}

void helpGameLayer::heroMoveHorizontal() {
  if (hero == nullptr) return;
  // About 8.33 units at a speed of 500. The hero's step inside the world and the world's opposite
  // step cancel out, so in an unscaled world he keeps his place on screen. The step ignores dt, so
  // a lower frame rate slows the flight.
  const float step = speedX / kFramesPerSecond;
  hero->setPositionX(hero->getPositionX() + step);
  // Needs no null test: addBird makes a hero only when there is a world.
  world->setPositionX(world->getPositionX() - step);
  ++frameCounter;
  // This runs before the vertical step, so the string gets this frame's x with the height of the
  // frame before.
  if (frameCounter % 2 == 0 && trail != nullptr) trail->setPosition(hero->getPosition());
}

// The pull is towards the middle height, and velocityY is kept when the hero crosses it, so he
// overshoots and swings back instead of stopping there.
void helpGameLayer::heroMoveVertical(float dt) {
  if (hero == nullptr) return;
  if (!(hero->getPositionX() > kDemonstrationStartX) || !moveReady) return;
  // Lowered until the step is done, so a nested call would return at the check above.
  moveReady = false;
  // With a visible height of 1920, y 960 still counts as low and rises, while y 961 falls.
  if (hero->getPositionY() - visibleSize.height * 0.5f <= 0.0f) {
    holding = true;
    tutorialActionById(1);
  } else {
    holding = false;
    tutorialActionById(2);
  }
  if (holding) {
    velocityY += dt * kAcceleration;
  } else {
    velocityY -= dt * kAcceleration;
  }
  // The new velocity is used at once: from rest with dt 0.02 it becomes 29 and lifts him 0.58
  // units, and the next such frame gives 58 and 1.16.
  hero->setPositionY(hero->getPositionY() + dt * velocityY);
  moveReady = true;
}

void helpGameLayer::tutorialActionById(int id) {
  if (id != 0 && id != 1 && id != 2) return;
  // The step is asked for every frame; starting the hand's animation again each time would hold
  // it on its first frame, so a prompt is set up only when it changes.
  if (id == m_promptShown) return;
  m_promptShown = id;

  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const engine::Vec2 offScreen(-w, -h);
  // On a 1080 by 1920 screen the hand goes to (540, 620) and the captions to (540, 360).
  const engine::Vec2 handAt(w / 2, h / 2 - kHandBelowMiddle);
  const engine::Vec2 captionAt(w / 2, h / 2 - kCaptionBelowMiddle);
  if (id == 1) {
    if (hand != nullptr) hand->setAnimation(0, kHoldAnimation, true);
    place(hand, handAt);
    if (tapLabel != nullptr) tapLabel->setString(kTapCaption);
    place(tapLabel, captionAt);
    place(holdLabel, captionAt);
  } else if (id == 2) {
    if (hand != nullptr) hand->setAnimation(0, kReleaseAnimation, true);
    place(hand, handAt);
    if (tapLabel != nullptr) tapLabel->setString(kReleaseCaption);
    place(tapLabel, captionAt);
    place(holdLabel, offScreen);
  } else {
    place(hand, offScreen);
    place(tapLabel, offScreen);
    place(holdLabel, offScreen);
  }
}

// Leaves m_promptShown alone, so asking tutorialActionById for the step already shown does not
// move the hand back to its prompt position.
void helpGameLayer::tutorialHandShow() {
  place(hand, engine::Vec2(visibleSize.width / 2, visibleSize.height / 2));
}

void helpGameLayer::tutorialHandHide() {
  place(hand, engine::Vec2(-visibleSize.width, -visibleSize.height));
}

void helpGameLayer::btnOkTouch(engine::Node* title, engine::Ref* /*sender*/,
                               engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::ENDED) return;
  RuntimeParam::getInstance()->playBtnEffect();
  engine::NotificationCenter::getInstance()->postNotification(MSG_BG_MOVE_FALSE);
  // Blocks a second touch during the fade, which would otherwise start the hand-over twice.
  okButton->setTouchEnabled(false);
  // The fades last 1 s but the layer is removed after 0.5 s, so they are about half done by then.
  if (title != nullptr) title->runAction(engine::FadeOut::create(kOkFadeSeconds));
  okButton->runAction(engine::FadeOut::create(kOkFadeSeconds));
  engine::UserDefault::getInstance()->setBoolForKey(ProfileKeys::xinshouguoguan, true);
  // gameOver stops the updates within this same call, so no later frame brings the prompt back.
  tutorialActionById(0);
  gameOver();
}

void helpGameLayer::gameOver() {
  RuntimeParam::getInstance()->setGameState(GameState::GameOver);
  unscheduleUpdate();
  addToRunningScene(fadeoutLayer::create());
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Without a running scene nothing is scheduled, and the layer stays where it is.
  if (scene == nullptr) return;
  engine::WeakRef<helpGameLayer> tutorial(this);
  // Run by the scene and not by this layer, because the callback removes the layer with its
  // actions. If the layer is already gone by then, the weak reference yields null and the new
  // round still starts.
  scene->runAction(engine::Sequence::create(engine::DelayTime::create(kHandOverDelay),
                                            engine::CallFunc::create([tutorial] {
                                              if (helpGameLayer* self = tutorial.get())
                                                self->removeFromParentAndCleanup(true);
                                              ScreenFlow::freshRound();
                                            })));
}
