/*
 * Checks a node that shows part of a sprite according to a percentage, either as a radial sweep
 * about a midpoint or as a bar growing from it. Most tests set type, midpoint and percentage, then
 * compare getVertices() with a fan written in unit square coordinates, which expectFan() scales to
 * the sprite and to its frame in the texture. Others draw into a recording renderer, where the fan
 * arrives as separate triangles with the colours of sprite and timer combined. The fixture's
 * sprite is shared by the timer, so changes to it show in what the timer draws.
 */
#include "engine/nodes/ProgressTimer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/sprite/Sprite.hpp"
#include "tests/engine/nodes/NodesTestSupport.hpp"

namespace engine {
namespace {

using test::RecordingRenderer;

// Points of the unit square; the timer maps them onto its sprite.
using Fan = std::vector<Vec2>;

class ProgressTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 40 × 20 frame at (20, 10) of a 100 × 50 texture.
    m_texture = test::solidTexture(100, 50);
    m_sprite = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(m_texture, Rect(20, 10, 40, 20)));
    // A fatal failure in SetUp() keeps the test body from running, so tests use both pointers
    // without checking them again.
    ASSERT_NE(m_sprite, nullptr);
    m_timer = ProgressTimer::create(m_sprite);
    ASSERT_NE(m_timer, nullptr);
  }
  void TearDown() override { m_pool.clear(); }

  // Checks positions (40 × 20 units) and texture coordinates (inside the frame) of the fan.
  void expectFan(const std::vector<Vertex2D>& vertices, const Fan& expected, const std::string& what) const {
    // Leaves this helper only, before the loop could index past a shorter fan; the calling test
    // goes on.
    ASSERT_EQ(vertices.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Vec2& f = expected[i];
      EXPECT_NEAR(vertices[i].position.x, f.x * 40, 1e-4) << what << " vertex " << i;
      EXPECT_NEAR(vertices[i].position.y, f.y * 20, 1e-4) << what << " vertex " << i;
      EXPECT_NEAR(vertices[i].texCoord.x, (20 + f.x * 40) / 100, 1e-5) << what << " vertex " << i;
      EXPECT_NEAR(vertices[i].texCoord.y, (10 + (1 - f.y) * 20) / 50, 1e-5) << what << " vertex " << i;
    }
  }

  static float fanArea(const std::vector<Vertex2D>& fan) {
    std::vector<Vertex2D> triangles;
    // Each triangle joins the first vertex to two neighbours, so n vertices give n − 2 triangles
    // and an empty fan gives none.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) triangles.insert(triangles.end(), {fan[0], fan[i], fan[i + 1]});
    return test::triangleArea(triangles);
  }

  AutoreleasePool m_pool;
  Texture2D* m_texture = nullptr;
  Sprite* m_sprite = nullptr;
  ProgressTimer* m_timer = nullptr;
};

