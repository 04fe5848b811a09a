/*
 * Checks the layer that counts down while an advertisement is awaited: it leaves the scene when
 * the count runs out or when MSG_REMOVE_WAITAD arrives. The count stands still while the shared
 * gameState is VideoPlaying.
 */
#include "screens/waitAdLayer.h"

#include <gtest/gtest.h>

#include "state/MessageNames.h"
#include "tests/support/GameFixture.hpp"

namespace {

using WaitAdLayerTest = game::test::GameFixture;

// One tick a second: 2 are left after four ticks, so the fifth brings the count to 1 and the layer
// goes.
TEST_F(WaitAdLayerTest, WithoutAVideoItGoesOnTheFifthTick) {
  waitAdLayer* layer = keep(waitAdLayer::create());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getOpacity(), 220);
  scene->addChild(layer, 999);
  runSeconds(4.5f);
  EXPECT_EQ(layer->ticksLeft, 2);
  EXPECT_EQ(layer->getParent(), scene);
  runSeconds(1.0f);
  EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(WaitAdLayerTest, APlayingVideoHoldsTheCountWhichResumesWhereItStood) {
  waitAdLayer* layer = keep(waitAdLayer::create());
  scene->addChild(layer, 999);
  runSeconds(2.5f);
  EXPECT_EQ(layer->ticksLeft, 4);
  RuntimeParam::getInstance()->gameState = GameState::VideoPlaying;
  runSeconds(30.0f);
  EXPECT_EQ(layer->ticksLeft, 4);
  EXPECT_EQ(layer->getParent(), scene);
  RuntimeParam::getInstance()->gameState = GameState::GameOver;
  // One tick from the held 4, so the thirty seconds of video cost nothing.
  runSeconds(1.0f);
  EXPECT_EQ(layer->ticksLeft, 3);
}

TEST_F(WaitAdLayerTest, TheMessageRemovesItAndIsHarmlessWithoutOne) {
  engine::NotificationCenter::getInstance()->postNotification(MSG_REMOVE_WAITAD);
  waitAdLayer* layer = keep(waitAdLayer::create());
  scene->addChild(layer, 999);
  engine::NotificationCenter::getInstance()->postNotification(MSG_REMOVE_WAITAD);
  EXPECT_EQ(layer->getParent(), nullptr);
  runFrames(2);
  // Posted after the layer has gone, as the first was posted before it existed; reaching the end
  // is the check.
  engine::NotificationCenter::getInstance()->postNotification(MSG_REMOVE_WAITAD);
}

}  // namespace
