/*
 * Checks the scrolling background against hand-written tables of what its strips hold and worked
 * positions of where they go. The fixture fills the shared frame cache with five tiny frames
 * before a layer is built, and the helpers read a strip back from its children by the frame each
 * sprite shows. The tests then drive the layer by messages, by the score and step request in
 * RuntimeParam, and by running frames, or call bgMove directly. Score, step request and the
 * profile's colour index are shared state, so a layer left on stage reacts to later changes too.
 */
#include "game/bgLayer.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "game/MyGradient.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "tests/support/GameFixture.hpp"

namespace {

using Cell = std::pair<int, int>;  // (row, column)

class BgLayerTest : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The background's frames, as the main scene's sheets would have put them in the cache.
    // Each frame its own rectangle of one texture, so a sprite tells which frame it shows.
    const std::vector<unsigned char> pixels(20 * 4 * 4, 255);
    // Twenty by four pixels at four bytes each fill the 320-byte buffer. Frame i starts at x = 4i,
    // so bg/3.png (i = 2) covers x 8 to 12.
    engine::Texture2D* texture = keep(engine::Texture2D::createWithData(pixels.data(), 20, 4));
    const char* names[] = {"bg/1.png", "bg/2.png", "bg/3.png", "bg/4.png", "bg/5.png"};
    for (int i = 0; i < 5; ++i) {
      engine::SpriteFrame* frame =
          engine::SpriteFrame::createWithTexture(texture, engine::Rect(static_cast<float>(4 * i), 0, 4, 4));
      engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, names[i]);
    }
  }
  // The frame cache and the skeleton data are shared between tests, so both are emptied here,
  // before the base class takes its own state down.
  void TearDown() override {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::SkeletonAnimation::purgeDataCache();
    GameFixture::TearDown();
  }

  // Each call adds one more layer to the same scene, so a test can have two side by side, as the
  // scrolling test does. The check is an EXPECT because gtest's ASSERT macros need a function that
  // returns void.
  bgLayer* onStage() {
    bgLayer* layer = bgLayer::create();
    EXPECT_NE(layer, nullptr);
    scene->addChild(layer);
    return layer;
  }

  // False for a node that is no sprite, such as a skeleton, so callers can try any child against
  // each frame name in turn.
  static bool shows(engine::Node* node, const char* frameName) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite != nullptr &&
           sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
  }

  // What a strip holds after its dots: "static", "ring" (three sprites) or the skeleton's
  // animation, each with its position.
  struct Ornament {
    std::string what;
    float x, y;
    bool operator==(const Ornament& o) const { return what == o.what && x == o.x && y == o.y; }
  };
  // Reads the children in order and skips the dots, so the result keeps the drawing order of the
  // rest and compares directly with a table row. A ring is reported once, at the position of its
  // first sprite.
  static std::vector<Ornament> ornaments(engine::Node* strip) {
    std::vector<Ornament> out;
    const auto& children = strip->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
      engine::Node* child = children[i];
      const float x = child->getPositionX(), y = child->getPositionY();
      if (shows(child, "bg/1.png")) continue;
      if (shows(child, "bg/2.png")) {
        out.push_back({"static", x, y});
      } else if (shows(child, "bg/3.png")) {
        // The size check comes first, so that a ring cut short at the end of the list fails the
        // expectation instead of indexing past it.
        EXPECT_TRUE(i + 2 < children.size() && shows(children[i + 1], "bg/4.png") &&
                    shows(children[i + 2], "bg/5.png"));
        out.push_back({"ring", x, y});
        // With the loop's own step this passes all three sprites of the ring; otherwise bg/4.png
        // and bg/5.png would be reported as "?".
        i += 2;
      } else if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(child)) {
        out.push_back({skeleton->getCurrentAnimationName(), x, y});
      } else {
        // An unexpected child gets an entry of its own, so the comparison with the table fails
        // instead of passing over it.
        out.push_back({"?", x, y});
      }
    }
    return out;
  }
};

