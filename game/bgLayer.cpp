/*
 * Builds a backdrop of one gradient and three strips of turning sprites, then scrolls and
 * recolours it frame by frame. Set-up fixes the layer size first, since the container and strips
 * are measured from it, and starts the per-frame update last. The two messages only flip a flag
 * that the update reads. Colour steps come from the score and a request flag in the shared
 * RuntimeParam, and both end in the same step method, which also writes the index to the profile.
 * Missing sprites or skeletons are skipped, but scrolling needs all three strips.
 */
#include "game/bgLayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/actions/Repeat.hpp"
#include "engine/actions/Rotate.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Director.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/storage/UserDefault.hpp"
#include "game/MyGradient.h"
#include "platform/MySdkTool.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

// Sizes in design units.
constexpr float kLayerWidth = 1440;  // strips A and B, the container (not on tall screens)
constexpr float kLayerHeight = 1920;
constexpr float kStripCWidth = 720;     // strip C: four columns
// Twice 1440: where strip B ends when the strips have their usual width.
constexpr float kStripCX = 2880;        // strip C's start, also on tall screens
constexpr float kTallStripY = 200;      // every strip's y on a tall screen
constexpr float kFramesPerSecond = 60;  // the scroll step is scrollSpeed ÷ this, per frame
constexpr float kWrapFactor = 1.5f;     // a strip wraps once left of −1.5 × its width

// The dot grid: a dot at x = 84 + 184 × column, y = 134 + 184 × row.
constexpr float kDotX0 = 84;
constexpr float kDotY0 = 134;
constexpr float kDotPitch = 184;
constexpr int kDotRows = 10;
constexpr int kWideColumns = 8;    // strips A and B
constexpr int kNarrowColumns = 4;  // strip C

// Turns: degrees (clockwise) per duration in seconds, forever.
constexpr float kDotTurnTime = 3, kDotTurn = 180;
// Speeds are angle ÷ time: the inner part turns 60° a second, the middle one 30° the other way,
// the outer one 30°.
constexpr float kRingInnerTurnTime = 3, kRingInnerTurn = 180;     // "bg/3.png"
constexpr float kRingMiddleTurnTime = 6, kRingMiddleTurn = -180;  // "bg/4.png"
constexpr float kRingOuterTurnTime = 6, kRingOuterTurn = 180;     // "bg/5.png"

constexpr const char* kDotFrame = "bg/1.png";
constexpr const char* kStaticFrame = "bg/2.png";
constexpr const char* kRingFrames[3] = {"bg/3.png", "bg/4.png", "bg/5.png"};

constexpr float kSkeletonScale = 1.0f;  // skeletons are loaded at this scale
constexpr float kWorm3Scale = 0.6f;     // then "effect/worm3" is shown smaller

/// The cells of a strip's grid left without a dot: a row and its empty columns.
struct EmptyRow {
  int row;
  std::vector<int> columns;
};

// Gaps make room for ornaments placed by hand in addSpine, so the tables and those coordinates
// must change together. The ring at (544, 778) in strip A, for example, sits in the middle of rows
// 3 and 4, columns 2 and 3.
const std::vector<EmptyRow> kStripAEmpty = {{2, {4, 7}}, {3, {2, 3}}, {4, {2, 3}}, {5, {7}}, {6, {7}}};
const std::vector<EmptyRow> kStripBEmpty = {{2, {5, 6}},      {3, {3, 5, 6}},       {5, {0, 4, 7}},
                                            {6, {0, 7}},      {7, {3, 4, 5, 6, 7}}, {8, {4, 5, 6, 7}},
                                            {9, {4, 5, 6, 7}}};
const std::vector<EmptyRow> kStripCEmpty = {{0, {0}},       {1, {0, 2}},    {2, {0}}, {3, {0}}, {5, {0}},
                                            {6, {0, 1, 2}}, {7, {0, 1, 2}}, {8, {0}}, {9, {0}}};

// The first entry for a row decides, so a row must be listed once with all its gaps; an unlisted
// row is full.
bool isEmptyCell(const std::vector<EmptyRow>& empty, int row, int column) {
  for (const EmptyRow& r : empty) {
    if (r.row == row) return std::find(r.columns.begin(), r.columns.end(), column) != r.columns.end();
  }
  return false;
}

/// A sprite of the sheet frame turning by `degrees` every `seconds`, forever; null (with the
/// engine's log line) when the frame is missing.
engine::Sprite* turningSprite(const char* frame, float seconds, float degrees) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (sprite == nullptr) return nullptr;
  // If an action cannot be made, the sprite is still returned and simply stands still.
  if (auto* turn = engine::RotateBy::create(seconds, degrees)) {
    if (auto* forever = engine::RepeatForever::create(turn)) sprite->runAction(forever);
  }
  return sprite;
}

