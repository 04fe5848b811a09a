#include "game/gameLayer.h"

#include <cstdlib>
#include <string>

#include "engine/actions/Actions.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/data/PlistReader.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/label/Label.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/streak/MotionStreak.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Timeline.hpp"
#include "game/LayoutFrames.h"
#include "game/MyParticleSystemQuad.h"
#include "platform/MySdkTool.h"
#include "state/CommUtils.h"
#include "state/Heads.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"
#include "state/ScreenFlow.h"

// The round's tuning, as the layer sets it up.
namespace tuning {
constexpr float speedX = 500.0f;      // units per second at the start of a round
constexpr float gravity = 1450.0f;    // units per second² downwards while released
constexpr float pushFactor = 1.1f;    // while holding, up at gravity × pushFactor
constexpr int wallThickness = 30;     // units, every wall and bar
constexpr float trailWidth = 20.0f;   // units, the string's stroke
constexpr float trailFade = 2.5f;     // seconds a point of the string takes to fade
constexpr float trailMinSeg = 15.0f;  // units between the string's points
constexpr float minPairs = 3.0f;      // wall pairs per batch, fewest
constexpr float maxPairs = 5.0f;      // and most
constexpr float minGapY = 400.0f;     // units, lowest gap centre
constexpr float maxGapY = 1135.0f;    // units, highest gap centre
constexpr float minPairSpacing = 430.0f;
constexpr float maxPairSpacing = 451.0f;
constexpr float lowerSpacingSlope = 1.5f;
constexpr float upperSpacingSlope = 1.7f;
constexpr float minWaveCount = 4.0f;
constexpr float maxWaveCount = 6.0f;
constexpr float minMixStep = 380.0f;  // units
constexpr float maxMixStep = 401.0f;  // units
constexpr float waveFactor = 1.05f;
constexpr float slopeFactor = 3.6f;
constexpr int clickEffectCount = 20;     // touch effects in the pool
constexpr float headScale = 0.7f;        // the head on the hero
constexpr int headOrder = 999;           // the head above the hero
constexpr float headSpin = 180.0f;       // degrees per second
constexpr int heroOrder = 10;            // the hero above the string and the course
constexpr float maxFrameTime = 0.2f;     // seconds; a longer frame moves nothing
constexpr int maxSpeedUpScore = 100;     // points up to which each point speeds the round up
constexpr float gatePassMargin = 10.0f;  // units past a gate before it scores
constexpr float scorePulseScale = 1.3f;
constexpr float scorePulseTime = 0.125f;  // seconds each way
constexpr float burstScale = 2.0f;
constexpr float overLayerDelay = 1.25f;       // seconds from the end of a round to the game-over screen
constexpr float continueClearAhead = 500.0f;  // units ahead of the hero cleared by a continue
constexpr float countdownFontSize = 100.0f;
constexpr float countdownScale = 2.5f;
constexpr int countdownOrder = 999;
constexpr float notchStretch = 1.5f;  // the decorative bands on a notched screen
constexpr float notchShift = 200.0f;  // units
}  // namespace tuning

namespace {

constexpr const char* kLayoutFile = "gameLayer.csb";
constexpr const char* kClickEffectFile = "onclickEffect.csb";
constexpr const char* kBurstPropertiesFile = "effect/over/t2.plist";
constexpr const char* kBurstTextureFile = "effect/over/t2.png";
constexpr int kScorePulseTag = 0x5c0e;

// The burst's picture: this rectangle of its texture.
const engine::Rect kBurstRect(0, 0, 25, 32);

// The shake at the end of a round: five moves (units) and their durations (seconds); the
// mirrored shake negates every move. Both end where they started.
struct ShakeMove {
  float dx, dy, duration;
};
constexpr ShakeMove kShake[] = {
    {-88.05f, 64.0f, 0.05f}, {138.0f, -72.0f, 0.0666667f}, {-75.0f, 28.0f, 0.1f},
    {52.05f, -6.0f, 0.125f}, {-27.0f, -14.0f, 0.1583333f},
};

// A layout child by name: a direct child first, otherwise anywhere below.
engine::Node* findNamed(engine::Node* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  engine::Node* child = parent->getChildByName(name);
  return child != nullptr ? child : parent->findChildByName(name);
}

}  // namespace

gameLayer* gameLayer::create() {
  return engine::createObject<gameLayer>();
}

