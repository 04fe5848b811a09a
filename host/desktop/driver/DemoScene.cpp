/*
 * Builds one scene of engine nodes, moves part of it by accumulated frame time and answers touches
 * and the back key through a status label. init makes the nodes, then registers the listeners and
 * the per-frame callback; from there tick drives the ring, comet and streak, while the balls run
 * on their own repeating actions. Nodes that later code needs are kept in members, which stay null
 * when their creation fails, so later uses test them first. DemoApp creates the scene at launch
 * and finds it again through the director when the program returns to the foreground.
 */
#include "host/desktop/driver/DemoScene.hpp"

#include <cmath>
#include <string>

#include "engine/actions/Move.hpp"
#include "engine/actions/Repeat.hpp"
#include "engine/actions/Rotate.hpp"
#include "engine/actions/Scale.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/label/Label.hpp"
#include "engine/particle/ParticleSystemQuad.hpp"
#include "engine/progress/ProgressTimer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/EventListenerKeyboard.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/Touch.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/streak/MotionStreak.hpp"

namespace host {

namespace {

constexpr const char* kFont = "font/ClearSans-Bold.ttf";
constexpr float kRingSeconds = 4.0f;
constexpr float kCometRadius = 230.0f;
constexpr float kCometTurnSeconds = 3.0f;

}  // namespace

DemoScene* DemoScene::create() {
  return engine::createObject<DemoScene>();
}

bool DemoScene::init() {
  if (!engine::Scene::init()) return false;
  engine::Director* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  // Horizontal places come from the visible width and heights are fixed numbers: a width of 1080
  // gives a centre of 540.
  const float cx = visible.width / 2;

  auto* background =
      engine::LayerGradient::create(engine::Color4B(20, 30, 90, 255), engine::Color4B(120, 40, 110, 255));
  background->setName("background");
  addChild(background, -10);

  if (auto* title = engine::Label::createWithTTF("Zephyrline", kFont, 120)) {
    title->setName("title");
    title->setPosition(cx, 1720);
    addChild(title, 5);
  }
  // Without the label the scene still runs; code that reports input then has nowhere to write and
  // skips it.
  m_status = engine::Label::createWithTTF("Tap anywhere", kFont, 56);
  if (m_status != nullptr) {
    m_status->setName("status");
    m_status->setPosition(cx, 1560);
    m_status->setTextColor(engine::Color4B(255, 230, 160, 255));
    addChild(m_status, 5);
  }

  if (auto* tile = engine::Sprite::create("demo/tile.png")) {
    tile->setName("tile");
    tile->setScale(2);
    tile->setPosition(150, 150);
    addChild(tile);
  }

  // Kept in a member because tick circles the comet around it on each call; it must be set before
  // the comet's start is worked out below.
  m_ringCentre = engine::Vec2(cx, 1000);
  if (auto* ringSprite = engine::Sprite::create("demo/ring.png")) {
    m_ring = engine::ProgressTimer::create(ringSprite);
    m_ring->setName("ring");
    m_ring->setScale(2);
    m_ring->setPosition(m_ringCentre);
    addChild(m_ring);
  }

  // The same point tick gives at time 0, where the sine is 0 and the cosine is 1: 230 units
  // straight above the centre. The comet and its streak therefore do not jump on the first frame.
  const engine::Vec2 cometStart = m_ringCentre + engine::Vec2(0, kCometRadius);
  // The cast gives the null the type of a texture pointer, so the call binds to a form of create
  // that takes a texture.
  m_streak = engine::MotionStreak::create(0.6f, 4, 26, engine::Color3B(120, 220, 255),
                                          static_cast<engine::Texture2D*>(nullptr));
  if (m_streak != nullptr) {
    m_streak->setName("streak");
    m_streak->setPosition(cometStart);
    addChild(m_streak, 2);
  }
  m_comet = engine::Sprite::create("demo/ball.png");
  if (m_comet != nullptr) {
    m_comet->setName("comet");
    m_comet->setColor(engine::Color3B(200, 245, 255));
    m_comet->setScale(0.6f);
    m_comet->setPosition(cometStart);
    addChild(m_comet, 3);
  }

  const engine::Color3B tints[] = {{255, 90, 90},  {255, 170, 60}, {250, 240, 90},
                                   {90, 230, 120}, {80, 170, 255}, {200, 120, 255}};
  // Six balls need seven equal gaps to leave the same margin at both edges: a width of 1080 gives
  // about 154, so they stand from x = 154 to x = 926.
  const float spacing = visible.width / 7;
  for (int i = 0; i < 6; ++i) {
    engine::Sprite* ball = engine::Sprite::create("demo/ball.png");
    // All six use the same picture, so when one cannot be made the rest are not tried.
    if (ball == nullptr) break;
    ball->setName("ball" + std::to_string(i));
    ball->setColor(tints[i]);
    ball->setScale(1.5f);
    ball->setPosition(spacing * (i + 1), 560);
    // Each ball rises higher and more slowly than the one before: ball 0 moves 90 units in 0.6 s,
    // ball 5 moves 215 units in 1.1 s, so they drift out of step.
    const float lift = 90.0f + 25.0f * i;
    const float half = 0.6f + 0.1f * i;
    // The two moves are relative and cancel out, so each round ends at the height it began from
    // and the ball does not wander.
    ball->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(half, engine::Vec2(0, lift)),
                                 engine::MoveBy::create(half, engine::Vec2(0, -lift)))));
    // A second action beside the bobbing: one whole turn every 2 s, with odd and even balls
    // turning opposite ways.
    ball->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, i % 2 ? -360.0f : 360.0f)));
    addChild(ball, 1);
  }

  m_button = engine::Sprite::create("demo/ball.png");
  if (m_button != nullptr) {
    m_button->setName("button");
    m_button->setColor(engine::Color3B(60, 200, 90));
    m_button->setScale(2.5f);
    m_button->setPosition(cx, 250);
    addChild(m_button, 1);
  }

  addBurst(m_ringCentre);

  auto* touches = engine::EventListenerTouchOneByOne::create();
  // This lambda and the key one below capture the scene's bare pointer, so the listeners must not
  // outlive it; both are registered with the scene as their node.
  touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
  auto* keys = engine::EventListenerKeyboard::create();
  // Acts on the release of the key, not the press, and ignores other keys.
  keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::KEY_BACK && m_status != nullptr) m_status->setString("Back key");
  };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

  schedule([this](float dt) { tick(dt); }, 0, "demo.tick");
  return true;
}

