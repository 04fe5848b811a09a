// reverse() and clone() of every action, from one table: an action followed by its reverse brings
// the node back to where it started, and a clone run on another node does exactly what the
// original does.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/Actions.hpp"
#include "engine/scene/ActionManager.hpp"
#include "tests/engine/actions/ActionTestSupport.hpp"

namespace engine {
namespace {

// Holds copies, so the start can still be compared once the node has changed.
struct NodeState {
  Vec2 position;
  float scaleX, scaleY, rotation;
  int opacity;
  bool visible;

  static NodeState of(const Node* n) {
    return {n->getPosition(), n->getScaleX(),  n->getScaleY(),
            n->getRotation(), n->getOpacity(), n->isVisible()};
  }
};

// Floats get a tolerance because a trip there and back over many frames can round, while opacity
// and visibility must match exactly. The text in what tells the two comparisons of a case apart in
// a failure.
void expectSameState(const NodeState& a, const NodeState& b, const std::string& what) {
  EXPECT_NEAR(a.position.x, b.position.x, 1e-3) << what;
  EXPECT_NEAR(a.position.y, b.position.y, 1e-3) << what;
  EXPECT_NEAR(a.scaleX, b.scaleX, 1e-5) << what;
  EXPECT_NEAR(a.scaleY, b.scaleY, 1e-5) << what;
  EXPECT_NEAR(a.rotation, b.rotation, 1e-3) << what;
  EXPECT_EQ(a.opacity, b.opacity) << what;
  EXPECT_EQ(a.visible, b.visible) << what;
}

// make is a function so that the action is created inside the running test and not when the table
// is built. prepare sets the starting state and is applied to the original's node and the clone's
// alike.
struct ReverseCase {
  std::string name;
  std::function<void(Node*)> prepare;
  std::function<FiniteTimeAction*()> make;
};

// googletest finds this overload by argument type and prints the name instead of the bytes of the
// struct.
void PrintTo(const ReverseCase& c, std::ostream* os) {
  *os << c.name;
}

class ReverseTest : public test::ActionFixture, public ::testing::WithParamInterface<ReverseCase> {
 protected:
  // Runs frames until no action is left (at most ten seconds' worth).
  static void runUntilDone() {
    // The count covers the whole manager, so the loop waits for the node and its twin together.
    // The limit keeps an action that never ends from hanging the test, and the check after the
    // loop then fails instead.
    for (int i = 0; i < 600 && Director::getInstance()->getActionManager()->getNumberOfRunningActions() > 0;
         ++i) {
      runFrame();
    }
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
  }
};

TEST_P(ReverseTest, ActionThenItsReverseReturnsToTheStartAndCloneDoesTheSame) {
  const ReverseCase& c = GetParam();
  Node* twin = Node::create();
  m_scene->addChild(twin);
  c.prepare(m_node);
  c.prepare(twin);
  const NodeState start = NodeState::of(m_node);

  FiniteTimeAction* forward = c.make();
  ASSERT_NE(forward, nullptr);
  // The reverse and the clone are both made before the original runs, so neither can depend on a
  // start value recorded during the run.
  FiniteTimeAction* back = forward->reverse();
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->getDuration(), forward->getDuration());
  FiniteTimeAction* copy = forward->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->getDuration(), forward->getDuration());

  // Retained so that they outlive the frames' drains until they run.
  back->retain();
  // Both start before the same frame and so get the same steps, which lets their end states be
  // compared directly.
  m_node->runAction(forward);
  twin->runAction(copy);
  runUntilDone();
  expectSameState(NodeState::of(twin), NodeState::of(m_node), "clone against original");

  m_node->runAction(back);
  // Released only after runAction, because until then the retain above may be the last reference
  // to the action.
  back->release();
  runUntilDone();
  expectSameState(NodeState::of(m_node), start, "after the reverse");
}

void none(Node*) {}

using ReverseFixture = test::ActionFixture;