gameLayer::gameLayer() {
  engine::NotificationCenter::getInstance()->postNotification(MSG_BG_MOVE_TRUE);
  std::srand(static_cast<unsigned>(engine::clock::now()));
}

gameLayer::~gameLayer() {
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  for (const char* name : {MSG_REMOVE_GAME, MSG_REMOVE_GAME_AND_ADDGAME, MSG_CONTINUE_GAME, MSG_SHOPTOGAME}) {
    center->removeObserver(this, name);
  }
  unscheduleUpdate();
  for (ClickEffect& effect : clickEffects) {
    if (effect.timeline != nullptr) effect.timeline->release();
    if (effect.node != nullptr) effect.node->release();
  }
  if (skeletonHead20 != nullptr) skeletonHead20->release();
  if (skeletonHead21 != nullptr) skeletonHead21->release();
  if (burstFrame != nullptr) burstFrame->release();
}

bool gameLayer::init() {
  if (!engine::Layer::init()) return false;
  registerMessages();
  if (!initUI()) return false;
  initSomething();
  addBird();
  initListener();
  scheduleUpdate();
  return true;
}

void gameLayer::registerMessages() {
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  // The message centre keeps the layer alive while a handler runs, so one that removes the layer
  // may go on to its end.
  center->addObserver(this, MSG_REMOVE_GAME, [this] { msgRemoveGame(); });
  center->addObserver(this, MSG_REMOVE_GAME_AND_ADDGAME, [this] { msgRemoveGameAndAddGame(); });
  center->addObserver(this, MSG_CONTINUE_GAME, [this] { msgContinuePlay(); });
  center->addObserver(this, MSG_SHOPTOGAME, [this] { msgShopToGame(); });
}

bool gameLayer::initUI() {
  root = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile);
  if (root == nullptr) {
    engine::log("gameLayer: the layout %s cannot be loaded; no round", kLayoutFile);
    return false;
  }
  addChild(root);
  rootBg = findNamed(root, "root_bg");
  imgBg = findNamed(rootBg, "img_bg");
  world = findNamed(root, "root_game");
  if (world == nullptr) {
    engine::log("gameLayer: %s has no \"root_game\"; no round", kLayoutFile);
    return false;
  }
  worldHeight = world->getContentSize().height;
  root3 = findNamed(root, "root_3");
  scoreText = dynamic_cast<engine::Text*>(findNamed(root3, "text_score"));
  if (scoreText == nullptr) {
    engine::log("gameLayer: %s has no text \"text_score\" in \"root_3\"; no round", kLayoutFile);
    return false;
  }
  if (MySdkTool::myIsIphoneX()) {
    for (const char* name : {"root_1_0", "root_1"}) {
      if (engine::Node* band = root->getChildByName(name)) {
        band->setScaleY(band->getScaleY() * tuning::notchStretch);
        band->setPositionY(band->getPositionY() - tuning::notchShift);
      }
    }
    for (const char* name : {"root_2", "root_2_0"}) {
      if (engine::Node* band = root->getChildByName(name)) {
        band->setScaleY(band->getScaleY() * tuning::notchStretch);
        band->setPositionY(band->getPositionY() + tuning::notchShift);
      }
    }
  }
  return true;
}

void gameLayer::initSomething() {
  visibleSize = engine::Director::getInstance()->getVisibleSize();
  headFrameNames.clear();
  for (int id = 0; id < Heads::kFrameCount; ++id) {
    headFrameNames.push_back(Heads::frameName(id));
  }
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  if (profile->getBoolForKey(ProfileKeys::headKey(20).c_str())) skeletonForHead(20);
  if (profile->getBoolForKey(ProfileKeys::headKey(21).c_str())) skeletonForHead(21);
  burstProperties = engine::PlistReader::readValueMapFromFile(kBurstPropertiesFile);
  burstFrame = engine::SpriteFrame::create(kBurstTextureFile, kBurstRect);
  if (burstFrame != nullptr) burstFrame->retain();
  for (int i = 0; i < tuning::clickEffectCount; ++i) {
    ClickEffect effect;
    effect.node = engine::LayoutLoader::createNode(kClickEffectFile);
    effect.timeline = engine::LayoutLoader::createTimeline(kClickEffectFile);
    if (effect.node == nullptr || effect.timeline == nullptr) {
      // The loader has said why; the round goes on without touch effects.
      break;
    }
    effect.node->retain();
    effect.timeline->retain();
    clickEffects.push_back(effect);
  }
  obstacles.clear();
  gateXs.clear();
  speedX = tuning::speedX;
  gravity = tuning::gravity;
  pushFactor = tuning::pushFactor;
  wallThickness = tuning::wallThickness;
  trailWidth = tuning::trailWidth;
  minPairs = tuning::minPairs;
  maxPairs = tuning::maxPairs;
  minGapY = tuning::minGapY;
  maxGapY = tuning::maxGapY;
  minPairSpacing = tuning::minPairSpacing;
  maxPairSpacing = tuning::maxPairSpacing;
  lowerSpacingSlope = tuning::lowerSpacingSlope;
  upperSpacingSlope = tuning::upperSpacingSlope;
  minWaveCount = tuning::minWaveCount;
  maxWaveCount = tuning::maxWaveCount;
  minMixStep = tuning::minMixStep;
  maxMixStep = tuning::maxMixStep;
  waveFactor = tuning::waveFactor;
  slopeFactor = tuning::slopeFactor;
}

