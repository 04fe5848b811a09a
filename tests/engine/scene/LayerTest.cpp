/*
 * Checks layers, colour layers, gradients, scenes and the fade transition through what they report
 * and what they draw. Drawing is tested without a graphics device: visit() gets a QuadRecorder,
 * and the tests read back the quads in the order they arrived. The fixture sets a design size and
 * a frame size of different proportions, so full-size layers are compared with the director's
 * visible size and not with fixed numbers.
 */
#include "engine/scene/Layer.hpp"

#include <gtest/gtest.h>

#include "SceneFixture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/TransitionFade.hpp"

namespace engine::test {
namespace {

// Records the quads drawn, with their corner colours.
class QuadRecorder : public Renderer {
 public:
  void drawTriangles(const Vertex2D*, std::size_t, const int*, std::size_t, Texture2D*,
                     const AffineTransform&, const BlendFunc&) override {}
  // Stores the world transform once per quad, even when one call draws several, so worlds[i]
  // belongs to quads[i].
  void drawQuads(const Quad2D* q, std::size_t count, Texture2D*, const AffineTransform& world,
                 const BlendFunc&) override {
    for (std::size_t i = 0; i < count; ++i) {
      quads.push_back(q[i]);
      worlds.push_back(world);
    }
  }
  void pushClip(const Rect&, const AffineTransform&) override {}
  void popClip() override {}

