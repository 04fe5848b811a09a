/*
 * Draws small scenes through a SceneRenderer on an SdlRenderer and checks the pixels that come
 * out. Tests build nodes under m_scene; shoot saves the scene as a PNG, decodes it and hands back
 * a Frame to sample, while one test lets the Director drive the renderer instead. Nodes are placed
 * in units with y up and samples taken in pixels with y down, so unit (x, y) shows at pixel (x /
 * 2, 100 - y / 2). The Director is shared by the whole process and is reset before and after each
 * test.
 */
#include "engine/sdlrender/SceneRenderer.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "engine/sprite/Sprite.hpp"
#include "tests/support/Renderers.hpp"

namespace engine {
namespace {

using Backend = SdlRenderer::Backend;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  Color4B at(int x, int y) const {
    // A point outside the frame, or in the empty Frame of a failed shoot, reads as transparent
    // black instead of reaching past the end of rgba.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    const unsigned char* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  }
};

::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 4) {
  auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
  // Compares colour alone; alpha has no part in the result.
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") expected ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
  }
  return ::testing::AssertionSuccess();
}

// At the default size a sprite is 8 units wide before scaling, so a scale of 2.5 makes it 20
// units.
Texture2D* solidTexture(const Color4B& color, int size = 8) {
  std::vector<unsigned char> pixels;
  for (int i = 0; i < size * size; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
  return Texture2D::createWithData(pixels.data(), size, size);
}

// A 200 × 100 pixel output showing a design 200 units high: the visible area is 400 × 200 units,
// half a pixel per unit.
class SceneRendererTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    Director::getInstance()->setDesignResolutionSize(400, 200);
    Director::getInstance()->setFrameSize(200, 100);
    SdlRenderer::Settings settings;
    settings.backend = GetParam();
    // With the fallback on, a backend that cannot start could be replaced by the software
    // renderer, and the run would test that one under another name.
    settings.fallbackToSoftware = false;
    settings.width = 200;
    settings.height = 100;
    m_device = SdlRenderer::create(settings);
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
    // device and the scene without checking them.
    ASSERT_NE(m_device, nullptr);
    m_renderer = std::make_unique<SceneRenderer>(*m_device);
    m_scene = Scene::create();
    ASSERT_NE(m_scene, nullptr);
  }

  void TearDown() override {
    // The Director lets go first, while the scene and renderer it may have been given are still
    // alive; clearing the pool comes after.
    Director::getInstance()->reset();
    m_pool.clear();
  }

  // Draws the scene and reads the frame back from its screenshot.
  Frame shoot() {
    // The process id and the backend in the name keep runs side by side from overwriting each
    // other's picture.
    const std::string path = ::testing::TempDir() + "/zl-scene-" + std::to_string(getpid()) + "-" +
                             std::to_string(static_cast<int>(GetParam())) + ".png";
    Frame frame;
    EXPECT_TRUE(m_renderer->saveScreenshot(m_scene, path));
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
    Image image;
    // A failed shot is reported here but does not stop the calling test, which goes on with a
    // Frame of size 0 × 0.
    if (bytes.empty() || !image.initWithImageData(bytes.data(), bytes.size())) {
      ADD_FAILURE() << "no screenshot";
      return frame;
    }
    frame.width = image.getWidth();
    frame.height = image.getHeight();
    // Copied, because image ends with this call. Frame::at counts on four bytes a pixel, with the
    // top row first.
    frame.rgba.assign(image.getData(), image.getData() + image.getDataLen());
    std::remove(path.c_str());
    return frame;
  }

  AutoreleasePool m_pool;
  std::unique_ptr<SdlRenderer> m_device;
  // Built on the device and declared after it, so it is destroyed before it.
  std::unique_ptr<SceneRenderer> m_renderer;
  // Belongs to m_pool, so the pointer is no longer valid once TearDown has cleared the pool.
  Scene* m_scene = nullptr;
};

TEST_P(SceneRendererTest, ColourLayerFillsTheVisibleArea) {
  m_renderer->setClearColor(Color4B(255, 0, 0, 255));
  LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getContentSize(), Size(400, 200));
  m_scene->addChild(layer);
  Frame frame = shoot();
  ASSERT_EQ(frame.width, 200);
  // Sampled a pixel in from opposite corners: a layer too small for the view would let the red
  // clear colour show.
  EXPECT_TRUE(near(frame.at(1, 1), Color4B(0, 0, 255, 255)));
  EXPECT_TRUE(near(frame.at(198, 98), Color4B(0, 0, 255, 255)));

  // Half transparent over the clear colour.
  layer->setOpacity(128);
  frame = shoot();
  // Blue gives 255 × 128 / 255 = 128, and the red below keeps 255 × 127 / 255 = 127.
  EXPECT_TRUE(near(frame.at(100, 50), Color4B(127, 0, 128, 255)));
  // Invisible: only the clear colour.
  layer->setVisible(false);
  frame = shoot();
  EXPECT_TRUE(near(frame.at(100, 50), Color4B(255, 0, 0, 255)));
}

