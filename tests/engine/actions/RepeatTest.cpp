#include "engine/actions/Repeat.hpp"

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

using RepeatTest = test::ActionFixture;

CallFunc* recordFrame(std::vector<int>& frames) {
  return CallFunc::create([&frames] { frames.push_back(test::ActionFixture::currentFrame()); });
}

// Each round starts in the frame where the previous one ended: "call, wait 0.1 s" three times
// calls in frames 1, 7 and 13 and ends in frame 19, as the three pairs in a sequence would.
TEST_F(RepeatTest, RoundsFollowEachOtherLikeASequenceOfCopies) {
  std::vector<int> calls;
  Repeat* repeat = Repeat::create(Sequence::create(recordFrame(calls), DelayTime::create(0.1f)), 3);
  ASSERT_NE(repeat, nullptr);
  EXPECT_FLOAT_EQ(repeat->getDuration(), 0.3f);
  m_node->runAction(repeat);
  runUntilFrame(18);
  EXPECT_EQ(calls, (std::vector<int>{1, 7, 13}));
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
  runFrame();
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, MovesRepeatedAddUpWithoutLosingAFrame) {
  m_node->runAction(Repeat::create(MoveBy::create(0.5f, Vec2(10, 0)), 2));
  runUntilFrame(31);
  EXPECT_NEAR(m_node->getPositionX(), 10, 1e-4);
  runUntilFrame(46);
  EXPECT_NEAR(m_node->getPositionX(), 15, 1e-4);
  runUntilFrame(60);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
  runFrame();
  EXPECT_NEAR(m_node->getPositionX(), 20, 1e-4);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, InstantActionRepeatedRunsAllRoundsInOneFrame) {
  std::vector<int> calls;
  m_node->runAction(Repeat::create(recordFrame(calls), 4));
  runFrame();
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ZeroTimesDoesNothing) {
  std::vector<int> calls;
  m_node->runAction(Repeat::create(recordFrame(calls), 0));
  runFrame();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, NullActionGivesNull) {
  captureLog();
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(m_log.size(), 2u);
}

// A turn by 180 degrees every 3 s, forever (the background's dots): one degree per frame, with no
// frame lost or doubled where a round ends and the next begins, until it is stopped.
TEST_F(RepeatTest, ForeverTurnsSmoothlyUntilStopped) {
  Action* spin = m_node->runAction(RepeatForever::create(RotateBy::create(3, 180)));
  runUntilFrame(181);
  EXPECT_NEAR(m_node->getRotation(), 180, 1e-3);
  runFrame();
  EXPECT_NEAR(m_node->getRotation(), 181, 1e-3);
  runUntilFrame(361);
  EXPECT_NEAR(m_node->getRotation(), 360, 1e-3);
  runUntilFrame(400);
  EXPECT_NEAR(m_node->getRotation(), 399, 1e-3);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
  m_node->stopAction(spin);
  runUntilFrame(410);
  EXPECT_NEAR(m_node->getRotation(), 399, 1e-3);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

// The game-over screen's hint: fade out over 0.5 s, then the reverse, forever.
TEST_F(RepeatTest, ForeverFadeOutAndBack) {
  FadeOut* out = FadeOut::create(0.5f);
  m_node->runAction(RepeatForever::create(Sequence::create(out, out->reverse())));
  runUntilFrame(16);
  EXPECT_EQ(m_node->getOpacity(), 128);
  runUntilFrame(31);
  EXPECT_EQ(m_node->getOpacity(), 0);
  runUntilFrame(61);
  EXPECT_EQ(m_node->getOpacity(), 255);
  runUntilFrame(91);
  EXPECT_EQ(m_node->getOpacity(), 0);
  runUntilFrame(121);
  EXPECT_EQ(m_node->getOpacity(), 255);
}

// The revive bar's pulse: scale by 1.1 over 0.3 s, then the reverse, forever; the scale comes back
// to where it started after every round.
TEST_F(RepeatTest, ForeverPulseReturnsToItsStart) {
  ScaleBy* grow = ScaleBy::create(0.3f, 1.1f);
  m_node->runAction(RepeatForever::create(Sequence::create(grow, grow->reverse())));
  runUntilFrame(19);
  EXPECT_NEAR(m_node->getScale(), 1.1f, 1e-5);
  for (int round = 1; round <= 5; ++round) {
    runUntilFrame(1 + 36 * round);
    EXPECT_NEAR(m_node->getScale(), 1.0f, 1e-5) << "round " << round;
  }
}

// A round that takes no time runs once per frame (a frame never loops endlessly).
TEST_F(RepeatTest, ForeverInstantActionRunsOncePerFrame) {
  std::vector<int> calls;
  m_node->runAction(RepeatForever::create(recordFrame(calls)));
  runUntilFrame(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

// A round "call, wait 1/120 s" also runs once per frame: the wait lasts one frame.
TEST_F(RepeatTest, ForeverCallAndShortWaitRunsOncePerFrame) {
  std::vector<int> calls;
  m_node->runAction(
      RepeatForever::create(Sequence::create(recordFrame(calls), DelayTime::create(1.0f / 120))));
  runUntilFrame(4);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace engine
