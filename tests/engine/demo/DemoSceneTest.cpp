#include "engine/demo/DemoScene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/render/SdlRenderer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/engine/render/MesaLeakSuppressions.hpp"

namespace engine {
namespace {

using Backend = SdlRenderer::Backend;
constexpr float kPi = 3.14159265358979323846f;

bool near(const Color4B& a, int r, int g, int b, int tolerance) {
  return std::abs(a.r - r) <= tolerance && std::abs(a.g - g) <= tolerance && std::abs(a.b - b) <= tolerance;
}

// The demo at 540 × 960 pixels (half a pixel per design unit), its 130th frame written to PNG:
// 2.17 s in, the ring is 72 % full, the second burst 0.15 s old, the streak's head at 30°.
class DemoSceneTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    Director* director = Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1080, 1920);
    director->setFrameSize(540, 960);
    SdlRenderer::Settings settings;
    settings.backend = GetParam();
    settings.fallbackToSoftware = false;
    m_device = SdlRenderer::create(settings);
    ASSERT_NE(m_device, nullptr);
    m_renderer = std::make_unique<SceneRenderer>(*m_device);
    director->setRenderer(m_renderer.get());
    m_scene = createDemoScene();
    ASSERT_NE(m_scene, nullptr);
    director->runWithScene(m_scene);

    const std::string path = ::testing::TempDir() + "/zl-demo-" + std::to_string(static_cast<int>(GetParam())) + ".png";
    for (int frame = 1; frame <= 130; ++frame) {
      if (frame == 130) m_renderer->requestScreenshot(path);
      director->mainLoop();
    }
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(m_shot.initWithImageData(bytes.data(), bytes.size()));
    ASSERT_EQ(m_shot.getWidth(), 540);
    ASSERT_EQ(m_shot.getHeight(), 960);
    if (!std::getenv("ZL_KEEP_DEMO_SHOT")) std::remove(path.c_str());
  }

  void TearDown() override {
    Director::getInstance()->reset();
    m_pool.clear();
  }

  Color4B pixel(int x, int y) const {
    const unsigned char* p = m_shot.getData() + (static_cast<std::size_t>(y) * 540 + static_cast<std::size_t>(x)) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  }
  // The pixel at a design point (y up).
  Color4B at(const Vec2& world) const {
    return pixel(static_cast<int>(world.x * 0.5f), static_cast<int>((1920 - world.y) * 0.5f));
  }
  Vec2 worldOf(const char* name) const {
    Node* node = m_scene->getChildByName(name);
    EXPECT_NE(node, nullptr) << name;
    return node ? node->convertToWorldSpaceAR(Vec2::ZERO) : Vec2();
  }

  AutoreleasePool m_pool;
  std::unique_ptr<SdlRenderer> m_device;
  std::unique_ptr<SceneRenderer> m_renderer;
  Scene* m_scene = nullptr;
  Image m_shot;
};

TEST_P(DemoSceneTest, GradientRunsFromTheTopColourToTheBottomColour) {
  EXPECT_TRUE(near(pixel(3, 1), kDemoTop[0], kDemoTop[1], kDemoTop[2], 6));
  EXPECT_TRUE(near(pixel(3, 958), kDemoBottom[0], kDemoBottom[1], kDemoBottom[2], 6));
  const Color4B middle = pixel(3, 480);
  EXPECT_TRUE(near(middle, (kDemoTop[0] + kDemoBottom[0]) / 2, (kDemoTop[1] + kDemoBottom[1]) / 2,
                   (kDemoTop[2] + kDemoBottom[2]) / 2, 8));
}

TEST_P(DemoSceneTest, TitleSpritesRingBurstAndStreakShow) {
  // The title: plenty of white ink about its centre line.
  const Vec2 title = worldOf("title");
  int ink = 0;
  for (int dx = -300; dx <= 300; dx += 2) {
    for (int dy = -50; dy <= 50; dy += 2) ink += near(at(title + Vec2(dx, dy)), 255, 255, 255, 20);
  }
  EXPECT_GT(ink, 400);

  // The spinning square is orange at its centre whatever its angle.
  EXPECT_TRUE(near(at(worldOf("spinner")), 255, 140, 0, 6));

  // The ring (radius about 0.4 × 256 units) is 72 % full clockwise from 12 o'clock: lit at 3 and
  // 6 o'clock, dark at 10 o'clock.
  const Vec2 ring = worldOf("ring");
  const float radius = 0.4f * 256;
  auto onRing = [&](float clockwiseDegrees) {
    const float a = clockwiseDegrees * kPi / 180;
    return at(ring + Vec2(std::sin(a), std::cos(a)) * radius);
  };
  EXPECT_TRUE(near(onRing(90), 255, 220, 0, 8));
  EXPECT_TRUE(near(onRing(180), 255, 220, 0, 8));
  EXPECT_FALSE(near(onRing(300), 255, 220, 0, 40));

  // The burst: bright sparks around its emitter.
  const Vec2 burst = worldOf("burst");
  int sparks = 0;
  for (int dx = -200; dx <= 200; dx += 4) {
    for (int dy = -200; dy <= 200; dy += 4) {
      const Color4B c = at(burst + Vec2(dx, dy));
      sparks += c.r > 240 && c.g > 200;
    }
  }
  EXPECT_GT(sparks, 30);

  // The streak: white behind its head (at 30° now, drawn over the last 1.2 s of a turn every 2 s),
  // none ahead of it.
  const Vec2 centre(540, 1920 * 0.36f);
  const float streakRadius = 1080 * 0.2f;
  auto onCircle = [&](float degrees) {
    const float a = degrees * kPi / 180;
    return at(centre + Vec2(std::cos(a), std::sin(a)) * streakRadius);
  };
  EXPECT_TRUE(near(onCircle(0), 255, 255, 255, 40));
  EXPECT_TRUE(near(onCircle(-90), 255, 255, 255, 90));
  EXPECT_FALSE(near(onCircle(100), 255, 255, 255, 90));
}

INSTANTIATE_TEST_SUITE_P(Renderers, DemoSceneTest, ::testing::Values(Backend::OpenGL, Backend::Software),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return info.param == Backend::OpenGL ? std::string("OpenGL") : std::string("Software");
                         });

}  // namespace
}  // namespace engine
