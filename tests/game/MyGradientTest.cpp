/*
 * Checks a background gradient that fades from the colour it shows to a new one in 60 counted
 * steps, run by an action on a child node. A change stores both ends and resets the step count,
 * and the frames that follow move the colour. Tests either drive a gradient of their own in the
 * scene or use the one process-wide instance. The colour index, the stored draw order and that
 * instance are static and outlive a test, so the fixture resets them.
 */
#include "game/MyGradient.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/GameFixture.hpp"

namespace {

using engine::Color3B;

class MyGradientTest : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // With the index at 0, the first changeColor() without arguments goes to entry 1.
    MyGradient::index = 0;
  }
  void TearDown() override {
    // Does nothing in a test that made no shared instance.
    MyGradient::deleteMyGradient();
    MyGradient::index = 0;
    MyGradient::last_zorder = 0;
    GameFixture::TearDown();
  }

  // Gives a gradient in the scene that shows one known colour at both ends, so a following
  // changeColor has a known start.
  MyGradient* onStage(const Color3B& shown) {
    MyGradient* gradient = MyGradient::create();
    scene->addChild(gradient);
    gradient->setColor(shown, shown);
    return gradient;
  }
};

// Whether v lies between a and b (either order).
bool between(int v, int a, int b) {
  // Both ends count as inside, so a channel that does not change, such as red from 0 to 0, passes.
  return v >= std::min(a, b) && v <= std::max(a, b);
}

TEST_F(MyGradientTest, StartsWithTheTablesEntryAtTheIndex) {
  MyGradient::index = 2;
  MyGradient* gradient = MyGradient::create();
  ASSERT_NE(gradient, nullptr);
  EXPECT_EQ(gradient->getStartColor(), Color3B(199, 112, 227));
  EXPECT_EQ(gradient->getEndColor(), Color3B(199, 112, 227));
  EXPECT_EQ(gradient->fromStart, Color3B::BLACK);
  ASSERT_NE(gradient->actionNode, nullptr);
  EXPECT_EQ(gradient->actionNode->getParent(), gradient);
}

TEST_F(MyGradientTest, AChangeReachesItsColourIn60StepsWithoutOvershoot) {
  const Color3B from(0, 124, 202), to(0, 138, 134);
  MyGradient* gradient = onStage(from);
  gradient->changeColor(to, to);
  EXPECT_EQ(gradient->stepCount, 60);
  EXPECT_EQ(gradient->stepsDone, 0);
  // One frame more than the 60 steps, because the action's first frame makes no step.
  for (int frame = 1; frame <= 61; ++frame) {
    runFrames(1);
    const Color3B shown = gradient->getStartColor();
    EXPECT_TRUE(between(shown.g, from.g, to.g) && between(shown.b, from.b, to.b)) << frame;
    EXPECT_EQ(gradient->getEndColor(), shown);
    // Tests the step count and not the frame number, which runs one ahead. For the rising green
    // channel, (138 − 124) × 0.5 + 124 = 131.
    if (gradient->stepsDone == 30) {
      // A falling channel: (134 − 202) × 0.5 + 202 = 168.
      EXPECT_EQ(shown.b, 168);
      EXPECT_EQ(shown.g, 131);
    }
  }
  EXPECT_EQ(gradient->stepsDone, 60);
  EXPECT_EQ(gradient->getStartColor(), to);
  runFrames(5);
  EXPECT_EQ(gradient->getStartColor(), to);
}