// Strip A has 8 × 10 = 80 cells and 8 gaps, which leaves 72 dots.
void addDots(engine::Node* strip, int columns, const std::vector<EmptyRow>& empty) {
  for (int row = 0; row < kDotRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (isEmptyCell(empty, row, column)) continue;
      if (engine::Sprite* dot = turningSprite(kDotFrame, kDotTurnTime, kDotTurn)) {
        dot->setPosition(kDotX0 + kDotPitch * static_cast<float>(column),
                         kDotY0 + kDotPitch * static_cast<float>(row));
        strip->addChild(dot);
      }
    }
  }
}

void addStatic(engine::Node* strip, float x, float y) {
  if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kStaticFrame)) {
    sprite->setPosition(x, y);
    strip->addChild(sprite);
  }
}

// The three parts share one centre but turn separately; a missing frame drops only its own part.
void addRing(engine::Node* strip, float x, float y) {
  const float times[3] = {kRingInnerTurnTime, kRingMiddleTurnTime, kRingOuterTurnTime};
  const float turns[3] = {kRingInnerTurn, kRingMiddleTurn, kRingOuterTurn};
  for (int i = 0; i < 3; ++i) {
    if (engine::Sprite* sprite = turningSprite(kRingFrames[i], times[i], turns[i])) {
      sprite->setPosition(x, y);
      strip->addChild(sprite);
    }
  }
}

/// A looping skeleton of the effect folder `name` ("effect/e"), left out (with the engine's log
/// line) when its files are missing.
engine::SkeletonAnimation* addSkeleton(engine::Node* strip, const std::string& name, const char* animation,
                                       uint8_t opacity, float x, float y) {
  engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithJsonFile(
      name + "/skeleton.json", name + "/skeleton.atlas", kSkeletonScale);
  if (skeleton == nullptr) return nullptr;
  skeleton->setOpacity(opacity);
  skeleton->setAnimation(0, animation, true);
  skeleton->setPosition(x, y);
  strip->addChild(skeleton);
  return skeleton;
}

engine::Node* makeStrip(const engine::Size& size, float x) {
  engine::Node* strip = engine::Node::create();
  if (strip == nullptr) return nullptr;
  strip->setContentSize(size);
  // With the anchor at the lower left corner, x is the strip's left edge, so x plus width is where
  // the next strip begins; bgMove relies on this.
  strip->setAnchorPoint(engine::Vec2(0, 0));
  strip->setPosition(x, 0);
  return strip;
}

}  // namespace

const engine::Color3B bgLayer::kBgColors[4] = {{0, 124, 202}, {0, 138, 134}, {132, 0, 184}, {152, 17, 114}};

bgLayer* bgLayer::create() {
  return engine::createObject<bgLayer>();
}

bgLayer::~bgLayer() {
  engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
  // The registered callbacks hold a plain pointer to this layer, so both must be gone before it
  // is. Any message added in init needs its removal here.
  centre->removeObserver(this, MSG_BG_MOVE_TRUE);
  centre->removeObserver(this, MSG_BG_MOVE_FALSE);
}

bool bgLayer::init() {
  if (!engine::Layer::init()) return false;

  engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
  centre->addObserver(this, MSG_BG_MOVE_TRUE, [this] { msgBgMoveToTrue(nullptr); });
  centre->addObserver(this, MSG_BG_MOVE_FALSE, [this] { msgBgMoveToFalse(nullptr); });

  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  // Must be set before the container and addSpine, which take their sizes from it.
  layerSize = MySdkTool::myIsIphoneX() ? visible : engine::Size(kLayerWidth, kLayerHeight);

  gradient = MyGradient::create();
  if (gradient != nullptr) {
    // A window wider than 1440 design units would show an unpainted strip right of the
    // backdrop: it covers max(1440, visible width) x max(1920, visible height).
    gradient->setContentSize(
        engine::Size(std::max(kLayerWidth, visible.width), std::max(kLayerHeight, visible.height)));
    // The backdrop and the container have the same order, so the backdrop is added first to lie
    // beneath the strips.
    addChild(gradient, 0);
  }

  // The remainder is 0 to 3, matching the four palette entries. The stored index is overwritten,
  // not read, so the colour does not carry over from an earlier layer.
  colorId = std::rand() % 4;
  // Replaces the colours the gradient chose in its own set-up, at once and without a transition.
  if (gradient != nullptr) gradient->setColor(bgColors[colorId], bgColors[colorId]);
  engine::UserDefault::getInstance()->setIntegerForKey(ProfileKeys::colorId, colorId);

  container = engine::Node::create();
  if (container != nullptr) {
    container->setContentSize(layerSize);
    addChild(container, 0);
  }

  addSpine();
  scheduleUpdate();
  return true;
}

