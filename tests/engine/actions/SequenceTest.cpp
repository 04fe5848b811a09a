#include "engine/actions/Sequence.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.hpp"
#include "engine/actions/Ease.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/Move.hpp"
#include "engine/actions/Repeat.hpp"
#include "engine/actions/Rotate.hpp"
#include "engine/actions/Spawn.hpp"
#include "tests/engine/actions/ActionTestSupport.hpp"

namespace engine {
namespace {

using SequenceTest = test::ActionFixture;

// Records the number of the frame in which it is called.
CallFunc* recordFrame(std::vector<int>& frames) {
  return CallFunc::create([&frames] { frames.push_back(test::ActionFixture::currentFrame()); });
}

// The fade layer's sequence: 60 pairs "call, wait 1/120 s", then a last call. Frame 1 is the
// sequence's first step: the first call runs and the first wait takes its first step (elapsed 0).
// In frame 2 that wait has counted 1/60 s ≥ 1/120 s and ends; the second call runs in the same
// frame and the second wait starts. So call k runs in frame k: the calls take 60 consecutive
// frames, and the last call, after the 60th wait, runs in frame 61 — 60 frames (1 s at 60 frames
// per second) after the first step, although the nominal duration is only 0.5 s.
TEST_F(SequenceTest, SixtyCallWaitPairsRunOneCallPerFrameAndEndSixtyFramesLater) {
  std::vector<int> calls;
  std::vector<int> last;
  std::vector<FiniteTimeAction*> steps;
  for (int i = 0; i < 60; ++i) {
    steps.push_back(recordFrame(calls));
    steps.push_back(DelayTime::create(1.0f / 120));
  }
  steps.push_back(recordFrame(last));
  Sequence* sequence = Sequence::create(steps);
  ASSERT_NE(sequence, nullptr);
  EXPECT_FLOAT_EQ(sequence->getDuration(), 0.5f);
  m_node->runAction(sequence);

  runUntilFrame(60);
  ASSERT_EQ(calls.size(), 60u);
  for (int k = 1; k <= 60; ++k) EXPECT_EQ(calls[k - 1], k) << "call " << k;
  EXPECT_TRUE(last.empty());
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);