  std::vector<Quad2D> quads;
  std::vector<AffineTransform> worlds;
};

class LayerTest : public SceneFixture {
 protected:
  // The base set-up comes first, because the sizes below are set on the fixture's director.
  void SetUp() override {
    SceneFixture::SetUp();
    director()->setDesignResolutionSize(1080, 1920);
    director()->setFrameSize(1125, 2436);
  }
};

TEST_F(LayerTest, LayersAndScenesIgnoreTheirAnchorAndFillTheVisibleSize) {
  Layer* layer = Layer::create();
  EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(layer->getContentSize(), director()->getVisibleSize());
  layer->setPosition(10, 20);
  const Vec2 corner = layer->convertToWorldSpace(Vec2::ZERO);
  // The layer's lower left corner lands on its position. An anchor that counted would move it left
  // and down by anchor × size.
  EXPECT_EQ(corner, Vec2(10, 20));
  Node* plain = Node::create();
  EXPECT_FALSE(plain->isIgnoreAnchorPointForPosition());
}

TEST_F(LayerTest, SceneWithPhysicsIsOnlyAFlag) {
  EXPECT_FALSE(Scene::create()->isPhysicsEnabled());
  Scene* physics = Scene::createWithPhysics();
  ASSERT_NE(physics, nullptr);
  EXPECT_TRUE(physics->isPhysicsEnabled());
  EXPECT_EQ(physics->getContentSize(), director()->getVisibleSize());
}

TEST_F(LayerTest, ColorLayerKeepsColourAlphaAndSize) {
  // The fourth component becomes the layer's opacity and the other three its colour; getColor4B()
  // puts them together again.
  LayerColor* full = LayerColor::create(Color4B(10, 20, 30, 40));
  EXPECT_EQ(full->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(full->getOpacity(), 40);
  EXPECT_EQ(full->getColor4B(), Color4B(10, 20, 30, 40));
  EXPECT_EQ(full->getContentSize(), director()->getVisibleSize());
  LayerColor* sized = LayerColor::create(Color4B(1, 2, 3, 255), 300, 200);
  EXPECT_EQ(sized->getContentSize(), Size(300, 200));
  sized->changeWidth(50);
  sized->changeHeight(60);
  EXPECT_EQ(sized->getContentSize(), Size(50, 60));
  sized->changeWidthAndHeight(7, 8);
  EXPECT_EQ(sized->getContentSize(), Size(7, 8));
  // Without arguments the layer is black and fully transparent, unlike a gradient, whose start
  // opacity defaults to 255.
  EXPECT_EQ(LayerColor::create()->getColor4B(), Color4B(0, 0, 0, 0));
}

TEST_F(LayerTest, ColorLayerDrawsItsRectangleWithOpacityTimesTheParents) {
  QuadRecorder r;
  LayerColor* layer = LayerColor::create(Color4B(200, 100, 50, 128), 30, 40);
  // The last argument is the parent's opacity. The layer's own 128 times 128 / 255 gives 64.25,
  // drawn as 64, while red, green and blue stay as set and are not multiplied by the alpha.
  layer->visit(r, AffineTransform::IDENTITY, 128);
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_EQ(r.quads[0].tr.position, Vec2(30, 40));
  EXPECT_EQ(r.quads[0].bl.color, Color4B(200, 100, 50, 64));
  layer->setVisible(false);
  layer->visit(r, AffineTransform::IDENTITY, 255);
  // The recorder was not cleared, so the count stays at the one quad of the first visit.
  EXPECT_EQ(r.quads.size(), 1u) << "invisible layers draw nothing";
}

// One gradient direction, a point in the layer's own space with y upwards, and the colour expected
// there.
struct GradientCase {
  const char* what;
  Vec2 vector;
  Vec2 point;  // in a 100 × 200 layer
  Color4B expected;
};

class LayerGradientTest : public LayerTest, public ::testing::WithParamInterface<GradientCase> {};

// Start (200, 0, 0, 255) and end (0, 0, 100, 55).
TEST_P(LayerGradientTest, ColourAtAPoint) {
  const GradientCase& c = GetParam();
  LayerGradient* g = LayerGradient::create(Color4B(200, 0, 0, 255), Color4B(0, 0, 100, 55), c.vector);
  // The size is set after creation, so the gradient must follow the current size and not the one
  // it was created with.
  g->setContentSize(Size(100, 200));
  EXPECT_EQ(g->getColorAt(c.point), c.expected) << c.what;
}

// The colour is blended by how far the point lies along the vector. Three quarters to the right, x
// = 75 of 100, gives red 200 × 0.25 = 50, blue 100 × 0.75 = 75 and alpha 255 - 200 × 0.75 = 105.
// The 10 in y has no effect there, as it is across the direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerGradientTest,
    ::testing::Values(GradientCase{"default: start at the top", {0, -1}, {50, 200}, {200, 0, 0, 255}},
                      GradientCase{"default: end at the bottom", {0, -1}, {0, 0}, {0, 0, 100, 55}},
                      GradientCase{"default: middle", {0, -1}, {10, 100}, {100, 0, 50, 155}},
                      GradientCase{"upwards: start at the bottom", {0, 1}, {50, 0}, {200, 0, 0, 255}},
                      GradientCase{"to the right: start at the left", {1, 0}, {0, 10}, {200, 0, 0, 255}},
                      GradientCase{"to the right: three quarters", {1, 0}, {75, 10}, {50, 0, 75, 105}},
                      GradientCase{"zero vector counts as default", {0, 0}, {50, 200}, {200, 0, 0, 255}},
                      GradientCase{"diagonal corner", {1, 1}, {100, 200}, {0, 0, 100, 55}}));

TEST_F(LayerTest, GradientDefaultsAndDrawing) {
  LayerGradient* g = LayerGradient::create();
  EXPECT_EQ(g->getStartColor(), Color3B::BLACK);
  EXPECT_EQ(g->getEndColor(), Color3B::BLACK);
  EXPECT_EQ(g->getStartOpacity(), 255);
  EXPECT_EQ(g->getVector(), Vec2(0, -1));
  EXPECT_EQ(g->getContentSize(), director()->getVisibleSize());
  g->setStartColor(Color3B(49, 189, 180));
  g->setEndColor(Color3B(76, 174, 224));
  // Opacity is kept apart from the colour: the end colour keeps its 76, 174, 224 although its
  // alpha becomes 0.
  g->setEndOpacity(0);
  g->setContentSize(Size(10, 10));
  QuadRecorder r;
  g->visit(r, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(r.quads.size(), 1u);
  // The default vector (0, -1) points down, so the top corners carry the start colour and the
  // bottom corners the end colour.
  EXPECT_EQ(r.quads[0].tl.color, Color4B(49, 189, 180, 255));
  EXPECT_EQ(r.quads[0].bl.color, Color4B(76, 174, 224, 0));
}

TEST_F(LayerTest, VisitDrawsNegativeChildrenFirstThenTheNodeThenTheRest) {
  QuadRecorder r;
  // The red value marks who drew a quad: 1 is the parent, 2 the child at order -1, 3 the child at
  // order 1, and 9 the hidden child, which must not show up.
  LayerColor* parent = LayerColor::create(Color4B(1, 0, 0, 255), 10, 10);
  parent->addChild(LayerColor::create(Color4B(3, 0, 0, 255), 10, 10), 1);
  parent->addChild(LayerColor::create(Color4B(2, 0, 0, 255), 10, 10), -1);
  Node* hidden = LayerColor::create(Color4B(9, 0, 0, 255), 10, 10);
  hidden->setVisible(false);
  parent->addChild(hidden, 2);
  parent->setPosition(5, 6);
  parent->visit(r, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(r.quads.size(), 3u);
  EXPECT_EQ(r.quads[0].bl.color.r, 2);
  EXPECT_EQ(r.quads[1].bl.color.r, 1);
  EXPECT_EQ(r.quads[2].bl.color.r, 3);
  // The child has no position of its own, so its world transform is just the parent's offset of
  // (5, 6).
  EXPECT_FLOAT_EQ(r.worlds[2].tx, 5);
  EXPECT_FLOAT_EQ(r.worlds[2].ty, 6);
}

TEST_F(LayerTest, FadeDrawsTheSceneToShowThenItsCover) {
  Scene* out = Scene::create();
  out->addChild(LayerColor::create(Color4B(1, 0, 0, 255), 10, 10));
  Scene* in = Scene::create();
  in->addChild(LayerColor::create(Color4B(2, 0, 0, 255), 10, 10));
  TransitionFade* fade = TransitionFade::create(1.0f, in, Color3B(0, 0, 0));
  // No director drives this transition, so the test makes the calls itself: the outgoing scene is
  // set before onEnter(), then come the updates and onExit().
  fade->setOutScene(out);
  fade->onEnter();
  // A quarter of the one second is half of the fade-out, so the cover is at 255 × 0.5, drawn as
  // 128, over the outgoing scene.
  fade->update(0.25f);
  QuadRecorder r;
  fade->visit(r, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(r.quads.size(), 2u);
  EXPECT_EQ(r.quads[0].bl.color.r, 1);
  EXPECT_EQ(r.quads[1].bl.color, Color4B(0, 0, 0, 128));
  // Now at 0.75 s, past the middle: the incoming scene is drawn, and the cover is half gone again.
  fade->update(0.5f);
  r.quads.clear();
  fade->visit(r, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(r.quads.size(), 2u);
  EXPECT_EQ(r.quads[0].bl.color.r, 2);
  EXPECT_EQ(r.quads[1].bl.color.a, 128);
  // This step ends at 1.25 s, beyond the duration; the cover must stop at 0 and not run past it.
  fade->update(0.5f);
  EXPECT_TRUE(fade->isFinished());
  EXPECT_EQ(fade->getCoverOpacity(), 0);
  fade->onExit();
  // Taking the outgoing scene out hands its reference to the caller, who has to release it.
  fade->takeOutScene()->release();
  in->onExit();
  // Without a scene to show there is no transition: create() returns null.
  EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
}

}  // namespace
}  // namespace engine::test