TEST_P(SceneRendererTest, GradientRunsFromItsStartColourToItsEndColour) {
  // Start colour at the top, end colour at the bottom (the layer's default direction).
  LayerGradient* gradient = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
  ASSERT_NE(gradient, nullptr);
  gradient->changeWidthAndHeight(100, 200);
  gradient->setPosition(300, 0);  // pixels 150–200 across
  m_scene->addChild(gradient);
  const Frame frame = shoot();
  EXPECT_TRUE(near(frame.at(175, 1), Color4B(255, 0, 0, 255), 10));
  EXPECT_TRUE(near(frame.at(175, 98), Color4B(0, 0, 255, 255), 10));
  EXPECT_TRUE(near(frame.at(175, 50), Color4B(128, 0, 128, 255), 10));
  EXPECT_TRUE(near(frame.at(140, 50), Color4B(0, 0, 0, 255)));  // left of the layer: cleared

  // Sideways, from left to right.
  gradient->setVector(Vec2(1, 0));
  const Frame sideways = shoot();
  // The layer is only 50 pixels wide, so the centre of pixel 151 is already 3% along, nearly 8
  // steps from pure red; hence the wider tolerance.
  EXPECT_TRUE(near(sideways.at(151, 50), Color4B(255, 0, 0, 255), 12));
  EXPECT_TRUE(near(sideways.at(198, 50), Color4B(0, 0, 255, 255), 12));
}

TEST_P(SceneRendererTest, SpritesWithTransformsZOrderAndCascadedOpacity) {
  // A 20-unit red square centred at (100, 100): pixels 45–55 across, 45–55 down.
  Sprite* red = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 255)));
  ASSERT_NE(red, nullptr);
  red->setPosition(100, 100);
  red->setScale(2.5f);
  m_scene->addChild(red, 1);
  // A green one over the same place, added later but lower in z: drawn below the red one.
  Sprite* green = Sprite::createWithTexture(solidTexture(Color4B(0, 255, 0, 255)));
  green->setPosition(100, 100);
  green->setScale(5.0f);  // 40 units: pixels 40–60
  m_scene->addChild(green, 0);

  // Turned 90° and stretched along x: 80 units tall and 16 wide after the turn, centred at (300, 100).
  Sprite* turned = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255)));
  turned->setPosition(300, 100);
  turned->setScale(10.0f, 2.0f);
  turned->setRotation(90);
  m_scene->addChild(turned);

  // A cascading parent at half opacity makes its white child half grey over black.
  Node* parent = Node::create();
  parent->setCascadeOpacityEnabled(true);
  parent->setOpacity(128);
  Sprite* child = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255)));
  child->setPosition(40, 40);
  child->setScale(2.0f);
  parent->addChild(child);
  m_scene->addChild(parent);

  // An empty sprite draws nothing.
  Sprite* empty = Sprite::create();
  empty->setPosition(100, 160);
  empty->setScale(10);
  // At z 5 it would lie on top, over a spot no other node covers, so whatever it drew would show
  // at pixel (50, 20).
  m_scene->addChild(empty, 5);

  const Frame frame = shoot();
  EXPECT_TRUE(near(frame.at(50, 50), Color4B(255, 0, 0, 255)));
  EXPECT_TRUE(near(frame.at(42, 50), Color4B(0, 255, 0, 255)));
  EXPECT_TRUE(near(frame.at(62, 50), Color4B(0, 0, 0, 255)));
  // The turned sprite spans columns 146 to 154 and rows 30 to 70. Without the turn it would span
  // columns 130 to 170 and rows 46 to 54, so these two points would be black and column 160 white.
  EXPECT_TRUE(near(frame.at(150, 32), Color4B(255, 255, 255, 255)));
  EXPECT_TRUE(near(frame.at(150, 68), Color4B(255, 255, 255, 255)));
  EXPECT_TRUE(near(frame.at(160, 50), Color4B(0, 0, 0, 255)));
  // The child covers units 32 to 48 both ways, which is columns 16 to 24 and rows 76 to 84.
  EXPECT_TRUE(near(frame.at(20, 80), Color4B(128, 128, 128, 255)));
  EXPECT_TRUE(near(frame.at(50, 20), Color4B(0, 0, 0, 255)));

  // The tint multiplies the picture.
  red->setColor(Color3B(0, 0, 255));
  const Frame tinted = shoot();
  // Red times a blue tint is 0 in each channel. The result is black and not green, because the
  // sprite still covers the green one below.
  EXPECT_TRUE(near(tinted.at(50, 50), Color4B(0, 0, 0, 255)));
}

