/*
 * Checks the outline that a progress display computes for a percentage, and the triangles it draws
 * from it. Outlines are compared in unit coordinates, where 0 to 1 spans the sprite; a table of
 * cases supplies settings and expected points. Drawing goes to a renderer that only records its
 * arguments, so vertices, indices and colours can be examined without a screen.
 */
#include "engine/progress/ProgressTimer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/sprite/Sprite.hpp"

namespace engine {
namespace {

// Copies the vertices and indices, so the test can look at them after draw has returned. Only
// triangle calls are recorded.
class RecordingRenderer : public Renderer {
 public:
  void drawTriangles(const Vertex2D* v, std::size_t count, const int* indices, std::size_t indexCount,
                     Texture2D* texture, const AffineTransform&, const BlendFunc&) override {
    vertices.assign(v, v + count);
    // The parameter hides the member of the same name, hence the explicit this.
    this->indices.assign(indices, indices + indexCount);
    lastTexture = texture;
    ++calls;
  }
  void drawQuads(const Quad2D*, std::size_t, Texture2D*, const AffineTransform&, const BlendFunc&) override {}
  void pushClip(const Rect&, const AffineTransform&) override {}
  void popClip() override {}
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  Texture2D* lastTexture = nullptr;
  int calls = 0;
};

// The sides differ, so mixing up width and height would give wrong positions.
Sprite* ringSprite() {
  std::vector<unsigned char> pixels(40 * 20 * 4, 255);
  return Sprite::createWithTexture(Texture2D::createWithData(pixels.data(), 40, 20));
}

struct ShapeCase {
  const char* name;
  ProgressTimer::Type type;
  bool reverse;
  float percentage;
  Vec2 midpoint;
  std::vector<Vec2> shape;
};

class ProgressShapeTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  AutoreleasePool m_pool;
};

TEST_P(ProgressShapeTest, OutlineOfWhatIsShown) {
  const ShapeCase& c = GetParam();
  ProgressTimer* timer = ProgressTimer::create(ringSprite());
  ASSERT_NE(timer, nullptr);
  timer->setType(c.type);
  timer->setReverseDirection(c.reverse);
  timer->setMidpoint(c.midpoint);
  // A change rate of (1, 0) lets only the width follow the percentage; the height stays full.
  if (c.type == ProgressTimer::Type::BAR) timer->setBarChangeRate(Vec2(1, 0));
  timer->setPercentage(c.percentage);
  const std::vector<Vec2> shape = timer->getShape();
  ASSERT_EQ(shape.size(), c.shape.size());
  for (std::size_t i = 0; i < shape.size(); ++i) {
    EXPECT_NEAR(shape[i].x, c.shape[i].x, 1e-4) << i;
    EXPECT_NEAR(shape[i].y, c.shape[i].y, 1e-4) << i;
  }
}

const Vec2 kMid(0.5f, 0.5f);
// Radial outlines start with the midpoint and the top centre, then list the corners passed and the
// point where the sweep ends. 12.5 percent is 45 degrees and ends exactly on a corner, which
// appears once; 25 percent ends at (1, 0.5). 100 percent closes at the top centre again, and 250
// is treated as 100. Bar points come as bottom pair, then top pair, each from left to right.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProgressShapeTest,
    ::testing::Values(
        ShapeCase{"empty", ProgressTimer::Type::RADIAL, false, 0, kMid, {}},
        ShapeCase{"eighth", ProgressTimer::Type::RADIAL, false, 12.5f, kMid, {kMid, {0.5f, 1}, {1, 1}}},
        ShapeCase{
            "quarter", ProgressTimer::Type::RADIAL, false, 25, kMid, {kMid, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        ShapeCase{"quarterReverse",
                  ProgressTimer::Type::RADIAL,
                  true,
                  25,
                  kMid,
                  {kMid, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
        ShapeCase{"half",
                  ProgressTimer::Type::RADIAL,
                  false,
                  50,
                  kMid,
                  {kMid, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        ShapeCase{"full",
                  ProgressTimer::Type::RADIAL,
                  false,
                  100,
                  kMid,
                  {kMid, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
        ShapeCase{"over",
                  ProgressTimer::Type::RADIAL,
                  true,
                  250,
                  kMid,
                  {kMid, {0.5f, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0.5f, 1}}},
        ShapeCase{"barFromLeft",
                  ProgressTimer::Type::BAR,
                  false,
                  50,
                  {0, 0.5f},
                  {{0, 0}, {0.5f, 0}, {0, 1}, {0.5f, 1}}},
        ShapeCase{"barEmpty", ProgressTimer::Type::BAR, false, 0, {0, 0.5f}, {}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(ProgressTimerTest, DrawsAFanOfTheSpritesPictureInItsColour) {
  // This test has no fixture, so it needs a pool of its own for the created objects.
  AutoreleasePool pool;
  EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
  Sprite* sprite = ringSprite();
  sprite->setColor(Color3B(255, 0, 0));
  ProgressTimer* timer = ProgressTimer::create(sprite);
  EXPECT_EQ(timer->getContentSize(), Size(40, 20));
  EXPECT_EQ(timer->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  RecordingRenderer renderer;
  timer->draw(renderer, AffineTransform::IDENTITY, 255);
  EXPECT_EQ(renderer.calls, 0);  // 0 percent shows nothing

  timer->setPercentage(25);
  timer->setOpacity(128);
  timer->draw(renderer, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(renderer.calls, 1);
  EXPECT_EQ(renderer.lastTexture, sprite->getTexture());
  ASSERT_EQ(renderer.vertices.size(), 4u);
  // A quarter gives four outline points, which make two triangles that share the midpoint, vertex
  // 0.
  EXPECT_EQ(renderer.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  // The midpoint in the sprite's space and texture; the cut at the right edge's middle.
  EXPECT_FLOAT_EQ(renderer.vertices[0].position.x, 20);
  EXPECT_FLOAT_EQ(renderer.vertices[0].position.y, 10);
  EXPECT_FLOAT_EQ(renderer.vertices[0].texCoord.x, 0.5f);
  EXPECT_FLOAT_EQ(renderer.vertices[3].position.x, 40);
  EXPECT_FLOAT_EQ(renderer.vertices[3].position.y, 10);
  // Red comes from the sprite and alpha from the timer's own opacity; the colour is not multiplied
  // by alpha.
  EXPECT_EQ(renderer.vertices[0].color, Color4B(255, 0, 0, 128));

  // Values outside 0 to 100 are clamped when set, so the getter never returns the raw input.
  timer->setPercentage(-3);
  EXPECT_EQ(timer->getPercentage(), 0);
  timer->setPercentage(1000);
  EXPECT_EQ(timer->getPercentage(), 100);
}

}  // namespace
}  // namespace engine
