/*
 * Checks the easing wrappers on a move of 100 along x in one second. Each row of the table makes
 * one ease and gives its curve at a quarter and at half; the shared test body reads the curve
 * directly through ease(), then lets a node run the same action and compares its position. Two
 * further tests cover the overshoot during a run and an inner action that is null or has no
 * reverse.
 */
#include "engine/actions/Ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/actions/Move.hpp"
#include "tests/engine/actions/ActionTestSupport.hpp"

namespace engine {
namespace {

using EaseTest = test::ActionFixture;

struct CurveCase {
  std::string name;
  // Wraps the given move in the ease. The lambdas hide that some create functions take a rate and
  // others don't.
  std::function<ActionEase*(ActionInterval*)> make;
  float quarter;  // the curve at t = 0.25
  float half;     // at t = 0.5
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CurveCase; a failure then shows the name instead of raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) {
  *os << c.name;
}

class EaseCurveTest : public test::ActionFixture, public ::testing::WithParamInterface<CurveCase> {};

// Reference values worked out by hand from the curves' definitions.
TEST_P(EaseCurveTest, CurveValuesEndsAndMirroredReverse) {
  const CurveCase& c = GetParam();
  ActionEase* ease = c.make(MoveBy::create(1, Vec2(100, 0)));
  ASSERT_NE(ease, nullptr);
  EXPECT_FLOAT_EQ(ease->getDuration(), 1);
  EXPECT_NEAR(ease->ease(0.25f), c.quarter, 1e-4);
  EXPECT_NEAR(ease->ease(0.5f), c.half, 1e-4);
  EXPECT_NEAR(ease->ease(0), 0, 1e-5);
  EXPECT_NEAR(ease->ease(1), 1, 1e-5);

  // The reverse retraces the path: its curve is the mirror 1 − f(1 − t).
  auto* back = dynamic_cast<ActionEase*>(ease->reverse());
  ASSERT_NE(back, nullptr);
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
    EXPECT_NEAR(back->ease(t), 1 - ease->ease(1 - t), 1e-4) << "t " << t;
  }

  // Run on a node: frame 16 is t = 0.25; the end is exact.
  m_node->runAction(ease);
  runUntilFrame(16);
  EXPECT_NEAR(m_node->getPositionX(), 100 * c.quarter, 1e-2);
  runUntilFrame(61);
  EXPECT_EQ(m_node->getPositionX(), 100);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

// About 0.7071, the sine and cosine of 45 degrees, where the sine curves stand at t = 0.5: 1 −
// 0.7071 for the ease in, 0.7071 for the ease out.
const float kHalfSqrt2 = std::sqrt(2.0f) / 2;

// The power curves by number: 0.25² = 0.0625 in, 1 − 0.75² = 0.4375 out, and 0.5 × (2 × 0.25)³ =
// 0.0625 for the in-out with rate 3. The row names become part of the test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurveTest,
    ::testing::Values(
        CurveCase{"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.0625f, 0.25f},
        CurveCase{"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.4375f, 0.75f},
        CurveCase{"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.0625f, 0.5f},
        CurveCase{"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); },
                  1 - std::cos(3.14159265f / 8), 1 - kHalfSqrt2},
        CurveCase{"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); },
                  std::sin(3.14159265f / 8), kHalfSqrt2},
        CurveCase{"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); },
                  (1 - kHalfSqrt2) / 2, 0.5f},
        // s = 1.70158: 0.0625 × (2.70158 × 0.25 − 1.70158) ≈ −0.0641; 0.25 × (1.35079 − 1.70158).
        CurveCase{"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.064137f,
                  -0.087698f},
        // 1 − 0.5625 × (2.70158 × 0.75 − 1.70158) ≈ 0.81741; 1 + 0.087698 (past the end).
        CurveCase{"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.817410f,
                  1.087698f}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST_F(EaseTest, BackOutOvershootsThenSettles) {
  m_node->runAction(EaseBackOut::create(MoveBy::create(1, Vec2(100, 0))));
  float highest = 0;
  // The peak lies inside the run, about 110 near frame 36, so the position is read after each
  // frame.
  for (int frame = 1; frame <= 61; ++frame) {
    runFrame();
    highest = std::max(highest, m_node->getPositionX());
  }
  EXPECT_GT(highest, 105);
  EXPECT_EQ(m_node->getPositionX(), 100);
}

TEST_F(EaseTest, NullOrIrreversibleInnerAction) {
  captureLog();
  EXPECT_EQ(EaseSineInOut::create(nullptr), nullptr);
  EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
  // The inner MoveTo has no reverse, so the ease around it has none either.
  EXPECT_EQ(EaseSineOut::create(MoveTo::create(1, Vec2(1, 1)))->reverse(), nullptr);
  EXPECT_GE(m_log.size(), 3u);
}

}  // namespace
}  // namespace engine
