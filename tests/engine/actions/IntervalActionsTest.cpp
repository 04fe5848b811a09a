// Values of the single interval actions at chosen frames. Frame 1 is an action's first step
// (elapsed 0); in frame k the elapsed time is (k − 1)/60 s, so progress t = (k − 1)/60 ÷ duration.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Blink.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/Fade.hpp"
#include "engine/actions/Move.hpp"
#include "engine/actions/Rotate.hpp"
#include "engine/actions/Scale.hpp"
#include "engine/actions/Tint.hpp"
#include "tests/engine/actions/ActionTestSupport.hpp"

namespace engine {
namespace {

// One row of the table: a node's starting state, an action, and what one property must read after
// chosen frames. A row looks at a single value, so an action that changes two of them takes two
// rows, as MoveByX and MoveByY do with the same move.
struct IntervalCase {
  std::string name;
  // Runs before the action is made and started, so the action finds this state at its first step.
  // An empty lambda keeps the node's defaults, such as scale 1 and opacity 255.
  std::function<void(Node*)> prepare;         // the node's state before the action runs
  // A maker and not a finished action: GoogleTest builds the table before a fixture's SetUp resets
  // the director, so the action has to be created inside the test.
  std::function<ActionInterval*()> make;      // the action
  std::function<float(const Node*)> read;     // the value looked at
  // Must be in ascending frame order, because the test walks the list once with a single index. An
  // entry out of order is never matched and blocks those after it, which the count check at the
  // end reports.
  std::vector<std::pair<int, float>> values;  // (frame, value after that frame)
  // Follows from the duration as 60 × seconds + 1: 0.5 s ends in frame 31, 1 s in frame 61 and 3 s
  // in frame 181.
  int doneFrame;                              // the frame in which the action ends
};

// Must stay in the namespace of IntervalCase for GoogleTest to find it; failures then print the
// row's name.
void PrintTo(const IntervalCase& c, std::ostream* os) {
  *os << c.name;
}

using IntervalActionsTest = test::ActionFixture;

// The fixture of the table-driven test. It is a class of its own because TEST_P needs the
// parameter interface, while the plain tests below use the alias IntervalActionsTest, whose name
// differs by one letter.
class IntervalActionTest : public test::ActionFixture, public ::testing::WithParamInterface<IntervalCase> {};

// Steps through the action one frame at a time and goes one frame past its end, so that a row
// checks the values on the way, the exact frame of the end and that the node is left alone
// afterwards.
TEST_P(IntervalActionTest, ValuesAtChosenFramesAndEndFrame) {
  const IntervalCase& c = GetParam();
  c.prepare(m_node);
  ActionInterval* action = c.make();
  ASSERT_NE(action, nullptr);
  m_node->runAction(action);
  std::size_t next = 0;
  float end = 0;
  for (int frame = 1; frame <= c.doneFrame + 1; ++frame) {
    runFrame();
    // A loop and not a single check, so a row may list more than one value for the same frame.
    while (next < c.values.size() && c.values[next].first == frame) {
      // The tolerance only absorbs float error. Opacity and colour are whole numbers, so being off
      // by one fails.
      EXPECT_NEAR(c.read(m_node), c.values[next].second, 1e-3) << "frame " << frame;
      ++next;
    }
    // Checked after each frame, so an action that ends a frame early or late fails even when its
    // values are right.
    EXPECT_EQ(m_node->getNumberOfRunningActions(), frame < c.doneFrame ? 1u : 0u) << "frame " << frame;
    // Kept for the comparison after the extra frame, where the value must be exactly the same.
    if (frame == c.doneFrame) end = c.read(m_node);
  }
  // Catches entries the loop never reached, which would otherwise pass without being checked.
  EXPECT_EQ(next, c.values.size()) << "values listed beyond the end";
  EXPECT_EQ(c.read(m_node), end) << "nothing changes after the end";
}

// The readers turn each property into a float, so that one table type and one comparison serve
// positions, whole-number colours and visibility alike.
const auto kX = [](const Node* n) { return n->getPositionX(); };
const auto kY = [](const Node* n) { return n->getPositionY(); };
const auto kScaleX = [](const Node* n) { return n->getScaleX(); };
const auto kScaleY = [](const Node* n) { return n->getScaleY(); };
const auto kRotation = [](const Node* n) { return n->getRotation(); };
const auto kOpacity = [](const Node* n) { return static_cast<float>(n->getOpacity()); };
const auto kRed = [](const Node* n) { return static_cast<float>(n->getColor().r); };
const auto kGreen = [](const Node* n) { return static_cast<float>(n->getColor().g); };
// Visibility becomes 1 or 0, far enough apart for the tolerance not to matter.
const auto kVisible = [](const Node* n) { return n->isVisible() ? 1.0f : 0.0f; };

// Worked rows: MoveByX in frame 31 is at t = 30/60, so 10 + 120 × 0.5 = 70. ScaleBy multiplies the
// starting scale: 1.5 × 2 = 3 at the end, and 2.25 halfway in frame 16 of a half-second action.
// RotateTo goes straight from 30 to −90 through −30, and a goal of 450 is not reduced to 90, so
// halfway is 225. TintToGreen in frame 16 is 255 − 155 × 0.25 = 216.25, rounded to 216. The blink
// of a hidden node ends hidden, because it gives back the earlier visibility.
INSTANTIATE_TEST_SUITE_P(
    Actions, IntervalActionTest,
    ::testing::Values(IntervalCase{"MoveByX",
                                   [](Node* n) { n->setPosition(10, 20); },
                                   [] { return MoveBy::create(1, Vec2(120, -60)); },
                                   kX,
                                   {{1, 10}, {2, 12}, {31, 70}, {60, 128}},
                                   61},
                      IntervalCase{"MoveByY",
                                   [](Node* n) { n->setPosition(10, 20); },
                                   [] { return MoveBy::create(1, Vec2(120, -60)); },
                                   kY,
                                   {{31, -10}, {61, -40}},
                                   61},
                      IntervalCase{"MoveToX",
                                   [](Node* n) { n->setPosition(40, 5); },
                                   [] { return MoveTo::create(0.5f, Vec2(100, -5)); },
                                   kX,
                                   {{1, 40}, {16, 70}, {31, 100}},
                                   31},
                      IntervalCase{"MoveToY",
                                   [](Node* n) { n->setPosition(40, 5); },
                                   [] { return MoveTo::create(0.5f, Vec2(100, -5)); },
                                   kY,
                                   {{16, 0}, {31, -5}},
                                   31},
                      IntervalCase{"ScaleTo",
                                   [](Node*) {},
                                   [] { return ScaleTo::create(1, 3); },
                                   kScaleX,
                                   {{1, 1}, {31, 2}, {61, 3}},
                                   61},
                      IntervalCase{"ScaleToAxes",
                                   [](Node* n) { n->setScale(2, 4); },
                                   [] { return ScaleTo::create(0.5f, 1, 0.5f); },
                                   kScaleY,
                                   {{16, 2.25f}, {31, 0.5f}},
                                   31},
                      IntervalCase{"ScaleBy",
                                   [](Node* n) { n->setScale(1.5f); },
                                   [] { return ScaleBy::create(0.5f, 2); },
                                   kScaleX,
                                   {{16, 2.25f}, {31, 3}},
                                   31},
                      IntervalCase{"ScaleByAxes",
                                   [](Node* n) { n->setScale(1.5f); },
                                   [] { return ScaleBy::create(0.5f, 2, 0.5f); },
                                   kScaleY,
                                   {{16, 1.125f}, {31, 0.75f}},
                                   31},
                      IntervalCase{"RotateBy",
                                   [](Node* n) { n->setRotation(10); },
                                   [] { return RotateBy::create(3, 180); },
                                   kRotation,
                                   {{2, 11}, {91, 100}, {181, 190}},
                                   181},
                      IntervalCase{"RotateTo",
                                   [](Node* n) { n->setRotation(30); },
                                   [] { return RotateTo::create(1, -90); },
                                   kRotation,
                                   {{31, -30}, {61, -90}},
                                   61},
                      IntervalCase{"RotateToBeyondATurn",
                                   [](Node*) {},
                                   [] { return RotateTo::create(1, 450); },
                                   kRotation,
                                   {{31, 225}, {61, 450}},
                                   61},
                      // Opacity: start + (end − start) × t, rounded to the nearest integer.
                      IntervalCase{"FadeTo",
                                   [](Node*) {},
                                   [] { return FadeTo::create(1, 0); },
                                   kOpacity,
                                   {{1, 255}, {16, 191}, {46, 64}, {61, 0}},
                                   61},
                      IntervalCase{"FadeToUp",
                                   [](Node* n) { n->setOpacity(100); },
                                   [] { return FadeTo::create(0.5f, 200); },
                                   kOpacity,
                                   {{7, 120}, {31, 200}},
                                   31},
                      IntervalCase{"FadeIn",
                                   [](Node* n) { n->setOpacity(0); },
                                   [] { return FadeIn::create(0.5f); },
                                   kOpacity,
                                   {{7, 51}, {31, 255}},
                                   31},
                      IntervalCase{"FadeInFromHalfway",
                                   [](Node* n) { n->setOpacity(155); },
                                   [] { return FadeIn::create(1); },
                                   kOpacity,
                                   {{31, 205}, {61, 255}},
                                   61},
                      IntervalCase{"FadeOut",
                                   [](Node* n) { n->setOpacity(200); },
                                   [] { return FadeOut::create(1); },
                                   kOpacity,
                                   {{16, 150}, {61, 0}},
                                   61},
                      IntervalCase{"TintToRed",
                                   [](Node*) {},
                                   [] { return TintTo::create(1, 0, 100, 255); },
                                   kRed,
                                   {{16, 191}, {61, 0}},
                                   61},
                      IntervalCase{"TintToGreen",
                                   [](Node*) {},
                                   [] { return TintTo::create(1, Color3B(0, 100, 255)); },
                                   kGreen,
                                   {{16, 216}, {61, 100}},
                                   61},
                      IntervalCase{"DelayTime",
                                   [](Node* n) { n->setPosition(3, 4); },
                                   [] { return DelayTime::create(0.5f); },
                                   kX,
                                   {{1, 3}, {30, 3}},
                                   31},
                      // Two blinks over 1 s: hidden for the first quarter second of each half, shown for the
                      // second; visible again at the end.
                      IntervalCase{"Blink",
                                   [](Node*) {},
                                   [] { return Blink::create(1, 2); },
                                   kVisible,
                                   {{1, 0}, {15, 0}, {16, 1}, {30, 1}, {31, 0}, {46, 1}, {60, 1}, {61, 1}},
                                   61},
                      IntervalCase{"BlinkOnAHiddenNode",
                                   [](Node* n) { n->setVisible(false); },
                                   [] { return Blink::create(1, 2); },
                                   kVisible,
                                   {{16, 1}, {31, 0}, {61, 0}},
                                   61}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return info.param.name; });

// MoveBy adds to the position: two at once add up, and a position set meanwhile is kept.
TEST_F(IntervalActionsTest, MoveByStacksWithOtherMoves) {
  // The moves differ in axis and length, so at one frame they stand at different progress, and the
  // second ends while the first goes on.
  m_node->runAction(MoveBy::create(1, Vec2(60, 0)));
  m_node->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
  // Frame 16 is 0.25 s in: a quarter of the first move, 60 × 0.25 = 15, and half of the second, 30
  // × 0.5 = 15.
  runUntilFrame(16);
  EXPECT_NEAR(m_node->getPositionX(), 15, 1e-3);
  EXPECT_NEAR(m_node->getPositionY(), 15, 1e-3);
  // Done while the vertical move is halfway. A move that wrote start + distance × t would
  // overwrite this change in its next step.
  m_node->setPositionY(m_node->getPositionY() + 100);  // someone else moves the node
  runUntilFrame(61);
  EXPECT_NEAR(m_node->getPositionX(), 60, 1e-3);
  // 15 before the shift, 100 from it and the remaining 15 of the move make 130.
  EXPECT_NEAR(m_node->getPositionY(), 130, 1e-3);
}

// A zero duration ends at the first step, at the end value.
TEST_F(IntervalActionsTest, ZeroDurationEndsAtTheFirstStep) {
  // With no duration, elapsed ÷ duration would be 0 ÷ 0, so the end value must be reached without
  // that division.
  m_node->runAction(MoveTo::create(0, Vec2(7, 8)));
  m_node->runAction(FadeTo::create(0, 9));
  runFrame();
  EXPECT_EQ(m_node->getPosition(), Vec2(7, 8));
  EXPECT_EQ(m_node->getOpacity(), 9);
  // Both actions are gone after the one frame; a zero duration doesn't cost a second frame to
  // finish.
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

// A blink stopped midway gives the node back the visibility it had.
TEST_F(IntervalActionsTest, BlinkStoppedMidwayRestoresVisibility) {
  // The returned action is kept so that it can be stopped by itself. It has not ended by frame 5,
  // so the manager still has it.
  Action* blink = m_node->runAction(Blink::create(1, 2));
  // Frame 5 is 4/60 ≈ 0.067 s in, inside the first hidden quarter second, so the node is hidden
  // when the blink is stopped.
  runUntilFrame(5);
  EXPECT_FALSE(m_node->isVisible());
  m_node->stopAction(blink);
  // No frame runs between the stop and this check, so the visibility has to come back within
  // stopAction itself.
  EXPECT_TRUE(m_node->isVisible());
}

}  // namespace
}  // namespace engine
