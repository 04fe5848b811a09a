/*
 * Checks the director's size arithmetic, its clock, the order of work within a frame, and how
 * scenes are replaced with and without a transition. Probe nodes, listeners and the renderer write
 * to one log, and a test compares the whole sequence. Tests that care about destruction first
 * clear the autorelease pool, so that no leftover reference keeps a node alive, and then the log,
 * to drop the entries of the set-up. During a transition two scenes have to be told apart: the
 * running scene is already the incoming one, while the stage scene is the transition itself until
 * it has finished.
 */
#include "engine/scene/Director.hpp"

#include <gtest/gtest.h>

#include "SceneFixture.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"
#include "engine/scene/FrameRenderer.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/TransitionFade.hpp"
#include "engine/scene/TransitionScene.hpp"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

// Takes the place of real drawing: it notes each scene the director hands over and, if it has a
// log, where drawing falls among the other events. The scene pointers are not retained, so compare
// them but do not follow them once a scene may be gone.
class RecordingRenderer : public FrameRenderer {
 public:
  explicit RecordingRenderer(Log* log) : m_log(log) {}
  void renderScene(Scene* scene) override {
    scenes.push_back(scene);
    if (m_log) m_log->push_back("draw");
  }
  std::vector<Scene*> scenes;

 private:
  // Not owned, and may be null when only the scenes matter.
  Log* m_log;
};

class DirectorTest : public SceneFixture {
 protected:
  // Shared by everything a test sets up, so that entries from different sources show their order
  // relative to each other.
  Log log;
};

// The design resolution, the host's frame in pixels, and the visible size expected from them in
// design units.
struct VisibleCase {
  Size design;
  Size frame;
  Size visible;
};

class DirectorVisibleSizeTest : public DirectorTest, public ::testing::WithParamInterface<VisibleCase> {};

// Fixed height: the whole design height shows, the width follows the frame's shape.
TEST_P(DirectorVisibleSizeTest, FixedHeightPolicy) {
  const VisibleCase& c = GetParam();
  director()->setDesignResolutionSize(c.design.width, c.design.height);
  director()->setFrameSize(c.frame.width, c.frame.height);
  // The width is the frame width times design height over frame height: 1125 × 1920 / 2436 ≈
  // 886.70. The expected values are rounded to two decimals, hence the tolerance.
  EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 0.01);
  EXPECT_FLOAT_EQ(director()->getVisibleSize().height, c.visible.height);
  EXPECT_EQ(director()->getWinSize(), director()->getVisibleSize());
  EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
  // The scale is frame pixels per design unit, taken from the heights alone: 960 / 1920 = 0.5 in
  // the first case.
  EXPECT_FLOAT_EQ(director()->getFrameScale(), c.frame.height / c.design.height);
}

// The cases cover a frame of the design's shape, a narrower one in two pixel sizes, a frame equal
// to the design, and two wider ones. For the wider ones the visible width exceeds the design width
// of 1080: 1536 × 1920 / 2048 = 1440, and a square frame gives 1920.
INSTANTIATE_TEST_SUITE_P(Cases, DirectorVisibleSizeTest,
                         ::testing::Values(VisibleCase{{1080, 1920}, {540, 960}, {1080, 1920}},
                                           VisibleCase{{1080, 1920}, {1125, 2436}, {886.70f, 1920}},
                                           VisibleCase{{1080, 1920}, {375, 812}, {886.70f, 1920}},
                                           VisibleCase{{1125, 2436}, {1125, 2436}, {1125, 2436}},
                                           VisibleCase{{1080, 1920}, {1536, 2048}, {1440, 1920}},
                                           VisibleCase{{1080, 1920}, {1080, 1080}, {1920, 1920}}));