  runFrame();  // frame 61
  EXPECT_EQ(last, std::vector<int>{61});
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

// A wait shorter than a frame still lasts one frame; a longer one lasts its length rounded up to
// whole frames. Rows: the frame interval, and the frame of the last call of the same 60 pairs.
struct PairRate {
  float dt;
  int lastCallFrame;  // the frame of call 60
  int endFrame;       // the frame of the final call
};

class SequencePairRateTest : public test::ActionFixture, public ::testing::WithParamInterface<PairRate> {};

TEST_P(SequencePairRateTest, WaitsShorterThanAFrameLastOneFrame) {
  const PairRate rate = GetParam();
  Director::getInstance()->setAnimationInterval(rate.dt);
  std::vector<int> calls;
  std::vector<int> last;
  std::vector<FiniteTimeAction*> steps;
  for (int i = 0; i < 60; ++i) {
    steps.push_back(recordFrame(calls));
    steps.push_back(DelayTime::create(1.0f / 120));
  }
  steps.push_back(recordFrame(last));
  m_node->runAction(Sequence::create(steps));
  runUntilFrame(rate.endFrame);
  ASSERT_EQ(calls.size(), 60u);
  EXPECT_EQ(calls.back(), rate.lastCallFrame);
  EXPECT_EQ(last, std::vector<int>{rate.endFrame});
}

INSTANTIATE_TEST_SUITE_P(Rates, SequencePairRateTest,
                         ::testing::Values(PairRate{1.0f / 60, 60, 61},    // a wait ends at the next frame
                                           PairRate{1.0f / 30, 60, 61},    // the same at 30 frames per second
                                           PairRate{1.0f / 120, 60, 61},   // one frame is exactly one wait
                                           PairRate{1.0f / 240, 119, 121}  // two frames per wait
                                           ));

// A wait then a call, run before frame 1: the wait's first step (frame 1) counts elapsed 0 and
// each later frame adds 1/60 s, so in frame k the elapsed time is (k − 1)/60 s. The wait ends in
// the first frame in which that reaches its duration, and the call runs in that same frame:
// 0.5 s → frame 31. Durations that are whole numbers of frames must not gain or lose a frame
// through the rounding of the summed frame times (1 s → 61, not 62; 0.85 s = 51 frames → 52).
struct WaitCase {
  float seconds;
  int callFrame;
};

class SequenceWaitTest : public test::ActionFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceWaitTest, CallAfterAWaitRunsInTheFrameWhereTheWaitEnds) {
  const WaitCase wait = GetParam();
  std::vector<int> calls;
  m_node->runAction(Sequence::create({DelayTime::create(wait.seconds), recordFrame(calls)}));
  runUntilFrame(wait.callFrame - 1);
  EXPECT_TRUE(calls.empty());
  runFrame();
  EXPECT_EQ(calls, std::vector<int>{wait.callFrame});
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Waits, SequenceWaitTest,
                         ::testing::Values(WaitCase{0.5f, 31}, WaitCase{0.0f, 1}, WaitCase{1.0f / 60, 2},
                                           WaitCase{0.01f, 2}, WaitCase{0.85f, 52}, WaitCase{1.0f, 61},
                                           WaitCase{1.25f, 76}, WaitCase{3.0f, 181}, WaitCase{10.0f, 601}));

TEST_F(SequenceTest, InstantActionsRunInTheFrameInWhichTheActionBeforeThemEnded) {
  std::vector<int> a, b, c;
  m_node->runAction(Sequence::create(recordFrame(a), recordFrame(b), DelayTime::create(0.1f), recordFrame(c),
                                     DelayTime::create(0.1f), recordFrame(a)));
  runUntilFrame(20);
  EXPECT_EQ(a, (std::vector<int>{1, 13}));  // at the start, then after 6 + 6 frames
  EXPECT_EQ(b, std::vector<int>{1});
  EXPECT_EQ(c, std::vector<int>{7});
}

// The shake at the end of a round: five moves in a row, 0.5 s = 30 frames in all. The moves of
// whole frames end on them (0.05 s = 3 frames, 0.0666667 s = 4, 0.1 s = 6); 0.125 s = 7.5 frames
// ends in the 8th and carries half a frame into 0.1583333 s = 9.5 frames, which then ends 9 frames
// later: the sequence ends in frame 31, 30 frames after its first step. Every move ends exactly at
// its target: the sum, (0, 0), is reached.
TEST_F(SequenceTest, MovesInARowLastTheirSumAndEndExactly) {
  m_node->setPosition(500, 800);
  std::vector<int> ends;
  m_node->runAction(Sequence::create({MoveBy::create(0.05f, Vec2(-88.05f, 64)), recordFrame(ends),
                                      MoveBy::create(0.0666667f, Vec2(138, -72)), recordFrame(ends),
                                      MoveBy::create(0.1f, Vec2(-75, 28)), recordFrame(ends),
                                      MoveBy::create(0.125f, Vec2(52.05f, -6)), recordFrame(ends),
                                      MoveBy::create(0.1583333f, Vec2(-27, -14)), recordFrame(ends)}));
  runFrame();
  EXPECT_EQ(m_node->getPosition(), Vec2(500, 800));  // first step: elapsed 0
  runFrame();
  EXPECT_NEAR(m_node->getPositionX(), 500 - 88.05f / 3, 1e-3);
  runUntilFrame(40);
  EXPECT_EQ(ends, (std::vector<int>{4, 8, 14, 22, 31}));
  EXPECT_NEAR(m_node->getPositionX(), 500, 1e-3);
  EXPECT_NEAR(m_node->getPositionY(), 800, 1e-3);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

// Steps of 0.04 s = 2.4 frames: the time a step overran in the frame where it ended is carried into
// the next, so the n-th step ends ceil(2.4 n) frames after the first step (frame 1), as the sum of
// the steps says, and not 3 n frames after it. The same holds across instant actions, for a
// sequence nested in a sequence, a spawn in a sequence, and the rounds of a repeat. A step shorter
// than a frame still takes a frame, and what it was held back by is not carried on: after the
// fade's 60 pairs "call, wait 1/120 s" a wait of 0.5 s ends 30 frames after the last pair.
struct CarryCase {
  const char* name;
  FiniteTimeAction* (*build)(std::vector<int>& calls);
  std::vector<int> calls;  // frames of the calls
  int endFrame;            // the frame in which the whole action ends
};

void PrintTo(const CarryCase& row, std::ostream* out) {
  *out << row.name;
}

DelayTime* wait04() {
  return DelayTime::create(0.04f);
}

const CarryCase kCarryCases[] = {
    {"WaitsThenACall",
     [](std::vector<int>& calls) -> FiniteTimeAction* {
       std::vector<FiniteTimeAction*> steps;
       for (int i = 0; i < 10; ++i) steps.push_back(wait04());
       steps.push_back(recordFrame(calls));
       return Sequence::create(steps);
     },
     {25},
     25},
    {"ACallAfterEachWait",
     [](std::vector<int>& calls) -> FiniteTimeAction* {
       return Sequence::create(wait04(), recordFrame(calls), wait04(), recordFrame(calls), wait04(),
                               recordFrame(calls));
     },
     {4, 6, 9},
     9},
    {"NestedSequence",
     [](std::vector<int>& calls) -> FiniteTimeAction* {
       return Sequence::create(Sequence::create(wait04(), wait04()),
                               Sequence::create(wait04(), recordFrame(calls)), wait04(), recordFrame(calls));
     },
     {9, 11},
     11},
    {"SpawnInASequence",
     [](std::vector<int>& calls) -> FiniteTimeAction* {
       return Sequence::create(wait04(), Spawn::create(wait04(), DelayTime::create(0.02f)),
                               recordFrame(calls), wait04(), recordFrame(calls));
     },
     {6, 9},
     9},
    {"RepeatOfASequence",
     [](std::vector<int>& calls) -> FiniteTimeAction* {
       return Repeat::create(Sequence::create(recordFrame(calls), wait04()), 5);
     },
     {1, 4, 6, 9, 11},
     13},
    {"RepeatInASequence",
     [](std::vector<int>& calls) -> FiniteTimeAction* {
       return Sequence::create(Repeat::create(wait04(), 3), recordFrame(calls), Repeat::create(wait04(), 2),
                               recordFrame(calls));
     },
     {9, 13},
     13},
    {"LongWaitAfterTheFadesPairs",
     [](std::vector<int>& calls) -> FiniteTimeAction* {
       std::vector<FiniteTimeAction*> steps;
       for (int i = 0; i < 60; ++i) {
         steps.push_back(CallFunc::create([] {}));
         steps.push_back(DelayTime::create(1.0f / 120));
       }
       steps.push_back(recordFrame(calls));
       steps.push_back(DelayTime::create(0.5f));
       steps.push_back(recordFrame(calls));
       return Sequence::create(steps);
     },
     {61, 91},
     91},
};

class SequenceCarryTest : public test::ActionFixture, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(SequenceCarryTest, StepsInARowLastTheSumOfTheirDurations) {
  const CarryCase& row = GetParam();
  std::vector<int> calls;
  FiniteTimeAction* action = row.build(calls);
  ASSERT_NE(action, nullptr);
  m_node->runAction(action);
  runUntilFrame(row.endFrame - 1);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
  runFrame();
  EXPECT_EQ(calls, row.calls);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Compositions, SequenceCarryTest, ::testing::ValuesIn(kCarryCases),
                         [](const ::testing::TestParamInfo<CarryCase>& info) {
                           return std::string(info.param.name);
                         });

// A repeat forever of "wait 0.04 s, call" calls every 2.4 frames on average: 250 calls in the
// 600 frames (10 s) after its first step, not 200.
TEST_F(SequenceTest, RepeatForeverOfAShortSequenceKeepsItsAverageRate) {
  std::vector<int> calls;
  m_node->runAction(RepeatForever::create(Sequence::create(wait04(), recordFrame(calls))));
  runUntilFrame(601);
  EXPECT_EQ(calls.size(), 250u);
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ((std::vector<int>(calls.begin(), calls.begin() + 3)), (std::vector<int>{4, 6, 9}));
}

TEST_F(SequenceTest, ValuesAtChosenFramesFollowEachActionInTurn) {
  m_node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(60, 0)), MoveBy::create(0.5f, Vec2(0, 30))));
  runUntilFrame(16);  // 0.25 s into the first move
  EXPECT_NEAR(m_node->getPositionX(), 30, 1e-3);
  EXPECT_EQ(m_node->getPositionY(), 0);
  runUntilFrame(31);  // the first move ends; the second takes its first step
  EXPECT_EQ(m_node->getPosition(), Vec2(60, 0));
  runUntilFrame(46);
  EXPECT_NEAR(m_node->getPositionY(), 15, 1e-3);
  runUntilFrame(61);
  EXPECT_EQ(m_node->getPosition(), Vec2(60, 30));
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ReverseRetracesTheStepsInTheOppositeOrder) {
  Sequence* forward = Sequence::create(MoveBy::create(0.5f, Vec2(60, 0)), MoveBy::create(0.5f, Vec2(0, 30)));
  Sequence* backward = forward->reverse();
  ASSERT_NE(backward, nullptr);
  m_node->setPosition(60, 30);
  m_node->runAction(backward);
  runUntilFrame(31);  // the y move comes first
  EXPECT_NEAR(m_node->getPositionX(), 60, 1e-3);
  EXPECT_NEAR(m_node->getPositionY(), 0, 1e-3);
  runUntilFrame(61);
  EXPECT_NEAR(m_node->getPositionX(), 0, 1e-3);
  EXPECT_NEAR(m_node->getPositionY(), 0, 1e-3);
}