void gameLayer::addBird() {
  hero = engine::Sprite::create();
  hero->setPosition(visibleSize.width * 0.25f, worldHeight * 0.5f);
  world->addChild(hero, tuning::heroOrder);
  const int headId = currentHeadId();
  attachHead(headId);
  world->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  world->setContentSize(engine::Size(visibleSize.width, world->getContentSize().height));
  engine::LayoutHelper::doLayout(world);
  trail = createTrail(headId);
  if (trail != nullptr) world->addChild(trail, 0);
}

void gameLayer::initListener() {
  engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
    return onTouchBegan(touch, event);
  };
  listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
  listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
    onTouchCancelled(touch, event);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, world);
}

int gameLayer::currentHeadId() {
  return Heads::worn(engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::headId), "gameLayer");
}

engine::SkeletonAnimation* gameLayer::skeletonForHead(int headId) {
  engine::SkeletonAnimation*& skeleton = headId == 20 ? skeletonHead20 : skeletonHead21;
  if (skeleton == nullptr) {
    // Kept by the layer for its whole life, so taking the head off the hero never frees it, and
    // made when first needed, so a head unlocked while the layer lives can be worn.
    const Heads::SkeletonFiles* files = Heads::skeletonFiles(headId);
    skeleton = engine::SkeletonAnimation::createWithJsonFile(files->json, files->atlas, 1.0f);
    if (skeleton != nullptr) skeleton->retain();
  }
  return skeleton;
}

void gameLayer::attachHead(int headId) {
  headSprite = nullptr;
  if (Heads::isSkeleton(headId)) {
    engine::SkeletonAnimation* skeleton = skeletonForHead(headId);
    if (skeleton == nullptr) return;  // the loader has said why; the hero flies bare
    skeleton->setScale(tuning::headScale);
    skeleton->setAnimation(0, Heads::kSkeletonAnimation, true);
    hero->addChild(skeleton, tuning::headOrder);
    return;
  }
  headSprite = engine::Sprite::createWithSpriteFrameName(headFrameNames[static_cast<std::size_t>(headId)]);
  if (headSprite == nullptr) return;
  headSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, tuning::headSpin)));
  headSprite->setScale(tuning::headScale);
  hero->addChild(headSprite, tuning::headOrder);
}

engine::MotionStreak* gameLayer::createTrail(int headId) {
  return engine::MotionStreak::create(tuning::trailFade, tuning::trailMinSeg, trailWidth,
                                      engine::Color3B::WHITE, Heads::trailTextureName(headId));
}

void gameLayer::saturatingIncrease(const char* key) {
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  profile->setIntegerForKey(key, CommUtils::saturatingAdd(profile->getIntegerForKey(key), 1));
}

// ---- Input and motion ---------------------------------------------------------------------

bool gameLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
  holding = true;
  pressed = true;
  if (RuntimeParam::getInstance()->getGameState() == GameState::Playing) showTouchEffect();
  if (firstTouch) startRound();
  return true;
}

void gameLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
  holding = false;
}

void gameLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  // An interrupted app cancels its touches; the finger is then no longer down.
  onTouchEnded(touch, event);
}

void gameLayer::showTouchEffect() {
  for (ClickEffect& effect : clickEffects) {
    if (effect.busy) continue;
    effect.node->setPosition(hero->getPosition());
    world->addChild(effect.node);
    effect.timeline->gotoFrameAndPlay(35, 70, false);
    effect.node->runAction(effect.timeline);
    effect.busy = true;
    return;
  }
}