TEST_F(DirectorTest, FramePixelsMapToDesignUnitsWithYUp) {
  director()->setDesignResolutionSize(1080, 1920);
  director()->setFrameSize(540, 960);
  EXPECT_EQ(director()->convertToDesign(Vec2(0, 0)), Vec2(0, 1920));
  EXPECT_EQ(director()->convertToDesign(Vec2(540, 960)), Vec2(1080, 0));
  // At half a pixel per unit, x is 270 / 0.5 = 540. Frame y runs down from the top, so y is 1920 −
  // 240 / 0.5 = 1440.
  EXPECT_EQ(director()->convertToDesign(Vec2(270, 240)), Vec2(540, 1440));
  // One zero side is enough to refuse the whole size: the valid height of 10 is not taken over
  // either.
  director()->setFrameSize(0, 10);  // refused
  EXPECT_EQ(director()->getFrameSize(), Size(540, 960));
}

TEST_F(DirectorTest, LayersAndScenesTakeTheVisibleSize) {
  director()->setDesignResolutionSize(1080, 1920);
  director()->setFrameSize(1125, 2436);
  EXPECT_EQ(Scene::create()->getContentSize(), director()->getVisibleSize());
  EXPECT_EQ(Layer::create()->getContentSize(), director()->getVisibleSize());
}

TEST_F(DirectorTest, SwitchesAndDefaults) {
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  EXPECT_FALSE(director()->isDisplayStats());
  EXPECT_FALSE(director()->isDepthTest());
  director()->setDisplayStats(true);
  director()->setDepthTest(true);
  director()->setAnimationInterval(1.0 / 30);
  director()->setAnimationInterval(0);  // refused
  EXPECT_TRUE(director()->isDisplayStats());
  EXPECT_TRUE(director()->isDepthTest());
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
  // Resetting also restores the switches and the interval, so settings do not leak into whatever
  // uses the director next.
  director()->reset();
  EXPECT_FALSE(director()->isDepthTest());
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
}

// The engine has no screen size of its own: until the host gives the frame size and the game its
// design resolution nothing is visible (and nothing divides by zero).
TEST_F(DirectorTest, NothingIsVisibleBeforeTheHostAndTheGameGiveTheirSizes) {
  director()->reset();
  EXPECT_EQ(director()->getFrameSize(), Size::ZERO);
  EXPECT_EQ(director()->getVisibleSize(), Size::ZERO);
  // The scale stays at a neutral 1 while the sizes are missing, so that code using it as a factor
  // or divisor still works.
  EXPECT_FLOAT_EQ(director()->getFrameScale(), 1);
  director()->setFrameSize(720, 1280);
  EXPECT_EQ(director()->getVisibleSize(), Size::ZERO) << "no design resolution yet";
  director()->setDesignResolutionSize(540, 960);
  EXPECT_EQ(director()->getVisibleSize(), Size(540, 960));
}

TEST_F(DirectorTest, VirtualClockGivesTheIntervalUnlessToldOtherwise) {
  ProbeNode* n = ProbeNode::create();
  scene->addChild(n);
  n->scheduleUpdate();
  std::vector<float> dts;
  n->onUpdate = [&dts](float dt) { dts.push_back(dt); };
  director()->setAnimationInterval(1.0 / 30);
  director()->mainLoop();
  // The override holds for one frame only; the third frame falls back to the interval of 1/30 s.
  director()->setNextDeltaTime(0.25f);
  director()->mainLoop();
  director()->mainLoop();
  EXPECT_EQ(dts, (std::vector<float>{1.0f / 30, 0.25f, 1.0f / 30}));
  // A step far longer than the interval is passed on in full, without being capped.
  EXPECT_GT(dts[1], 0.2f);
  EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 30);
  EXPECT_EQ(director()->getTotalFrames(), 3u);
}