// Under an easing wrapper the sequence is driven by progress, mapped onto the nominal durations.
TEST_F(SequenceTest, ProgressIsMappedOntoNominalDurationsUnderAnEase) {
  std::vector<int> middle;
  m_node->runAction(EaseSineInOut::create(Sequence::create(
      MoveBy::create(0.5f, Vec2(100, 0)), recordFrame(middle), MoveBy::create(0.5f, Vec2(0, 100)))));
  runUntilFrame(30);
  EXPECT_TRUE(middle.empty());
  runFrame();  // t = 0.5: the eased progress is 0.5, the end of the first move
  EXPECT_EQ(middle, std::vector<int>{31});
  EXPECT_NEAR(m_node->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(m_node->getPositionY(), 0, 1e-3);
  runUntilFrame(46);  // t = 0.75 → eased (1 − cos(0.75π)) ÷ 2 ≈ 0.8536 → 0.7071 into the second move
  EXPECT_NEAR(m_node->getPositionY(), 70.71f, 0.01);
  runUntilFrame(61);
  EXPECT_EQ(m_node->getPosition(), Vec2(100, 100));
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, CreationForms) {
  captureLog();
  EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
  ASSERT_EQ(m_log.size(), 1u);
  EXPECT_NE(m_log[0].find("Sequence.cpp"), std::string::npos);
  EXPECT_NE(m_log[0].find("null"), std::string::npos);

  Sequence* three =
      Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.5f, Vec2(1, 1)), Hide::create());
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->getActions().size(), 3u);
  EXPECT_FLOAT_EQ(three->getDuration(), 0.75f);
  EXPECT_EQ(Sequence::create(DelayTime::create(1))->getActions().size(), 1u);

  // An empty sequence ends at its first step.
  m_node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
  runFrame();
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, CloneRunsTheSameStepsIndependently) {
  std::vector<int> calls;
  Sequence* original =
      Sequence::create(DelayTime::create(0.1f), recordFrame(calls), RotateBy::create(0.1f, 30));
  Node* other = Node::create();
  m_scene->addChild(other);
  m_node->runAction(original);
  runUntilFrame(3);
  other->runAction(original->clone());  // first step in frame 4
  runUntilFrame(20);
  EXPECT_EQ(calls, (std::vector<int>{7, 10}));
  EXPECT_FLOAT_EQ(m_node->getRotation(), 30);
  EXPECT_FLOAT_EQ(other->getRotation(), 30);
}

}  // namespace
}  // namespace engine