// Start states are chosen so that the round trip can close: Show starts hidden and FadeIn at
// opacity 0, since their reverses end there. ScaleBy takes 1.5 to 3 and 6 on the two axes, and its
// reverse has to bring both back to 1.5. The names end up in the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Actions, ReverseTest,
    ::testing::Values(
        ReverseCase{"MoveBy", none, [] { return MoveBy::create(0.5f, Vec2(30, -40)); }},
        ReverseCase{"ScaleBy", [](Node* n) { n->setScale(1.5f); },
                    [] { return ScaleBy::create(0.5f, 2, 4); }},
        ReverseCase{"RotateBy", [](Node* n) { n->setRotation(-20); },
                    [] { return RotateBy::create(0.5f, 75); }},
        ReverseCase{"FadeOut", none, [] { return FadeOut::create(0.5f); }},
        ReverseCase{"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.5f); }},
        ReverseCase{"DelayTime", none, [] { return DelayTime::create(0.5f); }},
        ReverseCase{"Blink", none, [] { return Blink::create(0.5f, 3); }},
        ReverseCase{"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }},
        ReverseCase{"Hide", none, [] { return Hide::create(); }},
        ReverseCase{"Sequence", none,
                    [] {
                      // Hide sits between timed steps, so the reverse has to show the node partway
                      // through. The forward run ends after 0.75 s at (10, 10), turned by 90
                      // degrees and hidden.
                      return Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), Hide::create(),
                                              RotateBy::create(0.25f, 90),
                                              MoveBy::create(0.25f, Vec2(0, 10)));
                    }},
        ReverseCase{"Spawn", [](Node* n) { n->setScale(0.5f); },
                    [] { return Spawn::create(MoveBy::create(1, Vec2(60, 0)), ScaleBy::create(0.5f, 2)); }},
        ReverseCase{"Repeat", none, [] { return Repeat::create(MoveBy::create(0.25f, Vec2(10, 5)), 3); }},
        ReverseCase{"EaseIn", none, [] { return EaseIn::create(MoveBy::create(0.5f, Vec2(40, 0)), 3); }},
        ReverseCase{"EaseInOut", none, [] { return EaseInOut::create(RotateBy::create(0.5f, 90), 2); }},
        ReverseCase{"EaseSineIn", none, [] { return EaseSineIn::create(MoveBy::create(0.5f, Vec2(0, 40))); }},
        ReverseCase{"EaseSineInOut", none,
                    [] { return EaseSineInOut::create(MoveBy::create(0.5f, Vec2(9, 9))); }},
        ReverseCase{"EaseBackOut", none,
                    [] { return EaseBackOut::create(MoveBy::create(0.5f, Vec2(40, 0))); }},
        ReverseCase{"Nested", [](Node* n) { n->setPosition(5, 5); },
                    [] {
                      // The steps last 0.5, 2 × 0.125 and 0.25 s, 1 s in all, and take the node
                      // from (5, 5) to (25, 5) with opacity 0, a turn of 90 degrees and scale 3.
                      return Sequence::create(
                          Spawn::create(MoveBy::create(0.5f, Vec2(20, 0)), FadeOut::create(0.25f)),
                          Repeat::create(RotateBy::create(0.125f, 45), 2),
                          EaseSineOut::create(ScaleBy::create(0.25f, 3)));
                    }}),
    [](const ::testing::TestParamInfo<ReverseCase>& info) { return info.param.name; });

// The reverse of a "By" action undoes exactly its amount.
TEST_F(ReverseFixture, ReverseOfRelativeActionsNegatesTheirAmounts) {
  MoveBy* move = MoveBy::create(2, Vec2(3, -4))->reverse();
  EXPECT_EQ(move->getDelta(), Vec2(-3, 4));
  EXPECT_FLOAT_EQ(move->getDuration(), 2);
  EXPECT_FLOAT_EQ(RotateBy::create(1, 75)->reverse()->getAngle(), -75);
  EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
  EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
  EXPECT_NE(dynamic_cast<DelayTime*>(DelayTime::create(1)->reverse()), nullptr);
}

TEST_F(ReverseFixture, ReverseForeverTurnsTheOtherWay) {
  m_node->runAction(RepeatForever::create(RotateBy::create(1, 90))->reverse());
  // Frame 91 comes 1.5 s after the first step: −90 degrees for the full first round and −45 for
  // half of the second.
  runUntilFrame(91);
  EXPECT_NEAR(m_node->getRotation(), -135, 1e-3);
}

// Absolute actions cannot be undone without knowing where they start: their reverse is null,
// with a log line, and so is that of anything built from them.
struct NoReverseCase {
  std::string name;
  std::function<Action*()> make;
};

void PrintTo(const NoReverseCase& c, std::ostream* os) {
  *os << c.name;
}

class NoReverseTest : public test::ActionFixture, public ::testing::WithParamInterface<NoReverseCase> {};

TEST_P(NoReverseTest, ReverseIsNullWithALogLine) {
  Action* action = GetParam().make();
  ASSERT_NE(action, nullptr);
  // Capture starts after the action is built, so a line logged during creation cannot satisfy the
  // check below.
  captureLog();
  EXPECT_EQ(action->reverse(), nullptr);
  EXPECT_FALSE(m_log.empty());
}

// ScaleByZero is relative but still has no reverse, as no factor brings a scale back from 0. The
// composed rows put a DelayTime, which can be reversed, beside an absolute action to show that one
// such part is enough to make the whole reverse null.
INSTANTIATE_TEST_SUITE_P(
    Actions, NoReverseTest,
    ::testing::Values(
        NoReverseCase{"MoveTo", [] { return MoveTo::create(1, Vec2(1, 1)); }},
        NoReverseCase{"ScaleTo", [] { return ScaleTo::create(1, 2); }},
        NoReverseCase{"RotateTo", [] { return RotateTo::create(1, 90); }},
        NoReverseCase{"FadeTo", [] { return FadeTo::create(1, 100); }},
        NoReverseCase{"TintTo", [] { return TintTo::create(1, 1, 2, 3); }},
        NoReverseCase{"ScaleByZero", [] { return ScaleBy::create(1, 0); }},
        NoReverseCase{"SequenceWithMoveTo",
                      [] { return Sequence::create(DelayTime::create(1), MoveTo::create(1, Vec2(1, 1))); }},
        NoReverseCase{"SpawnWithFadeTo",
                      [] { return Spawn::create(DelayTime::create(1), FadeTo::create(1, 0)); }},
        NoReverseCase{"RepeatOfScaleTo", [] { return Repeat::create(ScaleTo::create(1, 2), 2); }},
        NoReverseCase{"ForeverOfRotateTo", [] { return RepeatForever::create(RotateTo::create(1, 2)); }},
        NoReverseCase{"EaseOfMoveTo", [] { return EaseIn::create(MoveTo::create(1, Vec2(1, 1)), 2); }}),
    [](const ::testing::TestParamInfo<NoReverseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
