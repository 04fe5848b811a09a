// The course of a round, laid out ahead of the hero in batches: wall pairs with a gap between
// them, then a zigzag, steps or wave of L-shaped pieces. The random draws come from the C
// library's generator in a fixed order, so a layer seeded with the same time lays out the same
// course.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/sprite/Sprite.hpp"
#include "game/gameLayer.h"

namespace {

constexpr const char* kObstacleFrame = "ROLE/obstacles.png";

constexpr float firstGapMargin = 300.0f;  // units: a wall pair's gap centre keeps this far from both edges
constexpr int shuGapHeightBase = 160;     // units: the wall pairs' gap is 160 to 239
constexpr int shuGapHeightRange = 80;
constexpr int shuBarLengthBase = 300;  // units: the bar length after the wall pairs, 300 to 319
constexpr int shuBarLengthRange = 20;
constexpr double mixGapHeightBase = 200;  // units: the pieces' gap, 200 to 240
constexpr double mixGapHeightRange = 40;
constexpr double mixBarLengthBase = 200;  // units: the pieces' bar length, 200 to 220
constexpr double mixBarLengthRange = 20;
constexpr double waveReach = 0.3;      // share of the room above a height that a floor piece may rise
constexpr double ceilingShare = 0.5;   // a ceiling piece hangs at least down to half the floor's height
constexpr double ceilingReach = 1.5;   // and at most to this much of it (less the wave factor)
constexpr float zigzagFloor = 500.0f;  // units: lowest start of a zigzag
constexpr float zigzagPattern = 0.2f;  // p up to this: zigzag
constexpr float stepsPattern = 0.4f;   // p up to this: steps; above: wave

// rand() × 2^−31 in single precision: a value from 0 up to 1.
float u01() {
  return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
}

// rand() modulo n (truncated to an integer). A field exactly as high as a pattern's margins (a
// layout's "root_game" of 600 or 500) would divide by zero: it draws all the same, so the order
// of draws stays, and gives 0.
int randBelow(float n) {
  const int draw = std::rand();
  const int modulus = static_cast<int>(n);
  return modulus != 0 ? draw % modulus : 0;
}

}  // namespace

void gameLayer::drawRandLine() {
  const int pairs = static_cast<int>(minPairs) + randBelow(maxPairs - minPairs + 1);
  for (int i = 0; i < pairs; ++i) {
    drawShuLines();
    limitHight();
    drawRectById(CeilingWall);
    limitHight();
    drawRectById(FloorWall);
    prevGapY = gapY;
    gateXs.push_back(cursorX);
    if (i == 0) nextBatchX = cursorX;
  }
  cursorX += barLength * 0.5f;
  mixLinesRandParam();

  const int d = std::rand();
  const int side = std::rand() % 2;
  const float p = u01();
  const int other = 1 - side;

  auto ceilingPiece = [this] {
    cursorX += ceilStep;
    gapY = ceilBottomY - gapHeight / 2;
    limitHight();
    drawMixLines(1);
  };
  auto floorPiece = [this] {
    cursorX += floorStep;
    gapY = floorTopY + gapHeight / 2;
    limitHight();
    drawMixLines(0);
  };
  auto twoPieces = [&] {
    if (side == 1) {
      ceilingPiece();
      floorPiece();
    } else {
      floorPiece();
      ceilingPiece();
    }
  };
  // The horizontal step from height a to height b: longer for a bigger change of height.
  auto stepBetween = [this](float a, float b) {
    return static_cast<float>(mixStep *
                              (std::fabs(a - b) / static_cast<double>(worldHeight) * slopeFactor + 1));
  };

  if (p <= zigzagPattern) {
    const int count = static_cast<int>(minWaveCount + maxWaveCount) / 2;
    float start = zigzagFloor + static_cast<float>(randBelow(worldHeight - zigzagFloor));
    for (int i = 0; i < count; ++i) {
      cursorX += mixStep;
      gapY = side == 1 ? start - gapHeight : start + gapHeight;
      limitHight();
      drawMixLines(side);
      const float next = side == 1 ? gapY + gapHeight : gapY - gapHeight;
      cursorX += mixStep;
      gapY = next;
      limitHight();
      drawMixLines(other);
      start = gapY;
    }
    return;
  }

  const int count =
      (static_cast<int>(minWaveCount) + d % (static_cast<int>(maxWaveCount - minWaveCount) + 1)) / 2;
  if (p <= stepsPattern) {
    for (int i = 0; i < count; ++i) twoPieces();
    return;
  }
  for (int i = 0; i < count; ++i) {
    twoPieces();
    if (side == 1) {
      waveRefY = floorTopY;
      ceilBottomY = static_cast<float>(floorTopY * ceilingShare +
                                       static_cast<double>(u01()) * (ceilingReach - waveFactor) * floorTopY);
      floorTopY = static_cast<float>(waveFactor * ceilBottomY +
                                     static_cast<double>(u01()) * ((worldHeight - ceilBottomY) * waveReach +
                                                                   (1 - waveFactor) * ceilBottomY));
    } else {
      waveRefY = ceilBottomY;
      const float c = ceilBottomY;
      floorTopY = static_cast<float>(
          waveFactor * c + static_cast<double>(u01()) * ((worldHeight - c) * waveReach + c - waveFactor * c));
      ceilBottomY = static_cast<float>(floorTopY * ceilingShare +
                                       static_cast<double>(u01()) * (ceilingReach - waveFactor) * floorTopY);
    }
    mixStep = static_cast<float>(minMixStep + static_cast<double>(u01()) * (maxMixStep - minMixStep));
    if (side == 1) {
      ceilStep = stepBetween(waveRefY, floorTopY);
      floorStep = stepBetween(floorTopY, ceilBottomY);
    } else {
      ceilStep = stepBetween(ceilBottomY, floorTopY);
      floorStep = stepBetween(floorTopY, waveRefY);
    }
  }
}