TEST_F(ProgressTimerTest, StartsAsAnEmptyRadialTimerTheSizeOfItsSprite) {
  EXPECT_EQ(m_timer->getType(), ProgressTimer::Type::RADIAL);
  EXPECT_FALSE(m_timer->isReverseDirection());
  EXPECT_FLOAT_EQ(m_timer->getPercentage(), 0);
  EXPECT_EQ(m_timer->getMidpoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(m_timer->getBarChangeRate(), Vec2(1, 1));
  EXPECT_EQ(m_timer->getContentSize(), Size(40, 20));
  EXPECT_EQ(m_timer->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  EXPECT_EQ(m_timer->getSprite(), m_sprite);
  EXPECT_TRUE(m_timer->getVertices().empty());
  EXPECT_EQ(m_timer->getChildrenCount(), 0u);  // the sprite is held, not added
}

TEST_F(ProgressTimerTest, RadialSweepsFromTwelveOClock) {
  struct Case {
    float percentage;
    bool reverse;
    Fan fan;
  };
  const Vec2 c(0.5f, 0.5f), top(0.5f, 1);
  // A radial fan lists the midpoint, the start on the top edge, the corners passed and the end of
  // the sweep. At 25 % the sweep has turned 90° past the corner (1, 1) to (1, 0.5); at 100 % the
  // start is repeated to close the shape.
  const Case cases[] = {
      {0, false, {}},
      {25, false, {c, top, {1, 1}, {1, 0.5f}}},
      {25, true, {c, top, {0, 1}, {0, 0.5f}}},
      {50, false, {c, top, {1, 1}, {1, 0}, {0.5f, 0}}},
      {75, true, {c, top, {0, 1}, {0, 0}, {1, 0}, {1, 0.5f}}},
      {100, false, {c, top, {1, 1}, {1, 0}, {0, 0}, {0, 1}, top}},
      {100, true, {c, top, {0, 1}, {0, 0}, {1, 0}, {1, 1}, top}},
  };
  for (const Case& k : cases) {
    m_timer->setReverseDirection(k.reverse);
    m_timer->setPercentage(k.percentage);
    const std::string what = std::to_string(k.percentage) + (k.reverse ? "% reverse" : "%");
    const std::vector<Vertex2D> vertices = m_timer->getVertices();
    expectFan(vertices, k.fan, what);
    // Quarters of the sweep cover quarters of the picture.
    EXPECT_NEAR(fanArea(vertices), 800 * k.percentage / 100, 1e-2) << what;
  }
}

TEST_F(ProgressTimerTest, AnyPercentageEndsOnTheEdgeInTheSweepsDirection) {
  m_timer->setPercentage(12.5f / 2);  // 22.5°: on the top edge, right of twelve o'clock
  std::vector<Vertex2D> vertices = m_timer->getVertices();
  ASSERT_EQ(vertices.size(), 3u);
  EXPECT_NEAR(vertices[2].position.y, 20, 1e-4);
  // The angle is taken in the unit square and stretched afterwards: 0.5 + 0.5 × tan 22.5° ≈ 0.707,
  // times 40 is about 28.3. Measured in the sprite's own units, with a half height of 10, the
  // offset would be about 4.1 and not 8.3.
  EXPECT_NEAR(vertices[2].position.x, 20 + 20 * std::tan(3.14159265f / 8), 1e-3);

  m_timer->setPercentage(60);  // 216°: on the bottom edge, left of six o'clock
  vertices = m_timer->getVertices();
  // Corners lie at 45°, 135° and 225° from a central midpoint, so 216° passes two of them.
  // Midpoint, start, two corners and the end make five.
  ASSERT_EQ(vertices.size(), 5u);  // past the top-right and bottom-right corners
  EXPECT_NEAR(vertices.back().position.y, 0, 1e-4);
  EXPECT_LT(vertices.back().position.x, 20);
}

TEST_F(ProgressTimerTest, PercentagesAreClamped) {
  const struct {
    float given;
    float kept;
  } cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {150, 100}, {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 100}};
  for (const auto& k : cases) {
    m_timer->setPercentage(k.given);
    EXPECT_FLOAT_EQ(m_timer->getPercentage(), k.kept) << k.given;
  }
}

TEST_F(ProgressTimerTest, TheMidpointCentresTheSweep) {
  m_timer->setMidpoint(Vec2(0, 0));
  m_timer->setPercentage(25);  // a quarter turn about the lower-left corner covers everything
  // The sweep starts straight above the midpoint, at (0, 1), and a quarter turn ends along the
  // bottom edge at (1, 0).
  expectFan(m_timer->getVertices(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "corner midpoint");
  m_timer->setMidpoint(Vec2(-3, 7));
  // Each coordinate is clamped to 0..1 by itself: −3 becomes 0 and 7 becomes 1.
  EXPECT_EQ(m_timer->getMidpoint(), Vec2(0, 1));
}

TEST_F(ProgressTimerTest, BarsGrowFromTheirMidpoint) {
  m_timer->setType(ProgressTimer::Type::BAR);
  struct Case {
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    Fan fan;  // bottom left, bottom right, top right, top left
  };
  // An axis with rate 1 shrinks to the percentage, and one with rate 0 keeps its full extent. The
  // midpoint shares out the hidden part: at 25 % with midpoint 1, the hidden 0.75 lies wholly on
  // the left, so the bar spans 0.75 to 1. With both rates 1, 50 % halves each side and shows a
  // quarter of the picture.
  const Case cases[] = {
      {{0, 0.5f}, {1, 0}, 25, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
      {{1, 0.5f}, {1, 0}, 25, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
      {{0.5f, 0}, {0, 1}, 50, {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}},
      {{0.5f, 0.5f}, {1, 1}, 50, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}},
      {{0, 0.5f}, {1, 0}, 0, {}},
      {{0, 0.5f}, {0, 0}, 0, {}},  // nothing shown at 0 %, whatever the rate
      {{0, 0.5f}, {1, 0}, 100, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
  };
  for (const Case& k : cases) {
    m_timer->setMidpoint(k.midpoint);
    m_timer->setBarChangeRate(k.rate);
    m_timer->setPercentage(k.percentage);
    expectFan(m_timer->getVertices(), k.fan, "bar at " + std::to_string(k.percentage) + "%");
  }
}

TEST_F(ProgressTimerTest, DrawsAFanWithTheSpritesTextureColourAndOpacity) {
  RecordingRenderer renderer;
  m_timer->draw(renderer, AffineTransform::IDENTITY, 255);
  EXPECT_TRUE(renderer.calls.empty());  // 0 %

  m_timer->setPercentage(50);
  m_sprite->setColor(Color3B(255, 128, 0));
  m_sprite->setOpacity(128);
  m_sprite->setBlendFunc(BlendFunc::ADDITIVE);
  m_timer->setColor(Color3B(255, 255, 128));
  m_timer->setOpacity(255);
  AffineTransform world;
  world.tx = 7;
  m_timer->draw(renderer, world, 128);
  ASSERT_EQ(renderer.calls.size(), 1u);
  const RecordingRenderer::Call& call = renderer.calls[0];
  EXPECT_EQ(call.texture, m_texture);
  EXPECT_EQ(call.blend, BlendFunc::ADDITIVE);
  EXPECT_FLOAT_EQ(call.world.tx, 7);
  // Half a turn gives five fan vertices: midpoint, top, two corners and bottom.
  ASSERT_EQ(call.vertices.size(), 9u);  // three triangles about the midpoint
  EXPECT_FLOAT_EQ(test::triangleArea(call.vertices), 400);
  // Channels multiply as fractions of 255, so the sprite's (255, 128, 0) is unchanged by the
  // timer's (255, 255, 128). The alpha is 128 from the sprite, 255 from the timer and 128 passed
  // to draw(): 128 × 128 / 255 ≈ 64.
  for (const Vertex2D& v : call.vertices) EXPECT_EQ(v.color, Color4B(255, 128, 0, 64));
  for (std::size_t i = 0; i < call.vertices.size(); i += 3) EXPECT_EQ(call.vertices[i].position, Vec2(20, 10));

  // Transparent, or without a sprite: nothing.
  renderer.calls.clear();
  m_timer->setOpacity(0);
  m_timer->draw(renderer, AffineTransform::IDENTITY, 255);
  // Made opaque again so that the next draw can be empty only for want of a sprite; the percentage
  // is still 50.
  m_timer->setOpacity(255);
  m_timer->setSprite(nullptr);
  EXPECT_EQ(m_timer->getContentSize(), Size::ZERO);
  m_timer->draw(renderer, AffineTransform::IDENTITY, 255);
  EXPECT_TRUE(renderer.calls.empty());
  EXPECT_TRUE(m_timer->getVertices().empty());
}

TEST_F(ProgressTimerTest, FollowsTheSpritesFlipsAndHoldsItsSprite) {
  m_sprite->setFlippedX(true);
  m_timer->setPercentage(25);
  const std::vector<Vertex2D> vertices = m_timer->getVertices();
  ASSERT_EQ(vertices.size(), 4u);
  // The top-right quarter of the node shows the top-left quarter of the frame, mirrored.
  EXPECT_NEAR(vertices[2].position.x, 40, 1e-4);
  // Vertex 2 is the top right corner of the node. Unflipped it would sample the frame's right edge
  // at 60 / 100; mirrored it samples the left edge at 20 / 100, while the vertical coordinate
  // stays as it was.
  EXPECT_NEAR(vertices[2].texCoord.x, 20.0f / 100, 1e-5);
  EXPECT_NEAR(vertices[2].texCoord.y, 10.0f / 50, 1e-5);

  // This count already includes the reference of the fixture's timer, so a second timer must add
  // exactly one and give it back when its sprite is cleared.
  const unsigned held = m_sprite->getReferenceCount();
  ProgressTimer* other = ProgressTimer::create(nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->getSprite(), nullptr);
  other->setSprite(m_sprite);
  EXPECT_EQ(m_sprite->getReferenceCount(), held + 1);
  EXPECT_EQ(other->getContentSize(), Size(40, 20));
  other->setSprite(nullptr);
  EXPECT_EQ(m_sprite->getReferenceCount(), held);
}

}  // namespace
}  // namespace engine
