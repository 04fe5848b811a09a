// The course generator: the first batch of a seeded layer, and what holds for every batch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sprite/Sprite.hpp"
#include "tests/support/GameLayerFixture.hpp"

namespace game::test {
namespace {

using GameLayerCourse = GameLayerTest;

// A game layer that notes every obstacle it places, with the generator's values at that moment.
class RecordingLayer : public gameLayer {
 public:
  struct Placement {
    int kind;
    float cursorX, gapY, gapHeight, barLength;
  };

  static RecordingLayer* create() { return engine::createObject<RecordingLayer>(); }

  void drawRectById(int kind) override {
    placements.push_back({kind, cursorX, gapY, gapHeight, barLength});
    if (placeSprites) gameLayer::drawRectById(kind);
  }

  std::vector<Placement> placements;
  bool placeSprites = true;
};

// The first batch of a layer created at the fixed time kSeed, with the first touch 12 frames
// after the layer started (the hero at x 370): three wall pairs, then a zigzag of ten pieces.
TEST_F(GameLayerCourse, ASeededLayerLaysOutTheSameFirstBatch) {
  const engine::Rect expected[] = {
      {1450.00, 1219.50, 30.00, 700.50}, {1450.00, 0.00, 30.00, 1050.50},   {1975.95, 1223.50, 30.00, 696.50},
      {1975.95, 0.00, 30.00, 1046.50},   {2490.10, 1063.50, 30.00, 856.50}, {2490.10, 0.00, 30.00, 836.50},
      {3028.85, 1031.60, 206.58, 30.00}, {3205.43, 0.00, 30.00, 1031.60},   {3623.18, 1031.60, 206.58, 30.00},
      {3799.76, 1031.60, 30.00, 888.40}, {4217.51, 1031.60, 206.58, 30.00}, {4394.09, 0.00, 30.00, 1031.60},
      {4811.84, 1031.60, 30.00, 888.40}, {4811.84, 1031.60, 206.58, 30.00}, {5406.17, 1031.60, 206.58, 30.00},
      {5582.75, 0.00, 30.00, 1031.60},   {6000.51, 1031.60, 30.00, 888.40}, {6000.51, 1031.60, 206.58, 30.00},
      {6594.84, 1031.60, 206.58, 30.00}, {6771.42, 0.00, 30.00, 1031.60},   {7189.17, 1031.60, 30.00, 888.40},
      {7189.17, 1031.60, 206.58, 30.00}, {7783.50, 0.00, 30.00, 1031.60},   {7783.50, 1031.60, 206.58, 30.00},
      {8377.83, 1031.60, 206.58, 30.00}, {8554.41, 1031.60, 30.00, 888.40},
  };
  const float expectedGates[] = {1450.00f, 1975.95f, 2490.10f, 3235.43f, 3829.76f, 4424.09f, 5018.42f,
                                 5612.75f, 6207.08f, 6801.41f, 7395.74f, 7990.07f, 8584.40f};
  gameLayer* layer = addGameLayer();
  frames(12);
  startRound();
  ASSERT_EQ(layer->obstacles.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("obstacle " + std::to_string(i));
    const engine::Rect& rect = layer->obstacles[i].rect;
    EXPECT_NEAR(rect.origin.x, expected[i].origin.x, 0.01);
    EXPECT_NEAR(rect.origin.y, expected[i].origin.y, 0.01);
    EXPECT_NEAR(rect.size.width, expected[i].size.width, 0.01);
    EXPECT_NEAR(rect.size.height, expected[i].size.height, 0.01);
    // The sprite covers its rectangle: lower-left anchor, scaled to the size.
    const engine::Sprite* sprite = layer->obstacles[i].sprite;
    EXPECT_EQ(sprite->getParent(), layer->world);
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(sprite->getPosition(), rect.origin);
    EXPECT_NEAR(sprite->getBoundingBox().size.width, rect.size.width, 1e-3);
    EXPECT_NEAR(sprite->getBoundingBox().size.height, rect.size.height, 1e-3);
  }
  ASSERT_EQ(layer->gateXs.size(), std::size(expectedGates));
  for (std::size_t i = 0; i < std::size(expectedGates); ++i) {
    EXPECT_NEAR(layer->gateXs[i], expectedGates[i], 0.01) << "gate " << i;
  }
  EXPECT_EQ(layer->nextBatchX, layer->gateXs.front());
}

// Every placement of 10 000 batches, 100 batches from each of 100 seeds.
TEST_F(GameLayerCourse, EveryBatchKeepsItsGapsInTheFieldAndOneGatePerPairAndPiece) {
  ASSERT_NE(runScene(), nullptr);
  RecordingLayer* layer = RecordingLayer::create();
  ASSERT_NE(layer, nullptr);
  m_scene->addChild(layer);
  layer->placeSprites = false;
  int zigzags = 0, steps = 0;
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::srand(seed);
    layer->cursorX = layer->gapY = layer->gapHeight = layer->barLength = layer->prevGapY = 0;
    layer->gateXs.clear();
    for (int batch = 0; batch < 100; ++batch) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " batch " + std::to_string(batch));
      layer->placements.clear();
      const std::size_t gatesBefore = layer->gateXs.size();
      layer->drawRandLine();
      const auto& placed = layer->placements;
      for (const RecordingLayer::Placement& p : placed) {
        ASSERT_GE(p.gapY, 400.0f);
        ASSERT_LE(p.gapY, 1135.0f);
      }
      // The wall pairs: a ceiling and a floor wall at one x, the gate there.
      std::size_t i = 0;
      std::vector<float> gates;
      while (i + 1 < placed.size() && placed[i].kind == gameLayer::CeilingWall &&
             placed[i + 1].kind == gameLayer::FloorWall) {
        ASSERT_EQ(placed[i].cursorX, placed[i + 1].cursorX);
        ASSERT_EQ(placed[i].gapY, placed[i + 1].gapY);
        gates.push_back(placed[i].cursorX);
        i += 2;
      }
      const std::size_t pairs = gates.size();
      ASSERT_GE(pairs, 3u);
      ASSERT_LE(pairs, 5u);
      ASSERT_EQ(layer->nextBatchX, gates.front());
      // The pieces: a bar and a wall on one side, the gate at the bar's right end.
      std::vector<float> pieceGaps;
      for (; i < placed.size(); i += 2) {
        ASSERT_LT(i + 1, placed.size());
        const int a = placed[i].kind, b = placed[i + 1].kind;
        const bool ceiling = (a == gameLayer::CeilingBar && b == gameLayer::CeilingWall) ||
                             (a == gameLayer::CeilingWall && b == gameLayer::CeilingBar);
        const bool floor = (a == gameLayer::FloorBar && b == gameLayer::FloorWall) ||
                           (a == gameLayer::FloorWall && b == gameLayer::FloorBar);
        ASSERT_TRUE(ceiling || floor) << a << " " << b;
        ASSERT_EQ(placed[i].gapY, placed[i + 1].gapY);
        if (a == gameLayer::CeilingBar || a == gameLayer::FloorBar) {
          // The wall stands at the bar's right end.
          ASSERT_FLOAT_EQ(placed[i + 1].cursorX, placed[i].cursorX + placed[i].barLength - 30);
        } else {
          ASSERT_EQ(placed[i + 1].cursorX, placed[i].cursorX);
        }
        gates.push_back(placed[i].cursorX + placed[i].barLength);
        pieceGaps.push_back(placed[i].gapY);
      }
      const std::size_t pieces = pieceGaps.size();
      ASSERT_TRUE(pieces == 4 || pieces == 6 || pieces == 10) << pieces;
      ASSERT_GE(placed.size(), 14u);
      ASSERT_LE(placed.size(), 30u);
      ASSERT_EQ(layer->gateXs.size() - gatesBefore, pairs + pieces);
      for (std::size_t g = 0; g < gates.size(); ++g) ASSERT_EQ(layer->gateXs[gatesBefore + g], gates[g]);
      if (pieces == 10) {
        // A zigzag: from the second piece on, the gaps alternate between two heights (the first
        // may lie further from the second when the second was clamped).
        ++zigzags;
        for (std::size_t p = 3; p < pieces; ++p) ASSERT_EQ(pieceGaps[p], pieceGaps[p - 2]) << p;
      } else {
        ++steps;
      }
    }
  }
  // Both kinds of pattern came up often (zigzags a fifth of the time).
  EXPECT_GT(zigzags, 1500);
  EXPECT_GT(steps, 6000);
}

}  // namespace
}  // namespace game::test