// Turns the dots' positions back into grid cells and tells through dotsFirst whether all of them
// come before the other children. It repeats the frame test of shows(), which is protected in the
// fixture and out of reach for a free function.
std::set<Cell> dotCells(engine::Node* strip, bool* dotsFirst) {
  std::set<Cell> cells;
  bool seenOther = false;
  *dotsFirst = true;
  for (engine::Node* child : strip->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    const bool dot =
        sprite != nullptr &&
        sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bg/1.png"));
    if (!dot) {
      seenOther = true;
      continue;
    }
    if (seenOther) *dotsFirst = false;
    // The cast truncates, so an x of 640 would give column 3 just as 636 does. The two
    // expectations below multiply back (84 + 184 × 3 = 636) and so catch a dot that is off the
    // grid.
    const int column = static_cast<int>((child->getPositionX() - 84) / 184);
    const int row = static_cast<int>((child->getPositionY() - 134) / 184);
    EXPECT_EQ(child->getPositionX(), 84 + 184 * column);
    EXPECT_EQ(child->getPositionY(), 134 + 184 * row);
    // Two dots on one cell leave a single entry, so the size of the set counts occupied cells, not
    // sprites.
    cells.insert({row, column});
  }
  return cells;
}

// Starts from ten full rows and takes out the listed columns; a row that is not named stays full.
// With 8 columns that is 80 cells, and strip A's list removes 8 of them, which leaves 72.
std::set<Cell> fullGridWithout(int columns, const std::vector<std::pair<int, std::vector<int>>>& empty) {
  std::set<Cell> cells;
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < columns; ++column) cells.insert({row, column});
  for (const auto& [row, cols] : empty)
    for (int column : cols) cells.erase({row, column});
  return cells;
}