TEST_P(SceneRendererTest, TheDirectorDrawsEachFrameAndAScreenshotComesOnRequest) {
  m_scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
  Director* director = Director::getInstance();
  // A bare pointer: m_renderer keeps ownership and is still there when TearDown resets the
  // Director.
  director->setRenderer(m_renderer.get());
  director->runWithScene(m_scene);
  director->mainLoop();
  director->mainLoop();
  EXPECT_EQ(m_renderer->getFramesDrawn(), 2u);

  const std::string path = ::testing::TempDir() + "/zl-requested-" + std::to_string(getpid()) + "-" +
                           std::to_string(static_cast<int>(GetParam())) + ".png";
  // Removes a file left by an earlier run, so that the bytes read below come from this request.
  std::remove(path.c_str());
  // This only notes the path. The next mainLoop draws the frame, writes the file and ends the
  // pending state.
  m_renderer->requestScreenshot(path);
  EXPECT_TRUE(m_renderer->isScreenshotPending());
  director->mainLoop();
  EXPECT_FALSE(m_renderer->isScreenshotPending());
  const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
  Image image;
  ASSERT_TRUE(!bytes.empty() && image.initWithImageData(bytes.data(), bytes.size()));
  EXPECT_EQ(image.getWidth(), 200);
  EXPECT_EQ(image.getData()[1], 255);  // green
  std::remove(path.c_str());
}

TEST_P(SceneRendererTest, LeavingOutWhatCannotShowKeepsEveryPixel) {
  // Under an opaque gradient over the whole view: a colour layer and a sprite; over it, sprites
  // inside, across the edge and wholly outside, one turned, one half transparent.
  m_scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
  Sprite* hidden = Sprite::createWithTexture(solidTexture(Color4B(0, 255, 0, 255)));
  hidden->setPosition(100, 100);
  hidden->setScale(4);
  m_scene->addChild(hidden);
  m_scene->addChild(LayerGradient::create(Color4B(20, 40, 200, 255), Color4B(200, 180, 20, 255)));
  // Each sprite is 8 × 3 = 24 units wide. The one at (-3, 100) spans -15 to 9 and crosses the left
  // edge; the one at (-40, 100) ends at -28 and the one at (200, 260) starts at 248, above the 200
  // units in view, so these two are outside.
  const struct {
    Vec2 position;
    float rotation;
    uint8_t opacity;
  } sprites[] = {{Vec2(50, 50), 0, 255},   {Vec2(-3, 100), 0, 255},  {Vec2(398, 199), 0, 200},
                 {Vec2(-40, 100), 0, 255}, {Vec2(200, 260), 0, 255}, {Vec2(300, 100), 30, 128}};
  for (const auto& s : sprites) {
    // A texel alpha of 180 keeps these sprites from hiding what lies below them.
    Sprite* sprite = Sprite::createWithTexture(solidTexture(Color4B(250, 250, 250, 180)));
    sprite->setPosition(s.position);
    sprite->setRotation(s.rotation);
    sprite->setOpacity(s.opacity);
    sprite->setScale(3);
    m_scene->addChild(sprite);
  }
  const Frame leftOut = shoot();
  // All nine draws recorded: the two layers, the hidden sprite and the six from the table. Less
  // two covered by the gradient and two outside, five reach the device.
  EXPECT_EQ(m_renderer->getDrawCounts().kept, 9u);
  EXPECT_EQ(m_renderer->getDrawCounts().covered, 2u);
  EXPECT_EQ(m_renderer->getDrawCounts().outside, 2u);
  m_renderer->setLeavingOut(false);
  const Frame everything = shoot();
  EXPECT_EQ(m_renderer->getDrawCounts().drawn, 9u);
  // Two failed shots would both be empty and compare equal, so that is ruled out first. The
  // pictures must then match byte for byte, without the tolerance of near.
  ASSERT_FALSE(leftOut.rgba.empty());
  EXPECT_TRUE(leftOut.rgba == everything.rgba) << "the pictures differ";
}

// Runs each TEST_P above once for each backend in kEveryRenderer; GetParam returns the one in use.
INSTANTIATE_TEST_SUITE_P(Renderers, SceneRendererTest, test::kEveryRenderer, test::rendererName);

}  // namespace
}  // namespace engine