void bgLayer::msgBgMoveToTrue(engine::Ref* /*sender*/) {
  moving = true;
}

void bgLayer::msgBgMoveToFalse(engine::Ref* /*sender*/) {
  moving = false;
}

void bgLayer::addSpine() {
  if (container == nullptr) return;

  stripA = makeStrip(layerSize, 0);
  if (stripA != nullptr) {
    container->addChild(stripA);
    addDots(stripA, kWideColumns, kStripAEmpty);
    // Ornaments use the dot grid's coordinates: 84 + 184 × 4 = 820 and 134 + 184 × 2 = 502, the
    // gap at row 2, column 4.
    addStatic(stripA, 820, 502);
    addSkeleton(stripA, "effect/e", "e", 25, 1372, 502);
    addRing(stripA, 544, 778);
    // Its centre lies 24 units past the usual width of 1440, so the ring reaches into strip B,
    // which leaves column 0 of rows 5 and 6 empty for it.
    addRing(stripA, 1464, 1146);
  }

  stripB = makeStrip(layerSize, layerSize.width);
  if (stripB != nullptr) {
    container->addChild(stripB);
    addDots(stripB, kWideColumns, kStripBEmpty);
    addStatic(stripB, 636, 686);
    addStatic(stripB, 636, 1422);
    addSkeleton(stripB, "effect/e", "e", 25, 820, 1054);
    addRing(stripB, 1096, 594);
    addSkeleton(stripB, "effect/worm2", "animation", 50, 1146, 1790);
  }

  stripC = makeStrip(engine::Size(kStripCWidth, layerSize.height), kStripCX);
  if (stripC != nullptr) {
    container->addChild(stripC);
    addDots(stripC, kNarrowColumns, kStripCEmpty);
    addStatic(stripC, 452, 318);
    if (engine::SkeletonAnimation* worm = addSkeleton(stripC, "effect/worm3", "w3", 25, 84, 410))
      worm->setScale(kWorm3Scale);
    addRing(stripC, 360, 1330);
  }

  if (MySdkTool::myIsIphoneX()) {
    for (engine::Node* strip : {stripA, stripB, stripC}) {
      if (strip != nullptr) strip->setPositionY(kTallStripY);
    }
  }
}

void bgLayer::bgMove() {
  // Each strip wraps behind another one, so the cycle cannot run with one missing.
  if (stripA == nullptr || stripB == nullptr || stripC == nullptr) return;
  // At the usual sizes A wraps once left of −2160. C is then near 720 and ends near 1440, so the
  // screen is still covered while A moves to C's right edge. Wrapping comes before the common
  // move, so the strips stay edge to edge.
  if (stripA->getPositionX() < -kWrapFactor * stripA->getContentSize().width)
    stripA->setPositionX(stripC->getPositionX() + stripC->getContentSize().width);
  if (stripB->getPositionX() < -kWrapFactor * stripB->getContentSize().width)
    stripB->setPositionX(stripA->getPositionX() + stripA->getContentSize().width);
  if (stripC->getPositionX() < -kWrapFactor * stripC->getContentSize().width)
    stripC->setPositionX(stripB->getPositionX() + stripB->getContentSize().width);
  // 150 ÷ 60 = 2.5 units a frame. The frame time is not used, so the real speed follows the frame
  // rate.
  const float step = scrollSpeed / kFramesPerSecond;
  for (engine::Node* strip : {stripA, stripB, stripC}) strip->setPositionX(strip->getPositionX() - step);
}

void bgLayer::update(float /*dt*/) {
  if (moving) bgMove();
  RuntimeParam* param = RuntimeParam::getInstance();
  // The score keeps its value for many frames, so the flag allows one step per multiple: 10 steps
  // and disarms, 11 arms again, 20 steps. A score of 0 never steps.
  if (param->score % 10 != 0 && !colorArmed) colorArmed = true;
  if (param->score % 10 == 0 && param->score > 0 && colorArmed) {
    colorArmed = false;
    stepColor();
  }
  // Clearing the flag makes one request one step; several requests before the same update also
  // count as one. A score step in the same frame comes on top of it.
  if (param->bgColorStep) {
    param->bgColorStep = false;
    stepColor();
  }
}

void bgLayer::stepColor() {
  // 2 becomes 3, and 3 wraps to 0.
  colorId = colorId + 1 > 3 ? 0 : colorId + 1;
  if (gradient != nullptr) gradient->changeColor(bgColors[colorId], bgColors[colorId]);
  // Stored even when there is no gradient, so the profile follows the index and not the picture.
  engine::UserDefault::getInstance()->setIntegerForKey(ProfileKeys::colorId, colorId);
}