void gameLayer::startRound() {
  saturatingIncrease(ProfileKeys::playGameCount);
  firstTouch = false;
  engine::NotificationCenter::getInstance()->postNotification(MSG_REMOVE_HOME);
  RuntimeParam* state = RuntimeParam::getInstance();
  state->setGameState(GameState::Playing);
  state->playBtnEffect();
  playLayoutFrames(root, kLayoutFile, 0, 70);
  drawRandLine();
}

void gameLayer::update(float dt) {
  if (dt > tuning::maxFrameTime) return;
  if (RuntimeParam::getInstance()->getGameState() == GameState::Paused) return;
  heroMoveHorizontal();
  // A round that ended in the pass scores nothing more and lays out no more course.
  if (!checkImpact()) return;
  heroMoveVertical(dt);
}

float gameLayer::horizontalStep() const {
  return speedX / 60;
}

gameLayer::Flight gameLayer::verticalStep(Flight now, bool push, float dt) const {
  if (push) {
    now.velocityY += dt * gravity * pushFactor;
  } else {
    now.velocityY -= dt * gravity;
  }
  now.y += dt * now.velocityY;
  return now;
}

void gameLayer::heroMoveHorizontal() {
  const float step = horizontalStep();
  hero->setPositionX(hero->getPositionX() + step);
  world->setPositionX(world->getPositionX() - step);
  if (trail != nullptr) trail->setPosition(hero->getPosition());
}

void gameLayer::heroMoveVertical(float dt) {
  if (firstTouch || !moveReady) return;
  moveReady = false;
  // A finger that touched and lifted within one frame still pushes for that frame.
  const Flight next = verticalStep({hero->getPositionY(), velocityY}, holding || pressed, dt);
  pressed = false;
  velocityY = next.velocityY;
  hero->setPositionY(next.y);
  if (nextBatchX > 0.1f && hero->getPositionX() > nextBatchX) {
    nextBatchX = 0;
    drawRandLine();
  }
  moveReady = true;
}

// ---- Collision, scoring, end of the round -------------------------------------------------

bool gameLayer::checkImpact() {
  const engine::Vec2 at = hero->getPosition();
  if (at.y >= worldHeight || at.y <= 0) {
    gameOver();
    return false;
  }
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    engine::Sprite* sprite = obstacles[i].sprite;
    if (sprite->getPositionX() + visibleSize.width * 0.5f < at.x) {
      world->removeChild(sprite, true);
      obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
    if (obstacles[i].rect.containsPoint(at)) {
      gameOver();
      return false;
    }
  }
  for (ClickEffect& effect : clickEffects) {
    if (effect.busy && effect.node->getPositionX() + visibleSize.width * 0.5f < at.x) {
      world->removeChild(effect.node, true);
      effect.busy = false;
    }
  }
  if (!gateXs.empty() && at.x > gateXs.front() + tuning::gatePassMargin) {
    RuntimeParam* state = RuntimeParam::getInstance();
    state->playAddScoreEffect();
    curScore += 1;
    state->score = curScore;
    if (curScore <= tuning::maxSpeedUpScore) {
      speedX += 1;
      gravity += 1;
    }
    pulseScore();
    scoreText->setString(CommUtils::floatToString(static_cast<float>(curScore)));
    gateXs.pop_front();
  }
  return true;
}

void gameLayer::pulseScore() {
  // A point soon after another restarts the pulse from scale 1 instead of stacking on it.
  scoreText->stopActionByTag(kScorePulseTag);
  scoreText->setScale(1.0f);
  engine::ScaleBy* grow = engine::ScaleBy::create(tuning::scorePulseTime, tuning::scorePulseScale);
  engine::Action* pulse = engine::Sequence::create(grow, grow->reverse());
  pulse->setTag(kScorePulseTag);
  scoreText->runAction(pulse);
}