TEST_F(DirectorTest, FrameOrder) {
  RecordingRenderer renderer(&log);
  director()->setRenderer(&renderer);
  ProbeNode* n = ProbeNode::create(&log, "temp");
  scene->addChild(n);
  n->scheduleUpdate();
  n->onUpdate = [this](float) { log.push_back("update"); };
  // An interval of 0 makes the timer due in every frame, so it is certain to fire in the one frame
  // under test.
  n->schedule([this](float) { log.push_back("timer"); }, 0, "timer");
  n->runAction(CallAction::create([this] { log.push_back("action"); }));
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [this](Touch*, Event*) {
    log.push_back("touch");
    return false;
  };
  director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
  // The touch is queued rather than dispatched, so that it is delivered inside the frame and its
  // place in the order can be seen.
  director()->getEventDispatcher()->queueTouchBegan(0, Vec2());
  director()->runOnFrameThread([this] { log.push_back("task"); });
  AutoreleasePool::current().clear();
  log.clear();
  // Created during the frame and never kept: destroyed when the pool drains, after drawing.
  director()->runOnFrameThread([this] { ProbeNode::create(&log, "orphan"); });

  director()->mainLoop();
  // Tasks and input come before the updates, so game code sees them in the same frame; timers and
  // actions follow, and drawing shows the result. The pool drains last, so objects made during the
  // frame last until it has been drawn.
  EXPECT_EQ(log, (Log{"task", "touch", "update", "timer", "action", "draw", "orphan:destroy"}));
  EXPECT_EQ(renderer.scenes, (std::vector<Scene*>{scene}));
  scene->removeAllChildren();
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
  ProbeNode* n = ProbeNode::create();
  scene->addChild(n);
  n->scheduleUpdate();
  auto* a = keep(RecordingInterval::create(1));
  n->runAction(a);
  int tasks = 0;
  runFrames(2);
  director()->stopAnimation();
  EXPECT_FALSE(director()->isAnimating());
  // Handed over while stopped, the task must wait, neither running now nor getting lost: it runs
  // in the first frame after the restart.
  director()->runOnFrameThread([&tasks] { ++tasks; });
  runFrames(5);
  EXPECT_EQ(director()->getTotalFrames(), 2u);
  EXPECT_EQ(n->updates, 2);
  EXPECT_EQ(a->ts.size(), 2u);
  EXPECT_EQ(tasks, 0);
  director()->startAnimation();
  runFrames(1);
  EXPECT_EQ(director()->getTotalFrames(), 3u);
  EXPECT_EQ(n->updates, 3);
  EXPECT_EQ(tasks, 1);
  // The three frames that ran count 0, 1/60 and 2/60 s; the five calls made while stopped add
  // nothing.
  EXPECT_NEAR(a->getElapsed(), 2.0f / 60, 1e-6) << "no time passed while stopped";
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectInTheFrame) {
  ProbeNode* oldChild = ProbeNode::create(&log, "old");
  scene->addChild(oldChild);
  Scene* next = Scene::create();
  next->addChild(ProbeNode::create(&log, "new"));
  // This only records the wish. The scene is swapped in the next frame, so code of the old scene
  // can ask for a replacement without being destroyed under its own feet.
  director()->replaceScene(next);
  AutoreleasePool::current().clear();  // only the director holds the scenes
  log.clear();
  EXPECT_EQ(director()->getRunningScene(), scene) << "not before the frame";
  EXPECT_TRUE(log.empty());
  director()->mainLoop();
  EXPECT_EQ(director()->getRunningScene(), next);
  // The old scene is left, cleaned up and destroyed before the new one enters, so the two are
  // never on stage together.
  EXPECT_EQ(log, (Log{"old:exit", "old:cleanup", "old:destroy", "new:enter", "new:enterDone"}));
}

