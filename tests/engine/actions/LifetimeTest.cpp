// Nodes that remove themselves (or their parent) from inside their own actions: nothing of them is
// touched after they are freed (run under AddressSanitizer), and nothing after the removal runs.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.hpp"
#include "engine/scene/ActionManager.hpp"
#include "tests/engine/actions/ActionTestSupport.hpp"

namespace engine {
namespace {

using LifetimeTest = test::ActionFixture;

// A node held only by its parent; destroyed as soon as the parent lets it go.
Node* addLooseChild(Node* parent) {
  Node* child = Node::create();
  parent->addChild(child);
  return child;
}

TEST_F(LifetimeTest, NodeRemovingItselfFromItsOwnCallIsFreedAndTheRestDoesNotRun) {
  Node* child = addLooseChild(m_node);
  WeakRef<Node> watch(child);
  bool ranAfter = false;
  child->runAction(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([child] { child->removeFromParent(); }),
                       CallFunc::create([&ranAfter] { ranAfter = true; }), MoveBy::create(1, Vec2(10, 10))));
  runUntilFrame(7);  // the wait ends in frame 7, and the call runs there
  EXPECT_EQ(watch.get(), nullptr);
  EXPECT_FALSE(ranAfter);
  EXPECT_EQ(m_node->getChildrenCount(), 0u);
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
  runUntilFrame(20);
  EXPECT_FALSE(ranAfter);
}

TEST_F(LifetimeTest, NodeRemovingItsParentFromItsOwnCall) {
  Node* parent = addLooseChild(m_node);
  Node* child = addLooseChild(parent);
  WeakRef<Node> watchParent(parent);
  WeakRef<Node> watchChild(child);
  int calls = 0;
  parent->runAction(RepeatForever::create(RotateBy::create(1, 30)));
  child->runAction(Sequence::create(CallFunc::create([parent, &calls] {
                                      ++calls;
                                      parent->removeFromParent();
                                    }),
                                    CallFunc::create([&calls] { ++calls; })));
  runFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(watchParent.get(), nullptr);
  EXPECT_EQ(watchChild.get(), nullptr);
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
  runUntilFrame(5);
}

TEST_F(LifetimeTest, RemoveSelfInASequenceEndsIt) {
  Node* child = addLooseChild(m_node);
  WeakRef<Node> watch(child);
  bool ranAfter = false;
  child->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(),
                                    CallFunc::create([&ranAfter] { ranAfter = true; })));
  runUntilFrame(7);
  EXPECT_EQ(watch.get(), nullptr);
  EXPECT_FALSE(ranAfter);
}

// The removal comes from deep inside: a call in a sequence in a repeat in a spawn.
TEST_F(LifetimeTest, RemovalFromInsideNestedActions) {
  Node* child = addLooseChild(m_node);
  WeakRef<Node> watch(child);
  int repeated = 0;
  int forever = 0;
  child->runAction(Spawn::create(
      Repeat::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([child, &repeated] {
                                        if (++repeated == 2) child->removeFromParent();
                                      })),
                     5),
      MoveBy::create(1, Vec2(100, 0)),
      RepeatForever::create(
          Sequence::create(CallFunc::create([&forever] { ++forever; }), DelayTime::create(0.1f)))));
  runUntilFrame(6);
  EXPECT_EQ(repeated, 1);  // frame 4
  EXPECT_EQ(forever, 1);   // frame 1; the next would be in frame 7
  runFrame();              // frame 7: the second repeated call removes the node
  EXPECT_EQ(watch.get(), nullptr);
  EXPECT_EQ(repeated, 2);
  EXPECT_EQ(forever, 1);  // the forever part comes after the repeat in the spawn: it did not run
  runUntilFrame(30);
  EXPECT_EQ(repeated, 2);
  EXPECT_EQ(forever, 1);
}

TEST_F(LifetimeTest, CallThatStopsItsTargetsActionsEndsTheSequenceAtOnce) {
  bool ranAfter = false;
  Node* node = m_node;
  m_node->runAction(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&ranAfter] { ranAfter = true; })));
  m_node->runAction(RepeatForever::create(RotateBy::create(1, 60)));
  runUntilFrame(5);
  EXPECT_FALSE(ranAfter);
  EXPECT_EQ(m_node->getRotation(), 0);  // the turn was stopped before its first step
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

// A node destroyed from outside while its actions are halfway leaves nothing behind.
TEST_F(LifetimeTest, NodeDestroyedMidwayByAnotherNodesAction) {
  Node* victim = addLooseChild(m_node);
  WeakRef<Node> watch(victim);
  victim->runAction(Sequence::create(MoveBy::create(1, Vec2(10, 0)), CallFunc::create([] { FAIL(); })));
  victim->runAction(RepeatForever::create(Blink::create(0.2f, 2)));
  m_node->runAction(
      Sequence::create(DelayTime::create(0.25f), CallFunc::create([victim] { victim->removeFromParent(); })));
  runUntilFrame(80);
  EXPECT_EQ(watch.get(), nullptr);
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

// A sequence held elsewhere can outlive its node and be run again on another.
TEST_F(LifetimeTest, SequenceOutlivesItsNodeAndRunsAgain) {
  Sequence* sequence = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), RemoveSelf::create());
  sequence->retain();
  Node* first = addLooseChild(m_node);
  WeakRef<Node> watchFirst(first);
  first->runAction(sequence);
  runUntilFrame(31);
  EXPECT_EQ(watchFirst.get(), nullptr);

  Node* second = addLooseChild(m_node);
  second->retain();
  second->runAction(sequence);  // run between frames 31 and 32: first step in frame 32
  runUntilFrame(47);
  EXPECT_NEAR(second->getPositionX(), 5, 1e-3);
  runUntilFrame(61);
  EXPECT_EQ(second->getParent(), m_node);
  runFrame();
  EXPECT_EQ(second->getParent(), nullptr);
  EXPECT_EQ(second->getPositionX(), 10);
  second->release();
  sequence->release();
}

}  // namespace
}  // namespace engine