void gameLayer::gameOver() {
  engine::NotificationCenter::getInstance()->postNotification(MSG_BG_MOVE_FALSE);
  RuntimeParam* state = RuntimeParam::getInstance();
  state->score = curScore;
  state->playEndEffect();
  state->setGameState(GameState::GameOver);
  unscheduleUpdate();
  pressed = false;  // the round stands: a touch from now on is no push of the next vertical step
  for (Obstacle& obstacle : obstacles) obstacle.sprite->setVisible(false);
  hero->setVisible(false);
  if (burstFrame != nullptr) {
    if (MyParticleSystemQuad* burst = MyParticleSystemQuad::create(burstProperties, burstFrame)) {
      burst->setScale(tuning::burstScale);
      burst->setAutoRemoveOnFinish(true);
      burst->setPosition(hero->getPosition());
      world->addChild(burst);
    }
  }
  playLayoutFrames(this, kLayoutFile, 70, 140);
  shakeRoot();
  runAction(engine::Sequence::create(engine::DelayTime::create(tuning::overLayerDelay),
                                     engine::CallFunc::create([this] { showOverLayer(); })));
}

void gameLayer::shakeRoot() {
  const float mirror = std::rand() % 2 == 1 ? 1.0f : -1.0f;
  std::vector<engine::FiniteTimeAction*> moves;
  for (const ShakeMove& move : kShake) {
    moves.push_back(engine::MoveBy::create(move.duration, engine::Vec2(move.dx * mirror, move.dy * mirror)));
  }
  root->runAction(engine::Sequence::create(moves));
}

void gameLayer::showOverLayer() {
  ScreenFlow::gameOver();
}

// ---- Messages -----------------------------------------------------------------------------

void gameLayer::removeEverything() {
  // The layer is leaving the game: it hears no more messages, and its scene objects go now.
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  for (const char* name : {MSG_REMOVE_GAME, MSG_REMOVE_GAME_AND_ADDGAME, MSG_CONTINUE_GAME, MSG_SHOPTOGAME}) {
    center->removeObserver(this, name);
  }
  stopAllActions();
  removeAllChildren();
  root = rootBg = imgBg = world = root3 = nullptr;
  scoreText = nullptr;
  hero = headSprite = nullptr;
  trail = nullptr;
  m_countdownLabel = nullptr;
  removeFromParent();
}

void gameLayer::msgRemoveGame() {
  removeEverything();
}

void gameLayer::msgRemoveGameAndAddGame() {
  removeEverything();
  ScreenFlow::freshRound();
  RuntimeParam* state = RuntimeParam::getInstance();
  state->setIfCanFuhuo(true);
  state->checkMission();
}

void gameLayer::msgContinuePlay() {
  RuntimeParam::getInstance()->setIfCanFuhuo(false);
  if (trail != nullptr) world->removeChild(trail, true);
  trail = createTrail(currentHeadId());
  if (trail != nullptr) {
    world->addChild(trail, 0);
    trail->setVisible(false);
  }
  playLayoutFrames(root, kLayoutFile, 0, 70);
  velocityY = 0;
  hero->setPositionY(visibleSize.height / 2);
  hero->setVisible(true);
  const float heroX = hero->getPositionX();
  for (std::size_t i = 0; i < obstacles.size();) {
    engine::Sprite* sprite = obstacles[i].sprite;
    if (sprite->getPositionX() - heroX < tuning::continueClearAhead) {
      world->removeChild(sprite, true);
      // Out of the list too (which lets it go), so no later pass tests it again.
      obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      sprite->setVisible(true);
      ++i;
    }
  }
  startCountdown();
}

void gameLayer::startCountdown() {
  engine::Label* label = engine::Label::createWithSystemFont("3", "", tuning::countdownFontSize);
  if (label != nullptr) {
    label->setScale(tuning::countdownScale);
    label->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(label, tuning::countdownOrder);
  }
  m_countdownLabel = label;
  auto show = [this](const char* text) {
    return engine::CallFunc::create([this, text] {
      if (m_countdownLabel != nullptr) m_countdownLabel->setString(text);
    });
  };
  runAction(engine::Sequence::create(
      engine::DelayTime::create(1.0f), show("2"), engine::DelayTime::create(1.0f), show("1"),
      engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
        if (m_countdownLabel != nullptr) m_countdownLabel->setVisible(false);
        if (trail != nullptr) trail->setVisible(true);
        RuntimeParam::getInstance()->setGameState(GameState::Playing);
        engine::NotificationCenter::getInstance()->postNotification(MSG_BG_MOVE_TRUE);
        // A tap while the round stood is no push now; a finger still down pushes as ever.
        pressed = false;
        scheduleUpdate();
      })));
}

void gameLayer::msgShopToGame() {
  hero->removeAllChildren();
  const int headId = currentHeadId();
  attachHead(headId);
  if (trail == nullptr) return;
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(Heads::trailTextureName(headId));
  if (texture != nullptr) trail->setTexture(texture);
}
