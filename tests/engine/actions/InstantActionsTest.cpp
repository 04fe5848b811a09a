/*
 * Checks the actions that take no time: calling a function, showing, hiding, placing and removing
 * a node. Each test runs them on a node and steps single frames, because the effect belongs to the
 * frame after runAction and not to the call itself. The removal tests also follow who still holds
 * the node and which actions stay registered with the action manager.
 */
#include "engine/actions/InstantActions.hpp"

#include <gtest/gtest.h>

#include "engine/actions/Repeat.hpp"
#include "engine/actions/Rotate.hpp"
#include "engine/scene/ActionManager.hpp"
#include "tests/engine/actions/ActionTestSupport.hpp"

namespace engine {
namespace {

using InstantActionsTest = test::ActionFixture;

TEST_F(InstantActionsTest, EachTakesEffectInItsFirstStepOnly) {
  int calls = 0;
  m_node->runAction(CallFunc::create([&calls] { ++calls; }));
  m_node->runAction(Hide::create());
  m_node->runAction(Place::create(Vec2(12, 34)));
  EXPECT_EQ(calls, 0);  // nothing before the first frame
  EXPECT_TRUE(m_node->isVisible());
  runFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(m_node->isVisible());
  EXPECT_EQ(m_node->getPosition(), Vec2(12, 34));
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
  // A second frame would show a call that is made again.
  runFrame();
  EXPECT_EQ(calls, 1);

  m_node->runAction(Show::create());
  runFrame();
  EXPECT_TRUE(m_node->isVisible());
}

TEST_F(InstantActionsTest, EmptyFunctionDoesNothing) {
  // The action has nothing to call but must still finish, or it would stay in the running count.
  m_node->runAction(CallFunc::create(nullptr));
  runFrame();
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(InstantActionsTest, RemoveSelfWithCleanUpStopsTheNodesOtherActions) {
  Node* child = Node::create();
  m_node->addChild(child);
  child->runAction(RepeatForever::create(RotateBy::create(1, 60)));
  WeakRef<Node> watch(child);
  // The endless turn is under way before the removal joins it, so frame 4 has to stop an action
  // that would never end by itself.
  runUntilFrame(3);
  child->runAction(RemoveSelf::create());
  runFrame();
  EXPECT_EQ(m_node->getChildrenCount(), 0u);
  EXPECT_EQ(watch.get(), nullptr);  // the parent held the last reference
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(InstantActionsTest, RemoveSelfWithoutCleanUpKeepsTheActionsOfANodeHeldElsewhere) {
  Node* child = Node::create();
  // The extra reference keeps the child alive once its parent lets it go; the reads below need it,
  // and the release at the end balances it.
  child->retain();
  m_node->addChild(child);
  child->runAction(RepeatForever::create(RotateBy::create(1, 60)));
  child->runAction(RemoveSelf::create(false));
  runFrame();
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(child->getNumberOfRunningActions(), 1u);  // waiting while off stage
  const float rotation = child->getRotation();
  runFrame();
  EXPECT_EQ(child->getRotation(), rotation);
  // The waiting turn resumes without a new runAction, since the removal was made without clean-up.
  m_node->addChild(child);  // back on stage: it goes on
  runFrame();
  EXPECT_GT(child->getRotation(), rotation);
  child->removeFromParent();
  child->release();
}

TEST_F(InstantActionsTest, RemoveSelfWithoutAParentDoesNothing) {
  Node* loose = Node::create();
  // No parent holds this node, so the test keeps its own reference while it reads the node after
  // the frame.
  loose->retain();
  loose->runAction(RemoveSelf::create());
  Director::getInstance()->getActionManager()->resumeTarget(loose);  // let it run off stage
  runFrame();
  EXPECT_EQ(loose->getParent(), nullptr);
  EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
  loose->release();
}

TEST_F(InstantActionsTest, ReversesAndClones) {
  EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
  EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
  int calls = 0;
  CallFunc* call = CallFunc::create([&calls] { ++calls; });
  // The reverse of a call is a call of the same function, so the reverse and the clone count 2
  // together; the original is never run. The reverse of a Place likewise puts the node at the same
  // point.
  m_node->runAction(call->reverse());
  m_node->runAction(call->clone());
  m_node->runAction(Place::create(Vec2(5, 6))->reverse());
  runFrame();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(m_node->getPosition(), Vec2(5, 6));
  EXPECT_NE(dynamic_cast<RemoveSelf*>(RemoveSelf::create()->reverse()), nullptr);
}

}  // namespace
}  // namespace engine