// Works out places from the total time instead of adding a step to the last position, so rounding
// errors do not build up along the circle. m_time starts at 0 and grows only here.
void DemoScene::tick(float dt) {
  m_time += dt;
  // The remainder restarts the ring every turn: at 5 s it is 1 s of 4, which shows 25 percent.
  if (m_ring != nullptr) m_ring->setPercentage(100.0f * std::fmod(m_time, kRingSeconds) / kRingSeconds);
  // Sine for x and cosine for y make the angle start at 12 o'clock and run clockwise: at 0.75 s it
  // is a quarter turn, which puts the comet 230 units to the right of the centre.
  const float angle = 2.0f * 3.14159265f * m_time / kCometTurnSeconds;
  const engine::Vec2 comet =
      m_ringCentre + engine::Vec2(kCometRadius * std::sin(angle), kCometRadius * std::cos(angle));
  if (m_comet != nullptr) m_comet->setPosition(comet);
  if (m_streak != nullptr) m_streak->setPosition(comet);
}

// Makes a separate emitter for each call, so a new burst neither moves nor cuts short one still
// playing. It is added at order 4, under the title and status at 5.
void DemoScene::addBurst(const engine::Vec2& at) {
  engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::createWithTotalParticles(120);
  if (burst == nullptr) return;
  burst->setName("burst");
  burst->setTexture(engine::TextureCache::getInstance()->addImage("demo/spark.png"));
  // A quarter of a second at 400 a second makes about 100 sparks, which stays below the 120 the
  // emitter was created for.
  burst->setDuration(0.25f);
  burst->setEmissionRate(400);
  burst->setLife(0.9f);
  burst->setLifeVar(0.3f);
  // A variance of 180 either side of 90 covers the full circle, so sparks fly out in all
  // directions before gravity pulls them down.
  burst->setAngle(90);
  burst->setAngleVar(180);
  burst->setSpeed(420);
  burst->setSpeedVar(120);
  burst->setGravity(engine::Vec2(0, -600));
  burst->setStartSize(36);
  burst->setStartSizeVar(12);
  burst->setEndSize(8);
  burst->setStartSpin(0);
  burst->setEndSpin(180);
  burst->setStartColor(engine::Color4F(1.0f, 0.85f, 0.4f, 1.0f));
  burst->setStartColorVar(engine::Color4F(0.0f, 0.15f, 0.2f, 0.0f));
  // The end colour has zero alpha, so sparks fade out instead of vanishing at full brightness.
  burst->setEndColor(engine::Color4F(1.0f, 0.3f, 0.6f, 0.0f));
  burst->setBlendFunc(engine::BlendFunc::ADDITIVE);
  // Without this each touch would leave a finished emitter among the scene's children.
  burst->setAutoRemoveOnFinish(true);
  burst->setPosition(at);
  addChild(burst, 4);
}

// Starts a burst for each touch, then counts it either as a button press or as a tap, not both.
// The two counters are separate and the status shows just the one that changed.
bool DemoScene::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  addBurst(at);
  std::string text;
  // Tests the ball's bounding box, not its round outline, so a touch in a corner of the box counts
  // as a press. With no button, touches count as taps.
  if (m_button != nullptr && m_button->getBoundingBox().containsPoint(at)) {
    ++m_buttonPresses;
    // Ends a pulse still running and restores the full size first; otherwise quick presses would
    // leave two actions changing the scale at once. The new pulse shrinks to 2.1 and ends at 2.5
    // again.
    m_button->stopAllActions();
    m_button->setScale(2.5f);
    m_button->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.08f, 2.1f), engine::ScaleTo::create(0.12f, 2.5f)));
    text = "Button: " + std::to_string(m_buttonPresses);
  } else {
    ++m_taps;
    text = "Taps: " + std::to_string(m_taps);
  }
  if (m_status != nullptr) m_status->setString(text);
  return true;
}

void DemoScene::welcomeBack() {
  if (m_status != nullptr) m_status->setString("Welcome back");
}

void DemoScene::showNotice(const std::string& text) {
  if (m_status != nullptr) m_status->setString(text);
}

bool DemoApp::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  // Must come before the scene is created, because init lays its nodes out by the visible size.
  director->setDesignResolutionSize(1080, 1920);
  director->setAnimationInterval(1.0 / 60.0);
  DemoScene* scene = DemoScene::create();
  if (scene == nullptr) return false;
  director->runWithScene(scene);
  return true;
}

void DemoApp::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void DemoApp::applicationWillEnterForeground() {
  engine::Director* director = engine::Director::getInstance();
  director->startAnimation();
  engine::AudioEngine::getInstance()->resumeBackgroundMusic();
  // The cast gives null when no scene runs or another kind of scene does, and then no greeting is
  // shown.
  if (auto* demo = dynamic_cast<DemoScene*>(director->getRunningScene())) demo->welcomeBack();
}

}  // namespace host
