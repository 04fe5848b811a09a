// Stopping actions from outside: one, by tag, all; what stays and what goes on.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.hpp"
#include "tests/engine/actions/ActionTestSupport.hpp"

namespace engine {
namespace {

using StopTest = test::ActionFixture;

TEST_F(StopTest, StopOneLeavesTheOthersRunning) {
  Action* move = m_node->runAction(MoveBy::create(1, Vec2(60, 0)));
  m_node->runAction(RotateBy::create(1, 60));
  runUntilFrame(16);
  m_node->stopAction(move);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
  runUntilFrame(61);
  EXPECT_NEAR(m_node->getPositionX(), 15, 1e-3);  // stays where it was stopped
  EXPECT_NEAR(m_node->getRotation(), 60, 1e-3);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(StopTest, StopByTag) {
  Action* fade = FadeOut::create(1);
  fade->setTag(7);
  m_node->runAction(fade);
  m_node->runAction(MoveBy::create(1, Vec2(60, 0)));
  EXPECT_EQ(m_node->getActionByTag(7), fade);
  runUntilFrame(31);
  m_node->stopActionByTag(7);
  EXPECT_EQ(m_node->getActionByTag(7), nullptr);
  const uint8_t opacity = m_node->getOpacity();
  runUntilFrame(61);
  EXPECT_EQ(m_node->getOpacity(), opacity);
  EXPECT_EQ(m_node->getPositionX(), 60);
}

TEST_F(StopTest, StopAllEndsSequencesBeforeTheirCalls) {
  std::vector<int> calls;
  m_node->runAction(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([&calls] { calls.push_back(1); })));
  m_node->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&calls] { calls.push_back(2); }))));
  runUntilFrame(20);
  EXPECT_EQ(calls, (std::vector<int>{2, 2, 2}));  // frames 7, 13, 19
  m_node->stopAllActions();
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
  runUntilFrame(60);
  EXPECT_EQ(calls, (std::vector<int>{2, 2, 2}));
}

// A stopped action run again starts from its beginning, from where the node is now.
TEST_F(StopTest, StoppedSequenceRunAgainStartsOver) {
  std::vector<int> calls;
  Sequence* sequence =
      Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                       CallFunc::create([&calls] { calls.push_back(test::ActionFixture::currentFrame()); }));
  sequence->retain();
  m_node->runAction(sequence);
  runUntilFrame(16);
  m_node->stopAction(sequence);
  EXPECT_NEAR(m_node->getPositionX(), 5, 1e-3);
  m_node->runAction(sequence);  // first step in frame 17
  runUntilFrame(47);
  EXPECT_NEAR(m_node->getPositionX(), 15, 1e-3);
  EXPECT_EQ(calls, std::vector<int>{47});
  sequence->release();
}

// Actions wait while their node is off stage and go on when it comes back.
TEST_F(StopTest, ActionsWaitWhileTheNodeIsOffStage) {
  m_node->retain();
  m_node->runAction(MoveBy::create(1, Vec2(60, 0)));
  runUntilFrame(16);
  m_node->removeFromParentAndCleanup(false);
  runUntilFrame(40);
  EXPECT_NEAR(m_node->getPositionX(), 15, 1e-3);
  m_scene->addChild(m_node);
  runUntilFrame(55);  // 15 more frames of the move after the 15 before
  EXPECT_NEAR(m_node->getPositionX(), 30, 1e-3);
  m_node->release();
}

}  // namespace
}  // namespace engine