TEST_F(MyGradientTest, ASecondChangeReplacesTheFirstAndStartsFromTheColourShown) {
  // A score step and a requested step in one frame, or two fade layers within a second.
  const Color3B a(0, 124, 202), b(0, 138, 134), c(132, 0, 184);
  MyGradient* gradient = onStage(a);
  gradient->changeColor(b, b);
  runFrames(10);
  const Color3B shown = gradient->getStartColor();
  gradient->changeColor(c, c);
  EXPECT_EQ(gradient->fromStart, shown);
  // The action runs on actionNode, not on the gradient. Exactly one there shows that the first
  // transition was stopped; two would both advance the count and push the colour past its end.
  EXPECT_EQ(gradient->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(gradient->actionNode->getNumberOfRunningActions(), 1u);
  // Runs well past 60 steps, so a count that went on after the end would show up.
  for (int frame = 0; frame < 80; ++frame) {
    runFrames(1);
    EXPECT_LE(gradient->stepsDone, gradient->stepCount) << frame;
    const Color3B now = gradient->getStartColor();
    // Checks each channel against the colour shown at the switch, not against the first start
    // colour. The int casts below make a failure print numbers, as byte channels would print as
    // characters.
    EXPECT_TRUE(between(now.r, shown.r, c.r) && between(now.g, shown.g, c.g) && between(now.b, shown.b, c.b))
        << frame << ": " << int(now.r) << "," << int(now.g) << "," << int(now.b);
  }
  EXPECT_EQ(gradient->getStartColor(), c);
  EXPECT_EQ(gradient->getEndColor(), c);
}

TEST_F(MyGradientTest, TheIndexCyclesThroughTheFourTableEntries) {
  MyGradient* gradient = onStage(Color3B::BLACK);
  // The index moves on before the table is read, so from 0 it goes to 1 and wraps from 3 to 0.
  const int expected[] = {1, 2, 3, 0};
  for (int i : expected) {
    gradient->changeColor();
    EXPECT_EQ(MyGradient::index, i);
    EXPECT_EQ(gradient->toStart, MyGradient::start_colors[i]);
    EXPECT_EQ(gradient->toEnd, MyGradient::end_colors[i]);
  }
  runFrames(61);
  // The four changes came without a frame between them, so only the last, entry 0, is left to run.
  EXPECT_EQ(gradient->getStartColor(), Color3B(49, 189, 180));
}

TEST_F(MyGradientTest, ASetColourDoesNotStopTheTransition) {
  MyGradient* gradient = onStage(Color3B::BLACK);
  gradient->changeColor(Color3B(200, 200, 200), Color3B(200, 200, 200));
  runFrames(5);
  // Shows at once, but the running transition writes its own colour again on its next step and
  // still ends at its target.
  gradient->setColor(Color3B::WHITE, Color3B::WHITE);
  EXPECT_EQ(gradient->getStartColor(), Color3B::WHITE);
  runFrames(61);
  EXPECT_EQ(gradient->getStartColor(), Color3B(200, 200, 200));
}

TEST_F(MyGradientTest, TheProcessWideInstanceMovesBetweenScenesAndSwapsItsOrder) {
  // Without an instance, these do nothing.
  MyGradient::setMyGradientZorder(7);
  MyGradient::deleteMyGradient();
  EXPECT_EQ(MyGradient::my_gradient, nullptr);
  EXPECT_EQ(MyGradient::last_zorder, 0);

  MyGradient::addMyGradientToNowScene();
  MyGradient* gradient = MyGradient::my_gradient;
  ASSERT_NE(gradient, nullptr);
  EXPECT_EQ(MyGradient::getMyGradient(), gradient);
  EXPECT_EQ(gradient->getParent(), scene);
  engine::Scene* other = keep(engine::Scene::create());
  MyGradient::addMyGradientToScene(other);
  EXPECT_EQ(gradient->getParent(), other);
  // The same object moved, so the old scene must have lost it.
  EXPECT_EQ(scene->getChildrenCount(), 0u);

  // Setting an order keeps the one it replaces: 3 becomes 5 with 3 kept, then going back gives 3
  // with 5 kept. A further call would lead to 5 again.
  gradient->setLocalZOrder(3);
  MyGradient::setMyGradientZorder(5);
  EXPECT_EQ(gradient->getLocalZOrder(), 5);
  EXPECT_EQ(MyGradient::last_zorder, 3);
  MyGradient::setMyGradientZorderLastZOrder();
  EXPECT_EQ(gradient->getLocalZOrder(), 3);
  EXPECT_EQ(MyGradient::last_zorder, 5);

  // Taken from its parent before its own reference goes (the scene held the other one).
  const engine::WeakRef<MyGradient> weak(gradient);
  MyGradient::deleteMyGradient();
  EXPECT_EQ(MyGradient::my_gradient, nullptr);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  runFrames(1);  // its creation's autorelease is drained at the end of the frame
  EXPECT_EQ(weak.get(), nullptr);
}

}  // namespace