TEST_F(DirectorTest, ReplaceWithFadeCoversThenUncovers) {
  RecordingRenderer renderer(nullptr);
  director()->setRenderer(&renderer);
  scene->addChild(ProbeNode::create(&log, "old"));
  Scene* next = Scene::create();
  next->addChild(ProbeNode::create(&log, "new"));
  auto* tap = EventListenerTouchOneByOne::create();
  tap->onTouchBegan = [this](Touch*, Event*) {
    log.push_back("touch");
    return false;
  };
  // The listener sits on the incoming scene, which has entered but must not hear touches until the
  // fade is over.
  director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(tap, next);
  director()->replaceSceneWithFade(next, 0.4f);
  AutoreleasePool::current().clear();  // only the director holds the scenes
  log.clear();

  director()->mainLoop();  // frame 1: the fade goes on stage, the new scene enters
  auto* fade = dynamic_cast<TransitionFade*>(director()->getStageScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_EQ(renderer.scenes.back(), fade);
  EXPECT_EQ(log, (Log{"new:enter"}));
  EXPECT_EQ(fade->getSceneToDraw(), scene);
  EXPECT_EQ(fade->getCoverOpacity(), 0);
  // This touch is queued while the fade has input switched off. If it were held back instead of
  // dropped, it would show up in the log later.
  director()->getEventDispatcher()->queueTouchBegan(0, Vec2());

  // The fade counts from frame 2: 0.1 s in frame 7, the half (0.2 s) in frame 13.
  runFrames(6);
  // The cover closes over the first half of the fade: 0.1 s of 0.2 s is half of 255, which rounds
  // to 128.
  EXPECT_EQ(fade->getCoverOpacity(), 128);
  EXPECT_EQ(fade->getSceneToDraw(), scene);
  runFrames(6);
  EXPECT_EQ(fade->getCoverOpacity(), 255);
  // The drawn scene changes at the moment the cover is opaque, so the switch itself cannot be
  // seen.
  EXPECT_EQ(fade->getSceneToDraw(), next);
  EXPECT_EQ(fade->getCover()->getOpacity(), 255);
  // Frame 19 has counted 0.3 s, halfway through uncovering, so the opacity is back near 128.
  runFrames(6);
  EXPECT_NEAR(fade->getCoverOpacity(), 128, 1);
  EXPECT_EQ(log, (Log{"new:enter"})) << "input is dropped during the fade";

  // The checks after the next frames still read the fade, although by then it has left the stage.
  fade = keep(fade);
  runFrames(6);  // frame 25: 0.4 s counted; the old scene goes, the new one takes the stage
  EXPECT_TRUE(fade->isFinished());
  EXPECT_EQ(director()->getStageScene(), next);
  EXPECT_EQ(renderer.scenes.back(), next);
  // The new scene does not enter a second time; it only finishes its entry, and only after the old
  // scene has been destroyed.
  EXPECT_EQ(log, (Log{"new:enter", "old:exit", "old:cleanup", "old:destroy", "new:enterDone"}));
  EXPECT_EQ(fade->getOutScene(), nullptr);

  director()->getEventDispatcher()->dispatchTouchBegan(1, Vec2());
  EXPECT_EQ(log.back(), "touch");
}

// A kind of transition of its own (not a fade): it hears its progress, and the director runs it
// as every transition, the incoming scene entering at once and finishing its entry at the end.
class ProgressTransition : public TransitionScene {
 public:
  // Creation may yield null, hence the check before the pointer is set. The vector is not owned
  // and must outlive the transition.
  static ProgressTransition* create(float duration, Scene* scene, std::vector<float>* progress) {
    auto* transition = createObjectWith<ProgressTransition>(
        [&](ProgressTransition& t) { return t.initWithDuration(duration, scene); });
    if (transition != nullptr) transition->m_progress = progress;
    return transition;
  }

 protected:
  void onProgress(float progress) override {
    if (m_progress) m_progress->push_back(progress);
  }

 private:
  std::vector<float>* m_progress = nullptr;
};

TEST_F(DirectorTest, AnyTransitionSceneIsRunAsATransition) {
  EXPECT_EQ(scene->asTransition(), nullptr) << "a plain scene is none";
  scene->addChild(ProbeNode::create(&log, "old"));
  Scene* next = Scene::create();
  next->addChild(ProbeNode::create(&log, "new"));
  std::vector<float> progress;
  // With a quarter second per frame, a transition of 0.5 s counts 0, 0.25 and 0.5 s, so three
  // frames report exactly 0, 0.5 and 1.
  director()->setAnimationInterval(0.25);
  // The transition goes through the plain replace call: the director recognises it by
  // asTransition, not by the method used.
  director()->replaceScene(ProgressTransition::create(0.5f, next, &progress));
  AutoreleasePool::current().clear();
  log.clear();
  director()->mainLoop();
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_NE(director()->getStageScene()->asTransition(), nullptr);
  EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
  EXPECT_EQ(log, (Log{"new:enter"}));
  runFrames(2);
  EXPECT_EQ(progress, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(director()->getStageScene(), next);
  EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
  EXPECT_EQ(log, (Log{"new:enter", "old:exit", "old:cleanup", "old:destroy", "new:enterDone"}));
}

TEST_F(DirectorTest, ReplaceDuringAFadeFinishesTheFadeFirst) {
  director()->replaceSceneWithFade(Scene::create(), 1.0f);
  runFrames(3);
  Scene* third = Scene::create();
  third->addChild(ProbeNode::create(&log, "third"));
  // The fade is only a few frames into its full second. The next frame must end it first, which
  // also switches input back on, and then put the third scene on stage.
  director()->replaceScene(third);
  runFrames(1);
  EXPECT_EQ(director()->getRunningScene(), third);
  EXPECT_EQ(director()->getStageScene(), third);
  EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
  EXPECT_EQ(log, (Log{"third:enter", "third:enterDone"}));
}

TEST_F(DirectorTest, FadeOfZeroDurationIsAPlainReplace) {
  Scene* next = Scene::create();
  next->addChild(ProbeNode::create(&log, "new"));
  // Without a duration no transition comes between the scenes: one frame brings both the entry and
  // its completion, and input stays enabled.
  director()->replaceSceneWithFade(next, 0);
  director()->mainLoop();
  EXPECT_EQ(director()->getStageScene(), next);
  EXPECT_EQ(log, (Log{"new:enter", "new:enterDone"}));
  EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

// With nothing on stage yet (the first scene), a fade still runs as a transition: the incoming
// scene is the running scene at once and takes the stage when the fade has been counted.
TEST_F(DirectorTest, FadeIntoTheFirstSceneIsStillATransition) {
  director()->reset();
  Scene* first = Scene::create();
  first->addChild(ProbeNode::create(&log, "first"));
  director()->replaceSceneWithFade(first, 0.1f);
  // No frame has run yet. With no scene to replace, the change takes effect within the call
  // instead of waiting for a frame.
  EXPECT_EQ(director()->getRunningScene(), first);
  auto* fade = dynamic_cast<TransitionFade*>(director()->getStageScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
  EXPECT_EQ(log, (Log{"first:enter"}));
  runFrames(5);  // on stage between frames, the fade counts from frame 1: 0.1 s in frame 6
  EXPECT_EQ(director()->getStageScene(), fade);
  runFrames(1);
  EXPECT_EQ(director()->getStageScene(), first);
  EXPECT_EQ(director()->getRunningScene(), first);
  EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
  EXPECT_EQ(log, (Log{"first:enter", "first:enterDone"}));
}

TEST_F(DirectorTest, EndReleasesTheSceneAndStopsFrames) {
  ProbeNode* n = ProbeNode::create(&log, "n");
  scene->addChild(n);
  n->scheduleUpdate();
  AutoreleasePool::current().clear();
  log.clear();
  // This is only a request: the next call of mainLoop carries it out, so the current caller can
  // finish with its scene intact.
  director()->end();
  EXPECT_FALSE(director()->isEnded());
  director()->mainLoop();
  EXPECT_TRUE(director()->isEnded());
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_EQ(log, (Log{"n:exit", "n:cleanup", "n:destroy"}));
  runFrames(3);
  // The call that ended the director is not counted as a frame, and the three after it do nothing.
  EXPECT_EQ(director()->getTotalFrames(), 0u);
}

TEST_F(DirectorTest, ResetDrainsThePoolAndDropsEverything) {
  bool gone = false;
  ProbeNode* loose = ProbeNode::create();
  loose->destroyed = &gone;
  // The node is on no scene and only the pool holds it, so draining the pool must destroy it
  // together with its timer.
  loose->schedule([](float) { FAIL() << "must not fire after reset"; }, 0, "t");
  director()->runOnFrameThread([] { FAIL() << "must not run after reset"; });
  director()->reset();
  EXPECT_TRUE(gone);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  // Fresh frames with a new scene would set off the old timer or task if either had survived the
  // reset.
  director()->runWithScene(Scene::create());
  runFrames(2);
}

}  // namespace
}  // namespace engine::test
