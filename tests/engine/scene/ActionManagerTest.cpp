/*
 * Pins down when the action manager steps actions, and what becomes of them when they finish, are
 * stopped or paused, or lose their target. In the typical test a probe node is put in the
 * fixture's scene, recording actions are run on it, whole frames are run, and then the step times,
 * frame numbers and stop counts kept by the actions are compared. A few tests run no frames at all
 * and call an action or a manager directly, which shows the same rules without the director.
 */
#include "engine/scene/ActionManager.hpp"

#include <gtest/gtest.h>

#include "SceneFixture.hpp"

namespace engine::test {
namespace {

class ActionManagerTest : public SceneFixture {
 protected:
  // The node joins the fixture's scene before it is returned, so actions run on it are stepped by
  // the frames that follow.
  ProbeNode* onStage() {
    ProbeNode* n = ProbeNode::create();
    scene->addChild(n);
    return n;
  }
  std::vector<unsigned long long> fired;
};

TEST_F(ActionManagerTest, FirstStepIsInTheNextFrameWithElapsedZero) {
  ProbeNode* n = onStage();
  // The length is four frames, but the first step counts 0 s, so it takes five steps: 0, 0.25,
  // 0.5, 0.75 and 1 in frames 1 to 5. The sixth frame run below shows that a finished action is
  // not stepped again.
  auto* a = keep(RecordingInterval::create(4.0f / 60));
  n->runAction(a);
  EXPECT_TRUE(a->ts.empty()) << "nothing happens when the action is run";
  runFrames(6);
  ASSERT_EQ(a->ts.size(), 5u);
  EXPECT_EQ(a->frames, (std::vector<unsigned long long>{1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(a->ts[0], 0);
  EXPECT_FLOAT_EQ(a->ts[1], 0.25f);
  EXPECT_FLOAT_EQ(a->ts[4], 1);
  EXPECT_EQ(a->stops, 1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// A 0.5 s wait followed by a call, run before frame 1: frame 1 counts 0 s, frame k counts
// (k − 1)/60 s, so the wait reaches 30/60 s and ends in frame 31 — where the call then runs.
TEST_F(ActionManagerTest, HalfSecondWaitRunBeforeFrameOneEndsInFrame31) {
  ProbeNode* n = onStage();
  auto* wait = keep(RecordingInterval::create(0.5f));
  wait->onUpdate = [this](float t) {
    // An exact comparison works here because the last step passes exactly 1 and the earlier ones a
    // smaller fraction.
    if (t == 1) fired.push_back(frame());
  };
  n->runAction(wait);
  runFrames(40);
  EXPECT_EQ(fired, (std::vector<unsigned long long>{31}));
}

TEST_F(ActionManagerTest, ActionRunDuringAFrameStartsInTheNextFrame) {
  ProbeNode* n = onStage();
  RecordingInterval* inner = nullptr;
  n->scheduleOnce(
      [this, &inner, n](float) {
        // Made in frame 1, this action gets its zero step in frame 2 and reaches its 1/60 s in
        // frame 3, hence {2, 3} below.
        inner = keep(RecordingInterval::create(1.0f / 60));
        n->runAction(inner);
      },
      0, "start");
  // An action that starts another from its step: the new one also waits a frame.
  RecordingInterval* chained = nullptr;
  n->runAction(CallAction::create([this, &chained, n] {
    chained = keep(RecordingInterval::create(0));
    n->runAction(chained);
  }));
  runFrames(4);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->frames, (std::vector<unsigned long long>{2, 3}));
  ASSERT_NE(chained, nullptr);
  EXPECT_EQ(chained->frames, (std::vector<unsigned long long>{2}));
}

TEST_F(ActionManagerTest, ZeroDurationIntervalAndInstantFinishInTheirFirstStep) {
  ProbeNode* n = onStage();
  // With no duration there is no fraction to work out: the single step reports 1 at once, with no
  // 0 before it.
  auto* zero = keep(RecordingInterval::create(0));
  int calls = 0;
  auto* instant = keep(CallAction::create([&calls] { ++calls; }));
  n->runAction(zero);
  n->runAction(instant);
  // A duration of zero does not make an action done before it is stepped; otherwise its call could
  // be skipped.
  EXPECT_FALSE(instant->isDone());
  EXPECT_FLOAT_EQ(instant->getDuration(), 0);
  runFrames(3);
  EXPECT_EQ(zero->ts, (std::vector<float>{1}));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(instant->isDone());
}

TEST_F(ActionManagerTest, RestartingRewinds) {
  auto* a = keep(RecordingInterval::create(1));
  Node* target = Node::create();
  a->startWithTarget(target);
  // The time given to the first step is discarded and only marks the start. The next step adds 0.5
  // s, so the elapsed time is 0.5 and not 0.6.
  a->step(0.1f);
  a->step(0.5f);
  EXPECT_FLOAT_EQ(a->getElapsed(), 0.5f);
  EXPECT_EQ(a->getTarget(), target);
  a->startWithTarget(target);
  EXPECT_TRUE(a->isFirstTick());
  EXPECT_FLOAT_EQ(a->getElapsed(), 0);
  // Stopping unbinds the target but leaves the original target readable.
  a->stop();
  EXPECT_EQ(a->getTarget(), nullptr);
  EXPECT_EQ(a->getOriginalTarget(), target);
  EXPECT_EQ(a->reverse(), nullptr) << "no reverse unless a subclass gives one";
}

TEST_F(ActionManagerTest, StopByTagAndLookUp) {
  ProbeNode* n = onStage();
  auto* a = keep(RecordingInterval::create(1));
  auto* b = keep(RecordingInterval::create(1));
  a->setTag(7);
  b->setTag(8);
  n->runAction(a);
  n->runAction(b);
  EXPECT_EQ(n->getActionByTag(7), a);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  n->stopActionByTag(7);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  n->stopAction(b);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // Both actions were removed before any frame, so running frames now must not step either of
  // them.
  runFrames(2);
  EXPECT_TRUE(a->ts.empty());
  EXPECT_TRUE(b->ts.empty());
  // A removed action is stopped (its target unbound), so a composite that removed it sees that.
  EXPECT_EQ(a->stops, 1);
  EXPECT_EQ(a->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, StepMayStopOtherActionsAndItself) {
  ProbeNode* n = onStage();
  auto* victim = keep(RecordingInterval::create(1));
  auto* killer = keep(RecordingInterval::create(1));
  auto* later = keep(RecordingInterval::create(1));
  // One step removes an action already stepped in this frame, one still waiting for its turn, and
  // itself. The manager's pass over the target's actions has to survive all three changes.
  killer->onUpdate = [n, victim, later, killer](float) {
    n->stopAction(victim);
    n->stopAction(later);
    n->stopAction(killer);
  };
  n->runAction(victim);
  n->runAction(killer);
  n->runAction(later);
  runFrames(3);
  EXPECT_EQ(victim->ts.size(), 1u) << "stepped before the killer in frame 1";
  EXPECT_EQ(killer->ts.size(), 1u);
  EXPECT_TRUE(later->ts.empty());
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StepMayRemoveItsTargetAndTheTargetsParent) {
  bool parentGone = false;
  bool childGone = false;
  ProbeNode* parent = onStage();
  ProbeNode* child = ProbeNode::create();
  parent->addChild(child);
  parent->destroyed = &parentGone;
  child->destroyed = &childGone;
  auto* a = keep(RecordingInterval::create(1));
  // This destroys the child and its parent while the manager is still inside the child's step, so
  // the manager must not go on to the sibling action or touch the node afterwards.
  a->onUpdate = [child](float) { child->getParent()->removeFromParent(); };
  auto* sibling = keep(RecordingInterval::create(1));  // a later action of the same target
  child->runAction(a);
  child->runAction(sibling);
  AutoreleasePool::current().clear();  // only the tree holds the nodes
  runFrames(3);
  EXPECT_TRUE(parentGone);
  EXPECT_TRUE(childGone);
  EXPECT_EQ(a->ts.size(), 1u);
  EXPECT_TRUE(sibling->ts.empty()) << "cleaned up with its target";
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, PausedTargetsWait) {
  ProbeNode* n = onStage();
  auto* a = keep(RecordingInterval::create(1));
  n->runAction(a);
  ActionManager* m = director()->getActionManager();
  m->pauseTarget(n);
  EXPECT_TRUE(m->isTargetPaused(n));
  runFrames(3);
  EXPECT_TRUE(a->ts.empty());
  m->resumeTarget(n);
  // The three paused frames count for nothing: these two frames give the zero step and one of 1/60
  // s.
  runFrames(2);
  EXPECT_EQ(a->ts.size(), 2u);
  EXPECT_FLOAT_EQ(a->ts[0], 0) << "time counts from the first step, not from the run";
}

TEST_F(ActionManagerTest, StandaloneManagerStepsEverythingAddedBeforeAnUpdate) {
  ActionManager manager;
  Node* target = Node::create();
  auto* a = keep(RecordingInterval::create(0.1f));
  // No frame is involved here, so the action is stepped by the very next update. The updates count
  // 0, 0.05 and 0.1 s of 0.1 s, giving 0, 0.5 and 1, and the third one ends it.
  manager.addAction(a, target, false);
  manager.addAction(nullptr, target, false);  // refused with a log line
  EXPECT_EQ(manager.getNumberOfRunningActions(), 1u);
  manager.update(0.05f);
  manager.update(0.05f);
  manager.update(0.05f);
  EXPECT_EQ(a->ts, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(manager.getNumberOfRunningActions(), 0u);
  auto* b = keep(RecordingInterval::create(1));
  manager.addAction(b, target, false);
  manager.removeAllActionsFromTarget(target);
  EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(target), 0u);
}

TEST_F(ActionManagerTest, ManagerKeepsTheActionAlive) {
  ProbeNode* n = onStage();
  // The action is not passed through keep, so that the count below consists of just the three
  // references named there.
  auto* a = RecordingInterval::create(1);
  a->retain();
  n->runAction(a);
  EXPECT_EQ(a->getReferenceCount(), 3u);  // creator's pool entry, our retain, the manager
  n->stopAllActions();
  EXPECT_EQ(a->getReferenceCount(), 2u);
  a->release();
}

}  // namespace
}  // namespace engine::test
