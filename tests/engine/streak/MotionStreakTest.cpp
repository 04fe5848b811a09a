/*
 * Moves motion streaks frame by frame and checks which points they keep, how those fade and what
 * triangles they hand to a renderer. The tests set a position and then call update, because it is
 * update that turns the current position into a point. Every update advances by a sixtieth of a
 * second, so point counts can be worked out by hand. The drawing test reads its results from a
 * recording renderer, which holds the geometry of the latest triangle call and a running count of
 * calls.
 */
#include "engine/streak/MotionStreak.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Texture2D.hpp"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RecordingRenderer : public Renderer {
 public:
  // Copies both arrays, so a test can read them after draw has returned, whatever the caller does
  // with its buffers. Each call replaces the geometry of the one before.
  void drawTriangles(const Vertex2D* v, std::size_t count, const int* indices, std::size_t indexCount,
                     Texture2D* texture, const AffineTransform& world, const BlendFunc&) override {
    vertices.assign(v, v + count);
    // The parameter hides the member of the same name, hence this->.
    this->indices.assign(indices, indices + indexCount);
    lastTexture = texture;
    lastWorld = world;
    ++calls;
  }
  void drawQuads(const Quad2D*, std::size_t, Texture2D*, const AffineTransform&, const BlendFunc&) override {}
  void pushClip(const Rect&, const AffineTransform&) override {}
  void popClip() override {}
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  Texture2D* lastTexture = nullptr;
  AffineTransform lastWorld;
  int calls = 0;
};

class MotionStreakTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the pool exists before the body starts and
  // goes after it ends. The tests release nothing themselves.
  AutoreleasePool m_pool;
};