TEST_F(BgLayerTest, TheThreeStripsHoldTheirDotGridsAndOrnamentsSideBySide) {
  bgLayer* layer = onStage();
  ASSERT_TRUE(layer->stripA && layer->stripB && layer->stripC && layer->container);
  ASSERT_EQ(layer->getChildrenCount(), 2u);
  EXPECT_EQ(layer->getChildren()[0], layer->gradient);
  EXPECT_EQ(layer->getChildren()[1], layer->container);
  EXPECT_EQ(layer->container->getContentSize(), engine::Size(1440, 1920));

  struct StripCase {
    engine::Node* strip;
    float x;
    engine::Size size;
    std::set<Cell> dots;
    // Written out beside the cell list as a second, independent count: a slip in the list of gaps
    // shows up as a mismatch with this number.
    std::size_t dotCount;
    std::vector<Ornament> ornaments;
  };
  // The gaps in the grids make room for the ornaments. Strip A's static at (820, 502) stands on
  // cell (2, 4), and its first ring at (544, 778) lies at column 2.5, row 3.5, amid the four empty
  // cells of rows 3 and 4. The second ring, at x 1464, is centred 24 units beyond the strip's
  // right edge, over strip B, which is why B lacks column 0 in rows 5 and 6. Moving an ornament
  // therefore means changing the gaps too, sometimes in the neighbouring strip.
  const StripCase strips[] = {
      {layer->stripA,
       0,
       {1440, 1920},
       fullGridWithout(8, {{2, {4, 7}}, {3, {2, 3}}, {4, {2, 3}}, {5, {7}}, {6, {7}}}),
       72,
       {{"static", 820, 502}, {"e", 1372, 502}, {"ring", 544, 778}, {"ring", 1464, 1146}}},
      {layer->stripB,
       1440,
       {1440, 1920},
       fullGridWithout(8, {{2, {5, 6}},
                           {3, {3, 5, 6}},
                           {5, {0, 4, 7}},
                           {6, {0, 7}},
                           {7, {3, 4, 5, 6, 7}},
                           {8, {4, 5, 6, 7}},
                           {9, {4, 5, 6, 7}}}),
       57,
       {{"static", 636, 686},
        {"static", 636, 1422},
        {"e", 820, 1054},
        {"ring", 1096, 594},
        {"animation", 1146, 1790}}},
      {layer->stripC,
       2880,
       {720, 1920},
       fullGridWithout(4, {{0, {0}},
                           {1, {0, 2}},
                           {2, {0}},
                           {3, {0}},
                           {5, {0}},
                           {6, {0, 1, 2}},
                           {7, {0, 1, 2}},
                           {8, {0}},
                           {9, {0}}}),
       26,
       {{"static", 452, 318}, {"w3", 84, 410}, {"ring", 360, 1330}}},
  };
  for (const StripCase& c : strips) {
    // The strip's starting x serves as its label in a failure message.
    SCOPED_TRACE(c.x);
    EXPECT_EQ(c.strip->getParent(), layer->container);
    EXPECT_EQ(c.strip->getPosition(), engine::Vec2(c.x, 0));
    EXPECT_EQ(c.strip->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(c.strip->getContentSize(), c.size);
    bool dotsFirst = false;
    const std::set<Cell> dots = dotCells(c.strip, &dotsFirst);
    // Children of equal order draw in the sequence they were added, so dots that come first lie
    // beneath the ornaments.
    EXPECT_TRUE(dotsFirst);
    EXPECT_EQ(dots.size(), c.dotCount);
    EXPECT_EQ(dots, c.dots);
    EXPECT_EQ(ornaments(c.strip), c.ornaments);
  }

  // Opacities and scales of the skeletons: "e" 25, "worm2" 50, "worm3" 25 at 0.6.
  for (engine::Node* strip : {layer->stripA, layer->stripB, layer->stripC}) {
    for (engine::Node* child : strip->getChildren()) {
      auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(child);
      if (skeleton == nullptr) continue;
      const std::string& name = skeleton->getCurrentAnimationName();
      EXPECT_EQ(skeleton->getOpacity(), name == "animation" ? 50 : 25) << name;
      EXPECT_EQ(skeleton->getScale(), name == "w3" ? 0.6f : 1.0f) << name;
      EXPECT_TRUE(skeleton->isCurrentAnimationLooping());
    }
  }
}

TEST_F(BgLayerTest, DotsAndRingsTurnForeverWhetherOrNotTheStripsMove) {
  bgLayer* layer = onStage();
  runFrames(91);  // the first frame starts the turns; 90 more are 1.5 s
  const auto& a = layer->stripA->getChildren();
  EXPECT_NEAR(a[0]->getRotation(), 90, 0.01);  // a dot: 180 degrees every 3 s
  // Strip A ends with two rings of three sprites each, so the first ring starts six from the end.
  // A new ornament after them would shift this index.
  const std::size_t ring = a.size() - 6;       // the first ring: its three sprites
  EXPECT_NEAR(a[ring]->getRotation(), 90, 0.01);
  EXPECT_NEAR(a[ring + 1]->getRotation(), -45, 0.01);
  EXPECT_NEAR(a[ring + 2]->getRotation(), 45, 0.01);
  // No move message was sent, so the strip still stands at its start while its sprites have
  // turned.
  EXPECT_EQ(layer->stripA->getPositionX(), 0);
}

// With neither frames nor skeleton files to be found, create() must still succeed, with empty
// strips and a log line naming the picture. Scrolling works on the strips themselves and so goes
// on without children.
TEST_F(BgLayerTest, ABackgroundMissingItsPicturesStillSetsUp) {
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_SCREEN_FIXTURES "/nothing-here");
  bgLayer* layer = onStage();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->stripA->getChildrenCount(), 0u);
  EXPECT_TRUE(logged("bg/1.png"));
  layer->msgBgMoveToTrue(nullptr);
  runFrames(2);
  // Two frames at 2.5 units each.
  EXPECT_EQ(layer->stripA->getPositionX(), -5);
}

