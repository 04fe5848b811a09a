/*
 * Checks when scheduled callbacks fire, in what order, and how much time they are told has passed.
 * Tests schedule on a probe node in the fixture's running scene, then run director frames one at a
 * time, so the expected values are exact frame numbers and call counts. A node's timers gain time
 * only while it is on stage, which is why onStage() comes before scheduling in so many tests. One
 * test steps a bare scheduler by hand, without nodes or frames.
 */
#include "engine/scene/Scheduler.hpp"

#include <gtest/gtest.h>

#include "SceneFixture.hpp"

namespace engine::test {
namespace {

class SchedulerTest : public SceneFixture {
 protected:
  // The node is created autoreleased, so it is the scene's child list that keeps the returned
  // plain pointer valid.
  ProbeNode* onStage() {
    ProbeNode* n = ProbeNode::create();
    scene->addChild(n);
    return n;
  }
  std::vector<unsigned long long> fired;
  std::vector<std::string> order;
};

TEST_F(SchedulerTest, PerFrameUpdateGetsTheFrameDt) {
  ProbeNode* n = onStage();
  n->scheduleUpdate();
  runFrames(3);
  EXPECT_EQ(n->updates, 3);
  EXPECT_FLOAT_EQ(n->lastDt, 1.0f / 60);
  director()->setNextDeltaTime(0.25f);
  runFrames(1);
  EXPECT_FLOAT_EQ(n->lastDt, 0.25f);
  runFrames(1);
  EXPECT_FLOAT_EQ(n->lastDt, 1.0f / 60) << "a set dt lasts one frame";
  n->unscheduleUpdate();
  runFrames(2);
  // 3 + 1 + 1 updates; the two frames after unscheduleUpdate() add none.
  EXPECT_EQ(n->updates, 5);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderAndBeforeTimers) {
  ProbeNode* a = onStage();
  ProbeNode* b = onStage();
  ProbeNode* c = onStage();
  a->onUpdate = [this](float) { order.push_back("a"); };
  b->onUpdate = [this](float) { order.push_back("b"); };
  c->onUpdate = [this](float) { order.push_back("c"); };
  // Scheduled before all the updates and still expected last, so the order of registration does
  // not decide between timers and updates.
  c->schedule([this](float) { order.push_back("timer"); }, 0, "t");
  a->scheduleUpdate();
  b->scheduleUpdate();
  c->scheduleUpdateWithPriority(-1);
  runFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b", "timer"}));
}

struct TimerCase {
  const char* what;
  float interval;
  // Counts the firings after the first: a repeat of 2 gives three calls, 0 gives one.
  unsigned repeat;
  float delay;
  std::vector<unsigned long long> frames;  // frames in which it fires within the first 100
};

// Taking the parameter through a second base keeps the fixture, so each case starts on a reset
// director with frames counted from 1.
class SchedulerTimerTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

// At 60 frames a second each frame counts 1/60 s; a schedule made before frame 1 counts frame 1's
// dt in frame 1, so a mark of k/60 s is reached in frame k (0.5 s: frame 30).
TEST_P(SchedulerTimerTest, FiresInTheFramesItsTimingGives) {
  const TimerCase& c = GetParam();
  ProbeNode* n = onStage();
  n->schedule([this](float) { fired.push_back(frame()); }, c.interval, c.repeat, c.delay, "timer");
  runFrames(100);
  EXPECT_EQ(fired, c.frames) << c.what;
}

// A delay replaces the first interval instead of adding to it: with 0.5 s and 0.1 s the first call
// comes in frame 30, then every 6 frames, 36 and 42. Time past a mark is not carried over: 0.025 s
// is 1.5 frames, reached in frame 2, and counting begins again there, giving 2, 4, 6 and not 2, 3,
// 5. The endless one-second timer shows one entry because its next mark, frame 120, lies beyond
// the 100 frames run.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimerTest,
    ::testing::Values(TimerCase{"every frame, three times", 0, 2, 0, {1, 2, 3}},
                      TimerCase{"interval of one frame", 1.0f / 60, 3, 0, {1, 2, 3, 4}},
                      TimerCase{"half a second, twice", 0.5f, 1, 0, {30, 60}},
                      TimerCase{"delay then interval", 0.1f, 2, 0.5f, {30, 36, 42}},
                      TimerCase{"once after a delay", 0, 0, 0.5f, {30}},
                      TimerCase{"one second, forever", 1.0f, kRepeatForever, 0, {60}},
                      TimerCase{"interval of 1.5 frames: every second frame", 0.025f, 2, 0, {2, 4, 6}}));

TEST_F(SchedulerTest, ElapsedIsTheTimeSinceThePreviousCall) {
  ProbeNode* n = onStage();
  std::vector<float> elapsed;
  n->schedule([&elapsed](float e) { elapsed.push_back(e); }, 0.05f, 1, 0, "t");
  director()->setNextDeltaTime(0.3f);  // one long frame passes the mark at once, firing once
  runFrames(10);
  ASSERT_EQ(elapsed.size(), 2u);
  EXPECT_FLOAT_EQ(elapsed[0], 0.3f);
  // The 0.25 s by which the long frame overshot is dropped: the second call waits three more
  // frames, 3/60 = 0.05 s, and reports just those.
  EXPECT_NEAR(elapsed[1], 3.0f / 60, 1e-6);
}

TEST_F(SchedulerTest, ScheduleOnceAndForeverHelpers) {
  ProbeNode* n = onStage();
  int once = 0;
  int forever = 0;
  n->scheduleOnce([&once](float) { ++once; }, 0.1f, "once");
  n->schedule([&forever](float) { ++forever; }, 0, "forever");
  EXPECT_TRUE(n->isScheduled("once"));
  runFrames(20);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(forever, 20);
  // A timer that has used up its firings frees its key, while the endless one stays registered.
  EXPECT_FALSE(n->isScheduled("once"));
  EXPECT_TRUE(n->isScheduled("forever"));
}

TEST_F(SchedulerTest, SchedulingDuringAFrameStartsInTheNextFrame) {
  ProbeNode* n = onStage();
  n->scheduleOnce(
      [this, n](float) {
        fired.push_back(frame());
        // With interval and delay 0 this could fire at once, but an entry added while timers are
        // running waits for frame 2; repeat 0 then makes that its only call.
        n->schedule([this](float) { fired.push_back(frame()); }, 0, 0, 0, "inner");
        n->scheduleUpdate();
      },
      0, "outer");
  runFrames(3);
  EXPECT_EQ(fired, (std::vector<unsigned long long>{1, 2}));
  EXPECT_EQ(n->updates, 2) << "update scheduled in frame 1 runs in frames 2 and 3";
}

TEST_F(SchedulerTest, CallbackMayUnscheduleOrReplaceItself) {
  ProbeNode* n = onStage();
  int a = 0;
  int b = 0;
  n->schedule(
      [&a, n](float) {
        if (++a == 2) n->unschedule("self");
      },
      0, "self");
  n->schedule(
      [&b, n](float) {
        ++b;
        n->schedule([&b](float) { b += 100; }, 0, "swap");  // replaces the running entry
      },
      0, "swap");
  runFrames(4);
  EXPECT_EQ(a, 2);
  // The first callback adds 1 in frame 1, and its replacement adds 100 in each of frames 2, 3 and
  // 4.
  EXPECT_EQ(b, 1 + 300);
}

TEST_F(SchedulerTest, RescheduleUnderTheSameKeyReplaces) {
  ProbeNode* n = onStage();
  int old = 0;
  int fresh = 0;
  n->schedule([&old](float) { ++old; }, 0, "k");
  n->schedule([&fresh](float) { ++fresh; }, 0, "k");
  runFrames(2);
  EXPECT_EQ(old, 0);
  EXPECT_EQ(fresh, 2);
}

TEST_F(SchedulerTest, OffStageNodesCountNoTime) {
  ProbeNode* n = ProbeNode::create();
  // Without a parent nothing else holds the autoreleased node, so the test owns a reference until
  // the release at the end.
  n->retain();
  n->schedule([this](float) { fired.push_back(frame()); }, 0.5f, 0, 0, "t");
  runFrames(40);
  EXPECT_TRUE(fired.empty());
  scene->addChild(n);  // between frames 40 and 41: counting starts in frame 41
  runFrames(40);
  // The 40 frames off stage count nothing, so 0.5 s is 30 frames from frame 41 on, which ends in
  // frame 70.
  EXPECT_EQ(fired, (std::vector<unsigned long long>{70}));
  n->release();
}

TEST_F(SchedulerTest, StandaloneSchedulerWithNullTarget) {
  Scheduler scheduler;
  int calls = 0;
  scheduler.schedule([&calls](float) { ++calls; }, nullptr, 0.1f, false, "global");
  EXPECT_TRUE(scheduler.isScheduled("global", nullptr));
  for (int i = 0; i < 10; ++i) scheduler.update(0.05f);
  EXPECT_EQ(calls, 5);
  scheduler.pauseTarget(nullptr);  // null names no target: nothing happens
  scheduler.unschedule("global", nullptr);
  scheduler.update(1);
  EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, PauseAndResumeByTarget) {
  ProbeNode* n = onStage();
  n->scheduleUpdate();
  Scheduler* s = director()->getScheduler();
  s->pauseTarget(n);
  EXPECT_TRUE(s->isTargetPaused(n));
  runFrames(2);
  EXPECT_EQ(n->updates, 0);
  s->resumeTarget(n);
  runFrames(2);
  // Frames missed while paused are not made up: two updates after four frames.
  EXPECT_EQ(n->updates, 2);
}

TEST_F(SchedulerTest, AnUpdateRemovingTheNodeScheduledAfterItIsSafe) {
  ProbeNode* first = onStage();
  ProbeNode* second = onStage();
  bool secondGone = false;
  second->destroyed = &secondGone;
  first->scheduleUpdate();
  second->scheduleUpdate();
  // The callback runs again in frame 2, when the second node is already destroyed; a plain pointer
  // would dangle there, whereas the weak reference yields null.
  first->onUpdate = [weak = WeakRef<Node>(second)](float) {
    if (Node* n = weak.get()) n->removeFromParent();
  };
  // Drops the pool's references first, so that the removal in frame 1 takes the node's last owner
  // while the frame's updates are still being run.
  AutoreleasePool::current().clear();
  runFrames(2);
  EXPECT_TRUE(secondGone);
  EXPECT_EQ(first->updates, 2);
}

}  // namespace
}  // namespace engine::test
