/*
 * Checks that the parts of a spawn advance in the same frames and that the spawn lasts as long as
 * its longest part. The tests run a spawn on the fixture's node and read the node's properties at
 * chosen frames. The first step counts no elapsed time, so frame k shows the state at (k − 1)/60
 * s. The reversed spawn and creation with a null part are covered as well.
 */
#include "engine/actions/Spawn.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/DelayTime.hpp"
#include "engine/actions/Fade.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/Move.hpp"
#include "engine/actions/Rotate.hpp"
#include "engine/actions/Scale.hpp"
#include "engine/actions/Sequence.hpp"
#include "tests/engine/actions/ActionTestSupport.hpp"

namespace engine {
namespace {

using SpawnTest = test::ActionFixture;

TEST_F(SpawnTest, ActionsRunTogetherAndTheSpawnEndsWithTheLongest) {
  Spawn* spawn =
      Spawn::create(MoveBy::create(1, Vec2(60, 0)), FadeTo::create(0.5f, 0), ScaleTo::create(0.25f, 2));
  ASSERT_NE(spawn, nullptr);
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
  m_node->runAction(spawn);
  // At 0.25 s the move is a quarter done, the fade is halfway and the scale has just reached its
  // target.
  runUntilFrame(16);
  EXPECT_NEAR(m_node->getPositionX(), 15, 1e-3);
  EXPECT_EQ(m_node->getOpacity(), 128);  // 255 − 255 × 0.5 = 127.5, rounded
  EXPECT_FLOAT_EQ(m_node->getScale(), 2);
  runUntilFrame(31);
  EXPECT_EQ(m_node->getOpacity(), 0);
  EXPECT_NEAR(m_node->getPositionX(), 30, 1e-3);
  runUntilFrame(60);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
  runFrame();
  EXPECT_EQ(m_node->getPosition(), Vec2(60, 0));
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

// Both moves change the same position, so each has to add its own share; if one wrote an absolute
// position, the other's part would be lost.
TEST_F(SpawnTest, TwoMovesAddUp) {
  m_node->runAction(Spawn::create({MoveBy::create(1, Vec2(100, 0)), MoveBy::create(1, Vec2(0, 50))}));
  runUntilFrame(31);
  EXPECT_NEAR(m_node->getPositionX(), 50, 1e-3);
  EXPECT_NEAR(m_node->getPositionY(), 25, 1e-3);
  runUntilFrame(61);
  EXPECT_EQ(m_node->getPosition(), Vec2(100, 50));
}

TEST_F(SpawnTest, InstantActionsRunInTheFirstStep) {
  int calls = 0;
  m_node->runAction(
      Spawn::create(CallFunc::create([&calls] { ++calls; }), Hide::create(), DelayTime::create(0.1f)));
  runFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(m_node->isVisible());
  // The wait of 6 frames ends in frame 7, and the call must not be repeated while the spawn is
  // still waiting.
  runUntilFrame(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

// The reverse waits before its shorter parts so that all of them end together, as the original
// ones began together: the turn (0.5 s) comes back only in the second half.
TEST_F(SpawnTest, ReverseEndsItsPartsTogether) {
  Spawn* spawn = Spawn::create(MoveBy::create(1, Vec2(60, 0)), RotateBy::create(0.5f, 90));
  Spawn* back = spawn->reverse();
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->getDuration(), 1);
  m_node->setPosition(60, 0);
  m_node->setRotation(90);
  m_node->runAction(back);
  runUntilFrame(31);
  EXPECT_NEAR(m_node->getPositionX(), 30, 1e-3);
  EXPECT_FLOAT_EQ(m_node->getRotation(), 90);
  // At 0.75 s the turn is 0.25 s into its 0.5 s, so half of the 90 degrees is left.
  runUntilFrame(46);
  EXPECT_NEAR(m_node->getRotation(), 45, 1e-3);
  runUntilFrame(61);
  EXPECT_NEAR(m_node->getPositionX(), 0, 1e-3);
  EXPECT_NEAR(m_node->getRotation(), 0, 1e-3);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, NullPartGivesNull) {
  captureLog();
  EXPECT_EQ(Spawn::create({MoveBy::create(1, Vec2(1, 0)), nullptr}), nullptr);
  ASSERT_EQ(m_log.size(), 1u);
  EXPECT_NE(m_log[0].find("Spawn.cpp"), std::string::npos);
}

}  // namespace
}  // namespace engine