void gameLayer::drawShuLines() {
  const float nextY = firstGapMargin + static_cast<float>(randBelow(worldHeight - 2 * firstGapMargin));
  // A bigger change of height gives a longer run-up to the next pair.
  const float k = static_cast<float>(std::fabs(nextY - prevGapY) / static_cast<double>(worldHeight));
  const float lower = (k * lowerSpacingSlope + 1) * minPairSpacing;
  const float upper = (k * upperSpacingSlope + 1) * maxPairSpacing;
  const float spacing = lower + static_cast<float>(randBelow(upper - lower));
  limitHight();
  gapY = nextY;
  gapHeight = static_cast<float>(shuGapHeightBase + std::rand() % shuGapHeightRange);
  barLength = static_cast<float>(shuBarLengthBase + std::rand() % shuBarLengthRange);
  if (cursorX < 0.1f) {
    cursorX = hero->getPositionX() + visibleSize.width;
  } else {
    cursorX += spacing;
  }
}

void gameLayer::limitHight() {
  gapY = std::clamp(gapY, minGapY, maxGapY);
}

void gameLayer::mixLinesRandParam() {
  gapHeight = static_cast<float>(mixGapHeightBase + static_cast<double>(u01()) * mixGapHeightRange);
  barLength = static_cast<float>(mixBarLengthBase + static_cast<double>(u01()) * mixBarLengthRange);
  mixStep = static_cast<float>(minMixStep + static_cast<double>(u01()) * (maxMixStep - minMixStep));
  waveRefY = prevGapY;
  const float l = waveRefY * waveFactor;
  floorTopY = static_cast<float>(l + static_cast<double>(u01()) *
                                         ((worldHeight - waveRefY) * waveReach + waveRefY - l));
  floorStep = static_cast<float>(
      mixStep * (std::fabs(floorTopY - waveRefY) / static_cast<double>(worldHeight) * slopeFactor + 1));
  ceilBottomY = static_cast<float>(floorTopY * ceilingShare +
                                   static_cast<double>(u01()) *
                                       ((2 - waveFactor) * waveRefY - ceilingShare * waveRefY));
  ceilStep = static_cast<float>(
      mixStep * (std::fabs(ceilBottomY - floorTopY) / static_cast<double>(worldHeight) * slopeFactor + 1));
}

void gameLayer::drawMixLines(int side) {
  const float start = cursorX;
  const int wall = side == 1 ? CeilingWall : FloorWall;
  const int bar = side == 1 ? CeilingBar : FloorBar;
  if (std::rand() % 2 == 1) {
    // The bar first, the wall at its right end.
    drawRectById(bar);
    cursorX += barLength - static_cast<float>(wallThickness);
    drawRectById(wall);
  } else {
    drawRectById(wall);
    drawRectById(bar);
  }
  cursorX = start + barLength;
  gateXs.push_back(cursorX);
}

void gameLayer::drawRectById(int kind) {
  const float thickness = static_cast<float>(wallThickness);
  const float gapTop = gapY + gapHeight / 2;
  const float gapBottom = gapY - gapHeight / 2;
  engine::Rect rect;
  switch (kind) {
    case CeilingWall:
      rect = engine::Rect(cursorX, gapTop, thickness, worldHeight - gapY - gapHeight / 2);
      break;
    case FloorWall:
      rect = engine::Rect(cursorX, 0, thickness, gapBottom);
      break;
    case CeilingBar:
      rect = engine::Rect(cursorX, gapTop, barLength, thickness);
      break;
    case FloorBar:
      rect = engine::Rect(cursorX, gapBottom, barLength, thickness);
      break;
    default:
      return;
  }
  engine::Sprite* sprite = nullptr;
  if (!m_obstacleFrameMissing) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kObstacleFrame);
    if (frame != nullptr) sprite = engine::Sprite::createWithSpriteFrame(frame);
  }
  if (sprite != nullptr && sprite->getContentSize().width > 0 && sprite->getContentSize().height > 0) {
    sprite->setScale(rect.size.width / sprite->getContentSize().width,
                     rect.size.height / sprite->getContentSize().height);
  } else {
    // Without its picture the obstacle is still there, unseen, so the course stays the same.
    if (!m_obstacleFrameMissing) {
      engine::log("gameLayer: no sprite frame \"%s\"; obstacles are not drawn", kObstacleFrame);
      m_obstacleFrameMissing = true;
    }
    sprite = engine::Sprite::create();
    sprite->setContentSize(rect.size);
  }
  sprite->setAnchorPoint(engine::Vec2(0, 0));
  sprite->setPosition(rect.origin);
  obstacles.push_back({engine::RefPtr<engine::Sprite>(sprite), rect});
  world->addChild(sprite);
}