TEST_F(MotionStreakTest, GrowsFromTheFirstPositionBySegmentsOfAtLeastTheMinimum) {
  // create also accepts a texture path, so the cast tells the compiler that this null is a texture
  // pointer.
  MotionStreak* streak = MotionStreak::create(2.5f, 15, 20, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
  ASSERT_NE(streak, nullptr);
  // 2.5 s at 60 points a second is 150, plus 2.
  EXPECT_EQ(streak->getMaxPoints(), 152u);
  streak->update(kFrame);
  EXPECT_TRUE(streak->getPoints().empty());  // no position given yet
  EXPECT_FALSE(streak->isStartingPositionInitialized());

  streak->setPosition(100, 100);
  streak->update(kFrame);
  ASSERT_EQ(streak->getPoints().size(), 1u);
  streak->setPosition(110, 100);  // 10 from the last point: too short
  streak->update(kFrame);
  EXPECT_EQ(streak->getPoints().size(), 1u);
  streak->setPosition(116, 100);
  streak->update(kFrame);
  ASSERT_EQ(streak->getPoints().size(), 2u);
  EXPECT_EQ(streak->getPoints()[1], Vec2(116, 100));
  // Close to the point before the last (within √2 × 15): not added either.
  streak->setPosition(110, 110);
  // (110, 110) is about 14.1 from the first point, under the bound of about 21.2, and about 11.7
  // from the last, under 15.
  streak->update(kFrame);
  EXPECT_EQ(streak->getPoints().size(), 2u);

  streak->reset();
  EXPECT_TRUE(streak->getPoints().empty());
  EXPECT_EQ(MotionStreak::create(0, 15, 20, Color3B::WHITE, static_cast<Texture2D*>(nullptr)), nullptr);
}

TEST_F(MotionStreakTest, PointsFadeOverTheFadeTimeAndNeverExceedTheMaximum) {
  MotionStreak* streak = MotionStreak::create(0.5f, 1, 10, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
  const std::size_t most = streak->getMaxPoints();  // 32
  for (int i = 0; i < 60; ++i) {
    // Steps of 10 against a minimum of 1: no frame is skipped for being too close, so only fading
    // and the maximum hold the count down.
    streak->setPosition(static_cast<float>(i * 10), 0);
    streak->update(kFrame);
    EXPECT_LE(streak->getPoints().size(), most);
  }
  // Each point lives half a second: the oldest kept is about 30 frames old.
  const auto& states = streak->getPointStates();
  ASSERT_FALSE(states.empty());
  // States run from oldest to newest. A frame costs 1/30 of a state here, so the tolerance is two
  // frames.
  EXPECT_NEAR(states.front(), 0.0f, 2.0f / 30);
  EXPECT_FLOAT_EQ(states.back(), 1.0f);
  for (std::size_t i = 1; i < states.size(); ++i) EXPECT_LT(states[i - 1], states[i]);

  // Standing still, nothing new comes and everything fades away but the head itself (one point
  // draws nothing).
  for (int i = 0; i < 31; ++i) streak->update(kFrame);
  // 31 frames is one more than the 30 a point lives, so rounding cannot leave an older point
  // behind. The head is at 59 × 10.
  ASSERT_EQ(streak->getPoints().size(), 1u);
  EXPECT_EQ(streak->getPoints()[0], Vec2(590, 0));
}

TEST_F(MotionStreakTest, AHugeOrInfiniteFadeTimeKeepsABoundedRibbon) {
  for (float fade : {1e12f, std::numeric_limits<float>::infinity()}) {
    MotionStreak* streak =
        MotionStreak::create(fade, 1, 10, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
    ASSERT_NE(streak, nullptr) << fade;
    // 1e12 s would ask for 6e13 points and infinity has no integer value, so the bound has to
    // apply before the count is converted.
    EXPECT_EQ(streak->getMaxPoints(), MotionStreak::MAX_POINTS) << fade;
    for (int i = 0; i < 100; ++i) {
      streak->setPosition(static_cast<float>(i * 10), 0);
      streak->update(kFrame);
    }
    EXPECT_EQ(streak->getPoints().size(), 100u) << fade;  // points that never fade stay
  }
  // Just below the bound the usual count holds.
  MotionStreak* longest = MotionStreak::create(static_cast<float>(MotionStreak::MAX_POINTS - 3) / 60.0f, 1,
                                               10, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
  ASSERT_NE(longest, nullptr);
  // MAX_POINTS - 3 frames plus 2 is one under the bound; the range leaves one either way for float
  // rounding.
  EXPECT_LE(longest->getMaxPoints(), MotionStreak::MAX_POINTS);
  EXPECT_GE(longest->getMaxPoints(), MotionStreak::MAX_POINTS - 2);
  // NaN fails every ordered comparison, so a check written as fade <= 0 would let it through.
  EXPECT_EQ(MotionStreak::create(std::numeric_limits<float>::quiet_NaN(), 1, 10, Color3B::WHITE,
                                 static_cast<Texture2D*>(nullptr)),
            nullptr);
}

TEST_F(MotionStreakTest, DrawsARibbonOfTheStrokeWidthInTheParentsSpace) {
  std::vector<unsigned char> pixels(4 * 4 * 4, 255);
  Texture2D* texture = Texture2D::createWithData(pixels.data(), 4, 4);
  MotionStreak* streak = MotionStreak::create(1, 5, 20, Color3B(255, 0, 0), texture);
  ASSERT_NE(streak, nullptr);
  EXPECT_EQ(streak->getTexture(), texture);
  RecordingRenderer renderer;
  for (float x : {0.0f, 50.0f, 100.0f}) {
    streak->setPosition(x, 30);
    streak->update(kFrame);
  }
  streak->setOpacity(128);
  const AffineTransform parentWorld{1, 0, 0, 1, 7, 0};
  // draw is given the node's own world transform, which includes the head's position, although the
  // points are already in the parent's space. The head's offset must be taken out again or it
  // would count twice.
  streak->draw(renderer, parentWorld.after(streak->getNodeToParentTransform()), 255);
  ASSERT_EQ(renderer.calls, 1);
  EXPECT_EQ(renderer.lastTexture, texture);
  EXPECT_NEAR(renderer.lastWorld.tx, 7, 1e-4);  // the parent's transform, not the head's
  ASSERT_EQ(renderer.vertices.size(), 6u);
  // Each point gives two vertices, and each of the two segments two triangles: 2 × 2 × 3 indices.
  EXPECT_EQ(renderer.indices.size(), 12u);
  // Moving right: 10 either side across, u 0 on the left of the direction.
  EXPECT_FLOAT_EQ(renderer.vertices[2].position.x, 50);
  EXPECT_FLOAT_EQ(renderer.vertices[2].position.y, 40);
  EXPECT_FLOAT_EQ(renderer.vertices[3].position.y, 20);
  EXPECT_FLOAT_EQ(renderer.vertices[2].texCoord.x, 0);
  EXPECT_FLOAT_EQ(renderer.vertices[3].texCoord.x, 1);
  EXPECT_FLOAT_EQ(renderer.vertices[0].texCoord.y, 0);
  // v is the point's index over the number of points, so the third of three gets 2/3, not 1.
  EXPECT_NEAR(renderer.vertices[4].texCoord.y, 2.0f / 3, 1e-5);
  // Colour of the node; older points fainter.
  EXPECT_EQ(renderer.vertices[4].color, Color4B(255, 0, 0, 128));
  EXPECT_LT(renderer.vertices[0].color.a, renderer.vertices[4].color.a);

  // One point is not a ribbon.
  MotionStreak* single = MotionStreak::create(1, 5, 20, Color3B::WHITE, "no/such/texture.png");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->getTexture(), nullptr);
  single->setPosition(0, 0);
  single->update(kFrame);
  single->draw(renderer, AffineTransform::IDENTITY, 255);
  // The same renderer is used, so this is still the ribbon's call. The missing texture file leaves
  // the texture null but does not make create fail.
  EXPECT_EQ(renderer.calls, 1);
}

}  // namespace
}  // namespace engine
