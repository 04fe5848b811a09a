/*
 * Drives a node that trails a band behind its own position, mostly without a running scene, so
 * time passes by explicit update() calls. A test sets a position and calls update(), which ages
 * the laid points, drops those that have reached the fade time and may lay a new one. The band is
 * then read as raw points, as the vertices and indices of buildGeometry(), or as the call that a
 * recording renderer keeps. Order matters: a position set after the last update() is not yet a
 * laid point, yet the band still reaches it. The last test lets the director call update()
 * instead.
 */
#include "engine/nodes/MotionStreak.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/engine/nodes/NodesTestSupport.hpp"

namespace engine {
namespace {

using test::RecordingRenderer;

class MotionStreakTest : public ::testing::Test {
 protected:
  // Runs after the test body has returned, so a sink that captured one of its local vectors by
  // reference would now point at a dead object. The sink is therefore replaced first, before the
  // cache and the pool let go of their objects and could log something.
  void TearDown() override {
    setLogSink({});
    TextureCache::getInstance()->removeAllTextures();
    m_pool.clear();
  }

  // A streak that keeps its points for a long time, so only the minimum segment matters.
  static MotionStreak* longLived(float minSeg, float stroke = 10) {
    // The cast picks the overload that takes a texture pointer rather than a file name. With a
    // fade time of 100 s, a handful of 1/60 s updates removes no point.
    return MotionStreak::create(100, minSeg, stroke, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
  }

  // Tests keep plain pointers and release nothing themselves; TearDown() clears this pool once the
  // body is done with them.
  AutoreleasePool m_pool;
  // Calls pile up here, so a test that draws more than once clears them before counting again.
  RecordingRenderer m_renderer;
};

TEST_F(MotionStreakTest, RefusesFadeTimesThatAreNotPositiveAndTexturesThatCannotBeHad) {
  std::vector<std::string> lines;
  setLogSink([&](LogPriority, const std::string&, const std::string& text) { lines.push_back(text); });
  // NaN and infinity stand for the values a plain "zero or less" check would let through:
  // comparisons with NaN are false, and infinity is greater than zero.
  const float bad[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (float fade : bad) {
    // Emptied for each value, so that the count of one below belongs to this value alone.
    lines.clear();
    EXPECT_EQ(MotionStreak::create(fade, 15, 20, Color3B::WHITE, static_cast<Texture2D*>(nullptr)), nullptr) << fade;
    ASSERT_EQ(lines.size(), 1u) << fade;
    EXPECT_NE(lines[0].find("fade time"), std::string::npos) << lines[0];
  }
  lines.clear();
  EXPECT_EQ(MotionStreak::create(2.5f, 15, 20, Color3B::WHITE, "ROLE/missing.png"), nullptr);
  // Unlike the fade time case, the number of messages is left open here; it is enough that one of
  // them names the file.
  bool named = false;
  for (const std::string& line : lines) named = named || line.find("ROLE/missing.png") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(MotionStreakTest, TakesItsSettingsAndATextureFromTheCacheByName) {
  Image* image = Image::create();
  // Four bytes for each of the 4 × 8 pixels, 128 in all.
  const std::vector<unsigned char> pixels(4 * 8 * 4, 255);
  ASSERT_TRUE(image->initWithRawData(pixels.data(), 4, 8));
  // Registering the image under this key lets create() find the texture by name, without a file of
  // that name on disk.
  Texture2D* texture = TextureCache::getInstance()->addImage(image, "ROLE/w0.png");
  ASSERT_NE(texture, nullptr);

  MotionStreak* streak = MotionStreak::create(2.5f, 15, 20, Color3B(10, 20, 30), "ROLE/w0.png");
  ASSERT_NE(streak, nullptr);
  EXPECT_EQ(streak->getTexture(), texture);
  EXPECT_FLOAT_EQ(streak->getFadeTime(), 2.5f);
  EXPECT_FLOAT_EQ(streak->getMinSeg(), 15);
  EXPECT_FLOAT_EQ(streak->getStroke(), 20);
  EXPECT_EQ(streak->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(streak->getPointCount(), 0u);

  // The streak holds its own reference: the texture outlives the cache's.
  const unsigned before = texture->getReferenceCount();
  // The cache still refers to the texture while the streak lets go of it, so its count can be read
  // in between.
  streak->setTexture(nullptr);
  EXPECT_EQ(texture->getReferenceCount(), before - 1);
  streak->setTexture(texture);
  EXPECT_EQ(texture->getReferenceCount(), before);
}

TEST_F(MotionStreakTest, LaysNothingDownBeforeItsFirstPosition) {
  MotionStreak* streak = longLived(0);
  // A node has a position from the start, but the streak waits for one to be set. Otherwise the
  // band would begin with a stretch from the default position to the first real one.
  for (int i = 0; i < 5; ++i) streak->update(1.0f / 60);
  EXPECT_EQ(streak->getPointCount(), 0u);
  streak->setPosition(3, 4);
  streak->update(1.0f / 60);
  ASSERT_EQ(streak->getPointCount(), 1u);
  EXPECT_EQ(streak->getPoints()[0].position, Vec2(3, 4));
}

TEST_F(MotionStreakTest, LaysPointsAtLeastTheMinimumSegmentApart) {
  struct Case {
    float step;    // distance moved before each update
    size_t count;  // points after the first update and 12 moves
  };
  // Distance is measured from the last laid point, not from the previous position, so short moves
  // add up. With step 5 a point is laid on every third move, at 15, 30, 45 and 60, which with the
  // first makes 5. Steps 10 and 14.9 need two moves each, giving 1 + 6 = 7. Step 15 meets the
  // minimum exactly and lays on each move. Step 40 gives 13 as well, since one update lays at most
  // one point and long gaps are not filled in.
  const Case cases[] = {{0, 1}, {5, 5}, {10, 7}, {14.9f, 7}, {15, 13}, {40, 13}};
  for (const Case& c : cases) {
    MotionStreak* streak = longLived(15);
    streak->setPosition(0, 0);
    streak->update(1.0f / 60);
    for (int i = 1; i <= 12; ++i) {
      streak->setPosition(c.step * static_cast<float>(i), 0);
      streak->update(1.0f / 60);
    }
    EXPECT_EQ(streak->getPointCount(), c.count) << "step " << c.step;
    const auto& points = streak->getPoints();
    for (size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i].position.distance(points[i - 1].position), 15.0f);
  }
}

TEST_F(MotionStreakTest, PointsFadeOutOverTheFadeTime) {
  // Steps of 0.25 s are exact in binary, so the ages add up without rounding and A reaches exactly
  // 1 s on the fifth update. The minimum segment is 0, yet standing still on B lays no second
  // point there.
  MotionStreak* streak = MotionStreak::create(1, 0, 10, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
  ASSERT_NE(streak, nullptr);
  streak->setPosition(0, 0);
  streak->update(0.25f);  // A laid at age 0
  streak->setPosition(50, 0);
  streak->update(0.25f);  // B laid; A is 0.25 s old
  streak->update(0.25f);
  streak->update(0.25f);  // A 0.75 s, B 0.5 s

  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  streak->buildGeometry(200, vertices, indices);
  // Two vertices for each of A and B. The head stands on B, so it adds no pair of its own.
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(vertices[0].color.a, 50);   // 200 × (1 − 0.75)
  EXPECT_EQ(vertices[1].color.a, 50);
  EXPECT_EQ(vertices[2].color.a, 100);  // 200 × (1 − 0.5)
  EXPECT_EQ(vertices[3].color.a, 100);

  streak->update(0.25f);  // A reaches the fade time and goes
  ASSERT_EQ(streak->getPointCount(), 1u);
  EXPECT_EQ(streak->getPoints()[0].position, Vec2(50, 0));
  // The vectors still hold the earlier band, so this also checks that buildGeometry() replaces
  // their contents. One point with the head on top of it has no length and gives no geometry.
  streak->buildGeometry(200, vertices, indices);
  EXPECT_TRUE(vertices.empty());
  EXPECT_TRUE(indices.empty());

  // A streak that stands still keeps only the point where it stands, laid again when it fades.
  streak->update(0.5f);
  // B was 0.75 s old and passes the fade time at 1.25 s. The same update that removes it lays a
  // new point at the same place, with age 0: ageing and removal come first, and a fresh point does
  // not age in the update that lays it.
  ASSERT_EQ(streak->getPointCount(), 1u);
  EXPECT_FLOAT_EQ(streak->getPoints()[0].age, 0);
  streak->update(0.5f);
  ASSERT_EQ(streak->getPointCount(), 1u);
  EXPECT_FLOAT_EQ(streak->getPoints()[0].age, 0.5f);
}

TEST_F(MotionStreakTest, TheBandIsTheStrokeWideAndRunsFromTheOldestPointToTheHead) {
  MotionStreak* streak = longLived(15, 20);
  for (float x : {0.0f, 30.0f, 60.0f}) {
    streak->setPosition(x, 100);
    streak->update(1.0f / 60);
  }
  streak->setPosition(70, 100);  // less than a segment on: not laid, but drawn
  EXPECT_EQ(streak->getPointCount(), 3u);

  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  streak->buildGeometry(255, vertices, indices);
  // Three laid points and the head make four cross-sections of two vertices, 8 in all. The three
  // stretches between them take two triangles each, so 3 × 2 × 3 = 18 indices.
  ASSERT_EQ(vertices.size(), 8u);
  ASSERT_EQ(indices.size(), 18u);
  const float xs[] = {0, 30, 60, 70};
  for (int i = 0; i < 4; ++i) {
    const Vertex2D& left = vertices[2 * i];
    const Vertex2D& right = vertices[2 * i + 1];
    EXPECT_FLOAT_EQ(left.position.x, xs[i]);
    EXPECT_FLOAT_EQ(left.position.y, 110);  // left of travel to the right is up
    EXPECT_FLOAT_EQ(right.position.x, xs[i]);
    EXPECT_FLOAT_EQ(right.position.y, 90);
    // The second coordinate runs from 0 at the oldest point to 1 at the head in equal steps per
    // cross-section, not by length: the last stretch is 10 long and the others 30, but each spans
    // a third.
    EXPECT_EQ(left.texCoord, Vec2(0, static_cast<float>(i) / 3));
    EXPECT_EQ(right.texCoord, Vec2(1, static_cast<float>(i) / 3));
    // The oldest point has aged 2/60 s of 100 s, which gives 255 × (1 − 0.00033) ≈ 254.9.
    // Expecting 255 means the alpha is rounded to the nearest value, not cut off.
    EXPECT_EQ(left.color, Color4B(255, 255, 255, 255));
  }
  std::vector<Vertex2D> triangles;
  for (int index : indices) triangles.push_back(vertices[index]);
  // The band is 70 long and 20 wide, so 1400; a missing or collapsed triangle would make the sum
  // fall short.
  EXPECT_FLOAT_EQ(test::triangleArea(triangles), 70 * 20);
}

TEST_F(MotionStreakTest, ACornerKeepsTheBandConnected) {
  MotionStreak* streak = longLived(0, 2);
  for (const Vec2& p : {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10)}) {
    streak->setPosition(p);
    streak->update(1.0f / 60);
  }
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  streak->buildGeometry(255, vertices, indices);
  ASSERT_EQ(vertices.size(), 6u);
  // At the corner the band turns along the diagonal, one unit out on each side.
  const float h = std::sqrt(0.5f);
  // Travel turns from (1, 0) to (0, 1), so the direction at the corner is their normalized sum and
  // its left side points along (−h, h), with h ≈ 0.707. Half the stroke of 2 is 1, which puts the
  // left vertex at about (9.293, 0.707) and the right one opposite.
  EXPECT_NEAR(vertices[2].position.x, 10 - h, 1e-5);
  EXPECT_NEAR(vertices[2].position.y, h, 1e-5);
  EXPECT_NEAR(vertices[3].position.x, 10 + h, 1e-5);
  EXPECT_NEAR(vertices[3].position.y, -h, 1e-5);

  // Turning right back does not fold the band to nothing.
  streak->setPosition(10, 0);
  streak->update(1.0f / 60);
  streak->buildGeometry(255, vertices, indices);
  // (10, 0) was laid before, but a new point is compared with the last one, so it counts as a
  // fourth. At (10, 10) the directions in and out cancel to zero, so their sum cannot give a side;
  // the width there must still be the full stroke.
  ASSERT_EQ(vertices.size(), 8u);
  EXPECT_FLOAT_EQ(vertices[4].position.distance(vertices[5].position), 2);
}

TEST_F(MotionStreakTest, DrawsInItsParentsSpaceWithItsColourAndOpacity) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  Texture2D* texture = test::solidTexture(2, 2);
  MotionStreak* streak = MotionStreak::create(100, 0, 10, Color3B(255, 0, 0), texture);
  ASSERT_NE(streak, nullptr);
  parent->addChild(streak);
  streak->setPosition(0, 0);
  streak->update(1.0f / 60);
  streak->setPosition(40, 0);
  // No update() follows the move to 40, so the band is one stretch from the laid point to the
  // head: two triangles, six recorded vertices.
  streak->setOpacity(128);

  parent->visit(m_renderer, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(m_renderer.calls.size(), 1u);
  const RecordingRenderer::Call& call = m_renderer.calls[0];
  EXPECT_EQ(call.texture, texture);
  EXPECT_EQ(call.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  ASSERT_EQ(call.vertices.size(), 6u);
  // The band's head is where the streak is in its parent, whatever the streak's own translation.
  Vec2 maxWorld(-1e9f, -1e9f);
  for (const Vertex2D& v : call.vertices) {
    const Vec2 w = call.world.apply(v.position);
    maxWorld = Vec2(std::max(maxWorld.x, w.x), std::max(maxWorld.y, w.y));
    EXPECT_EQ(v.color, Color4B(255, 0, 0, 128));
  }
  // The points are stored in the parent's space, so only the parent's transform applies: 100 + 2 ×
  // 40 = 180. Applying the streak's own translation too would count the 40 twice and give 260.
  // Upwards, half the stroke of 10 is scaled by 2, giving 60.
  EXPECT_NEAR(maxWorld.x, 100 + 2 * 40, 1e-4);
  EXPECT_NEAR(maxWorld.y, 50 + 2 * 5, 1e-4);

  // A parent that cascades its opacity fades the band too; transparent or zero-scaled draws nothing.
  m_renderer.calls.clear();
  parent->setCascadeOpacityEnabled(true);
  parent->setOpacity(128);
  parent->visit(m_renderer, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(m_renderer.calls.size(), 1u);
  // 128 × 128 / 255 ≈ 64.25, kept as 64.
  EXPECT_EQ(m_renderer.calls[0].vertices[0].color.a, 64);
  m_renderer.calls.clear();
  streak->setOpacity(0);
  parent->visit(m_renderer, AffineTransform::IDENTITY, 255);
  // Opacity goes back to full so that the second visit can come out empty only because of the zero
  // scale.
  streak->setOpacity(255);
  streak->setScale(0);
  parent->visit(m_renderer, AffineTransform::IDENTITY, 255);
  EXPECT_TRUE(m_renderer.calls.empty());
}

TEST_F(MotionStreakTest, ResetForgetsThePath) {
  MotionStreak* streak = longLived(0);
  for (float x : {0.0f, 10.0f, 20.0f}) {
    streak->setPosition(x, 0);
    streak->update(1.0f / 60);
  }
  EXPECT_EQ(streak->getPointCount(), 3u);
  streak->reset();
  EXPECT_EQ(streak->getPointCount(), 0u);
  streak->draw(m_renderer, AffineTransform::IDENTITY, 255);
  EXPECT_TRUE(m_renderer.calls.empty());
  // Only the laid points are forgotten. The position set before reset() still counts, so the next
  // update starts a new path from (20, 0) without another setPosition().
  streak->update(1.0f / 60);
  ASSERT_EQ(streak->getPointCount(), 1u);
  EXPECT_EQ(streak->getPoints()[0].position, Vec2(20, 0));
}

// In a running scene the streak updates itself every frame, hidden or not.
TEST_F(MotionStreakTest, FollowsAMovingNodeFrameByFrameInARunningScene) {
  Director* director = Director::getInstance();
  director->reset();
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  // Each frame moves 10, more than the minimum segment of 5, so each frame lays a point. A point
  // 30 frames old has aged 0.5 s and stays, while at 31 frames it has aged about 0.517 s and goes;
  // ages 0 to 30 make the 31 points expected below. Keeping 0.51 away from a multiple of 1/60
  // stops rounding in the summed ages from shifting the count.
  MotionStreak* streak = MotionStreak::create(0.51f, 5, 10, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
  ASSERT_NE(streak, nullptr);
  scene->addChild(streak);
  streak->setVisible(false);
  float x = 0;
  streak->setPosition(x, 0);
  // The callback captures x and streak by reference, so it must not run after this function
  // returns; it is unscheduled below.
  scene->schedule([&](float) { streak->setPosition(x += 10, 0); }, 0, "move");

  auto pointsAfter = [&](int frames) {
    for (int i = 0; i < frames; ++i) director->mainLoop();
    return streak->getPointCount();
  };
  // Points live 0.51 s: at most 31 frames' worth of points at 60 frames a second.
  const std::size_t early = pointsAfter(10);
  // The range leaves open whether the move or the streak's update runs first in a frame, and what
  // the first frame does.
  EXPECT_GE(early, 9u);
  EXPECT_LE(early, 11u);
  EXPECT_EQ(pointsAfter(50), 31u);
  EXPECT_EQ(pointsAfter(50), 31u);
  // Standing still, the old points fade away.
  scene->unschedule("move");
  // 40 frames are about 0.67 s, longer than the fade time, so the points of the path are gone and
  // just the one at the resting place remains.
  EXPECT_EQ(pointsAfter(40), 1u);
  director->reset();
}

}  // namespace
}  // namespace engine
