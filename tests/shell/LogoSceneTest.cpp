/*
 * Checks the splash: which picture is chosen for a window width, how it is scaled to cover the
 * window, and the timer that brings in the main scene after one second. The picture is loaded when
 * the layer is created, so the tests that need another resource root set it before calling create.
 * The timer runs only while the layer is on the stage, and the main scene arrives inside a fade
 * that is gone again later.
 */
#include "shell/LogoScene.h"

#include <gtest/gtest.h>

#include "engine/graphics/TextureCache.hpp"
#include "engine/scene/TransitionFade.hpp"
#include "shell/MainScene.h"
#include "tests/support/GameFixture.hpp"

namespace {

using LogoSceneTest = game::test::GameFixture;

// The picture changes at 700 and at 1400, and between 1080 and 1100. The value 699.5 shows that a
// width is not rounded up into the next band.
TEST(LogoPicture, IsChosenByTheWindowsWidth) {
  const struct {
    float width;
    const char* picture;
  } cases[] = {
      {320, "logo/Default.png"},          {400, "logo/Default.png"},
      {401, "logo/Default.png"},          {699.5f, "logo/Default.png"},
      {700, "logo/Default@2x.png"},       {1080, "logo/Default@2x.png"},
      {1100, "logo/Default-568h@2x.png"}, {1399, "logo/Default-568h@2x.png"},
      {1400, "logo/Default@2x~ipad.png"}, {2560, "logo/Default@2x~ipad.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(LogoScene::logoPictureForWidth(c.width), c.picture) << c.width;
}

TEST_F(LogoSceneTest, AfterOneSecondTheMainSceneFadesInWithTheDepthTestOn) {
  director()->reset();
  director()->setDesignResolutionSize(1080, 1920);
  director()->setFrameSize(540, 960);
  engine::Scene* logo = LogoScene::createScene();
  ASSERT_NE(logo, nullptr);
  ASSERT_EQ(logo->getChildrenCount(), 1u);
  auto* layer = dynamic_cast<LogoScene*>(logo->getChildren()[0]);
  ASSERT_NE(layer, nullptr);
  // The game's splash for a 1080 units wide window, covering all of it.
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  // The hundredth of a unit allows for rounding in the scaled picture's edges.
  const engine::Rect box = layer->getChildren()[0]->getBoundingBox();
  EXPECT_LE(box.getMinX(), 0.01f);
  EXPECT_LE(box.getMinY(), 0.01f);
  EXPECT_GE(box.getMaxX(), 1079.99f);
  EXPECT_GE(box.getMaxY(), 1919.99f);
  engine::TextureCache* textures = engine::TextureCache::getInstance();
  EXPECT_NE(textures->getTextureForKey("logo/Default@2x.png"), nullptr);
  director()->runWithScene(logo);

  // Sixty frames make the second: nothing may change on the 59th, and the switch must come on the
  // next.
  runFrames(59);
  EXPECT_EQ(director()->getRunningScene(), logo);
  EXPECT_FALSE(director()->isDepthTest());
  runFrames(1);
  engine::Scene* main = director()->getRunningScene();
  ASSERT_NE(main, logo);
  ASSERT_EQ(main->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<MainScene*>(main->getChildren()[0]), nullptr);
  EXPECT_TRUE(main->isPhysicsEnabled());
  EXPECT_TRUE(director()->isDepthTest());
  // During the fade the running scene is already the main one, while the stage scene is still the
  // transition around it.
  auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getStageScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 0.4f);

  // Once: the timer is gone with the logo, and the main scene stays. The splash picture, shown
  // once, has left the texture cache.
  runFrames(90);
  // Ninety frames are 1.5 seconds: enough for the 0.4 second fade to end and for a repeating timer
  // to strike a second time.
  EXPECT_EQ(director()->getRunningScene(), main);
  EXPECT_EQ(director()->getStageScene(), main);
  EXPECT_EQ(textures->getTextureForKey("logo/Default@2x.png"), nullptr);
}

TEST_F(LogoSceneTest, WithoutItsPictureTheSplashIsEmptyAndSaysWhichOneItMissed) {
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_TEST_FIXTURES "/nothing-here");
  LogoScene* layer = LogoScene::create();
  ASSERT_NE(layer, nullptr);
  // A missing picture must not make create fail; the layer exists without a child, and the log
  // names the file.
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_TRUE(logged("logo/Default@2x.png"));
}

TEST_F(LogoSceneTest, ThePictureCoversTheWholeWindowCentred) {
  // A square picture on a 1080 × 1920 window: scaled by the larger ratio, 1920 ÷ 64.
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_TEST_FIXTURES "/shell");
  LogoScene* layer = LogoScene::create();
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  engine::Node* picture = layer->getChildren()[0];
  EXPECT_EQ(picture->getContentSize(), engine::Size(64, 64));
  // The factor is 30, so the picture becomes 1920 × 1920 and overhangs the 1080 width by 420 on
  // each side. The smaller ratio, 16.875, would leave bands above and below.
  EXPECT_FLOAT_EQ(picture->getScale(), 1920.0f / 64.0f);
  EXPECT_EQ(picture->getPosition(), engine::Vec2(540, 960));
  EXPECT_EQ(picture->getLocalZOrder(), 0);
}

TEST_F(LogoSceneTest, LeavingTheStageStopsTheTimer) {
  LogoScene* layer = LogoScene::create();
  scene->addChild(layer);
  runFrames(30);
  layer->removeFromParent();
  // Together with the 30 frames before, this passes the moment at which the timer would have
  // changed the scene.
  runFrames(60);
  EXPECT_EQ(director()->getRunningScene(), scene);
}

}  // namespace
