/*
 * Checks the life of the fading panel from construction to its own removal, counted in frames. The
 * layer asks for a background colour step when it is made, raises its panel's opacity by whole
 * steps, and then leaves the scene.
 */
#include "game/fadeoutLayer.h"

#include <gtest/gtest.h>

#include "tests/support/GameFixture.hpp"

namespace {

using FadeoutLayerTest = game::test::GameFixture;

TEST_F(FadeoutLayerTest, ItAsksForOneColourStepAndFadesItsPanelInToOpacity240ThenLeaves) {
  RuntimeParam* param = RuntimeParam::getInstance();
  fadeoutLayer* layer = fadeoutLayer::create();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(param->bgColorStep);
  ASSERT_NE(layer->panel, nullptr);
  EXPECT_EQ(layer->panel->getOpacity(), 0);
  scene->addChild(layer);
  // The layer removes itself, so the raw pointer may not be used after that; the weak reference
  // turns null once the layer is destroyed.
  const engine::WeakRef<fadeoutLayer> weak(layer);

  // Each frame adds 4.25, truncated: 4 a step.
  runFrames(1);
  EXPECT_EQ(layer->panel->getOpacity(), 4);
  runFrames(29);
  // Thirty steps of 4; sixty give the final 240.
  EXPECT_EQ(layer->panel->getOpacity(), 120);
  runFrames(30);
  ASSERT_EQ(weak.get(), layer);
  EXPECT_EQ(layer->panel->getOpacity(), 240);  // never fully opaque
  EXPECT_EQ(layer->getParent(), scene);
  runFrames(1);  // the delay after the last step, then the layer removes itself
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(FadeoutLayerTest, WithoutItsLayoutItIsNotMadeAndSaysWhy) {
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_SCREEN_FIXTURES "/nothing-here");
  // A layout cached by an earlier test would let the creation succeed in spite of the missing
  // folder.
  engine::LayoutLoader::purgeCache();
  EXPECT_EQ(fadeoutLayer::create(), nullptr);
  EXPECT_TRUE(logged("fadeoutLayer.csb"));
  EXPECT_TRUE(RuntimeParam::getInstance()->bgColorStep);  // asked for at construction
}

}  // namespace