// Follows the strips through a stop and a start, then sets positions by hand to reach each wrap
// without running hundreds of frames. The positions are multiples of 0.5, which floats hold
// exactly, so exact comparison is sound.
TEST_F(BgLayerTest, TheStripsScrollOnlyBetweenTheTwoMessagesAndWrapInTheirCycle) {
  bgLayer* layer = onStage();
  auto* centre = engine::NotificationCenter::getInstance();
  runFrames(3);
  EXPECT_EQ(layer->stripA->getPositionX(), 0);
  centre->postNotification(MSG_BG_MOVE_TRUE);
  runFrames(4);
  // Four frames at 2.5 units. All three strips shift by the same 10, so they stay edge to edge.
  EXPECT_EQ(layer->stripA->getPositionX(), -10);
  EXPECT_EQ(layer->stripB->getPositionX(), 1430);
  EXPECT_EQ(layer->stripC->getPositionX(), 2870);
  EXPECT_EQ(layer->stripA->getPositionY(), 0);
  centre->postNotification(MSG_BG_MOVE_FALSE);
  runFrames(4);
  EXPECT_EQ(layer->stripA->getPositionX(), -10);

  // A wraps once strictly left of −1.5 × 1440, to just after C; B then goes after A's new place.
  layer->stripA->setPositionX(-2160);
  layer->stripC->setPositionX(100);
  layer->bgMove();
  // At exactly −2160 the strip does not wrap yet: it takes one more step, and the next call finds
  // it past the limit.
  EXPECT_EQ(layer->stripA->getPositionX(), -2162.5f);
  layer->bgMove();  // C stands at 97.5 now: A goes to 97.5 + 720, then moves
  EXPECT_EQ(layer->stripA->getPositionX(), 97.5f + 720 - 2.5f);
  // One unit past B's limit of −2160, which is the same as A's because both are 1440 wide.
  layer->stripB->setPositionX(-2161);
  layer->bgMove();  // B goes after A (815), then both move
  EXPECT_EQ(layer->stripB->getPositionX(), 815 + 1440 - 2.5f);
  layer->stripC->setPositionX(-1081);  // C's limit is −1.5 × 720
  layer->bgMove();
  // C goes behind B before the move: 2252.5 + 1440 = 3692.5. Then both lose 2.5, so the distance
  // between them is still 1440 when it is read here.
  EXPECT_EQ(layer->stripC->getPositionX(), layer->stripB->getPositionX() + 1440);

  // From the start, the first wrap of A comes after 865 frames: x drops below −2160.
  bgLayer* fresh = onStage();
  // Called on this layer alone, not posted: the first layer is still on stage and listens to the
  // same message.
  fresh->msgBgMoveToTrue(nullptr);
  runFrames(865);
  // 864 frames bring A to exactly −2160, which is not past the limit, so the 865th still moves it
  // on to −2162.5. By then C has gone from 2880 to 717.5.
  EXPECT_EQ(fresh->stripA->getPositionX(), -2162.5f);
  runFrames(1);
  // A is put at 717.5 + 720 = 1437.5, then both move, which leaves A at 1435 and C at 715.
  EXPECT_EQ(fresh->stripA->getPositionX(), fresh->stripC->getPositionX() + 720);
}

TEST_F(BgLayerTest, TheBackdropShowsARandomPaletteColourKeptInTheProfile) {
  profile()->setIntegerForKey(ProfileKeys::colorId, 3);  // not read: overwritten at set-up
  std::set<int> seen;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    // A fixed seed for each pass makes the choice repeatable, so the test cannot fail by chance.
    // Forty seeds are enough to meet all four colours, which the count after the loop confirms.
    std::srand(seed);
    bgLayer* layer = bgLayer::create();
    ASSERT_NE(layer, nullptr);
    ASSERT_GE(layer->colorId, 0);
    ASSERT_LE(layer->colorId, 3);
    seen.insert(layer->colorId);
    EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::colorId), layer->colorId);
    // Start and end colour are equal, so the gradient is one flat colour at set-up.
    EXPECT_EQ(layer->gradient->getStartColor(), bgLayer::kBgColors[layer->colorId]);
    EXPECT_EQ(layer->gradient->getEndColor(), bgLayer::kBgColors[layer->colorId]);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(bgLayer::kBgColors[2], engine::Color3B(132, 0, 184));
}

TEST_F(BgLayerTest, TheBackdropCoversAWindowWiderThanTheStrips) {
  // 2000 × 960 pixels show 4000 × 1920 design units: the backdrop covers them all; the strips
  // keep their size.
  director()->setFrameSize(2000, 960);
  bgLayer* layer = onStage();
  // The height of 1920 sets the scale: 960 pixels stand for 1920 units, a factor of 2, so 2000
  // pixels make 4000 units.
  EXPECT_EQ(layer->gradient->getContentSize(), engine::Size(4000, 1920));
  EXPECT_EQ(layer->layerSize, engine::Size(1440, 1920));
  EXPECT_EQ(layer->stripB->getPositionX(), 1440);
  director()->setFrameSize(1080, 1920);
  // This window shows 1080 units across, less than a strip's width, and the backdrop keeps 1440:
  // it grows with a wide window but does not shrink below the layer's size.
  EXPECT_EQ(onStage()->gradient->getContentSize(), engine::Size(1440, 1920));
}

// A step needs two things: a score that is a multiple of ten other than 0, and a layer that is
// armed. A fresh layer is armed, a step disarms it, and a score off the multiples arms it again.
// So 10, 11 … 20 gives two steps, while 10, 0, 10 gives one, because 0 does not re-arm.
TEST_F(BgLayerTest, TheColourStepsAtEachNewMultipleOfTenAndOnRequest) {
  struct Case {
    const char* what;
    std::vector<int> scores;  // one a frame
    int steps;
  };
  const Case cases[] = {
      {"9 to 10 steps once", {9, 10}, 1},
      {"staying at 10 does not step again", {9, 10, 10, 10, 10}, 1},
      {"10 ... 20 steps once more", {10, 11, 12, 15, 19, 20, 20}, 2},
      {"a round at 0 never steps", {0, 0, 0}, 0},
      {"a jump over the multiple does not step", {8, 9, 11, 12}, 0},
      {"a new round's 0 re-arms nothing at 10", {10, 0, 10}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before the layer is made, so that the last score of the previous case does not reach
    // the new one.
    RuntimeParam::getInstance()->score = 0;
    bgLayer* layer = onStage();
    const int start = layer->colorId;
    for (int score : c.scores) {
      RuntimeParam::getInstance()->score = score;
      runFrames(1);
    }
    // The starting colour is random, so the expectation counts from it, modulo the four colours: a
    // start at 3 with two steps ends at 1.
    EXPECT_EQ(layer->colorId, (start + c.steps) % 4);
    EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::colorId), layer->colorId);
    // A layer left on stage would step at the next case's scores as well and write its own index
    // over the one in the profile.
    layer->removeFromParent();
  }
}

TEST_F(BgLayerTest, ARequestedStepAndAScoreStepInOneFrameAdvanceTwiceAndTheIndexWraps) {
  bgLayer* layer = onStage();
  // Set by hand to the last index in place of the random one, so that the next step has to wrap.
  layer->colorId = 3;
  RuntimeParam* param = RuntimeParam::getInstance();
  param->bgColorStep = true;
  runFrames(1);
  // The request is used up by the frame that serves it; if it stayed set, the colour would step
  // again every frame.
  EXPECT_FALSE(param->bgColorStep);
  EXPECT_EQ(layer->colorId, 0);  // 3 wraps to 0
  param->score = 10;
  param->bgColorStep = true;
  runFrames(1);
  // From 0, one step for the request and one for the score. Neither replaces the other.
  EXPECT_EQ(layer->colorId, 2);
  EXPECT_FALSE(layer->colorArmed);
  // The two transitions did not add up: the backdrop ends on the palette colour.
  runFrames(61);
  // Read after 61 frames, just over a second, when the change of colour has come to rest.
  EXPECT_EQ(layer->gradient->getStartColor(), bgLayer::kBgColors[2]);
  EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::colorId), 2);
}

TEST_F(BgLayerTest, ADestroyedBackgroundHearsNoMoreMessages) {
  bgLayer* layer = onStage();
  auto* centre = engine::NotificationCenter::getInstance();
  EXPECT_EQ(centre->getObserverCount(MSG_BG_MOVE_TRUE), 1u);
  layer->removeFromParent();
  runFrames(1);
  EXPECT_EQ(centre->getObserverCount(MSG_BG_MOVE_TRUE), 0u);
  EXPECT_EQ(centre->getObserverCount(MSG_BG_MOVE_FALSE), 0u);
  // Nothing is asserted after this: posting once the layer is gone must simply do no harm.
  centre->postNotification(MSG_BG_MOVE_TRUE);
}

}  // namespace
