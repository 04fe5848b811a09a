/*
 * Runs the game frame by frame and owns the services that nodes share. Scene changes are normally
 * stored in m_nextScene and carried out by applyNextScene near the end of a frame, after the
 * actions and before drawing. While a transition runs, m_transition is what gets drawn and
 * m_runningScene is already the incoming scene, each with its own reference. Events stay disabled
 * until finishTransition hands the stage over.
 */
#include "engine/scene/Director.hpp"

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/ActionManager.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/FrameRenderer.hpp"
#include "engine/scene/FrameTaskQueue.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scheduler.hpp"
#include "engine/scene/TransitionFade.hpp"

namespace engine {

namespace {

// Takes a scene off stage for good: exit, clean-up, drop the director's reference.
void retire(Scene* scene) {
  // dropScenes passes the running scene here even when there is none.
  if (scene == nullptr) return;
  if (scene->isRunning()) scene->onExit();
  scene->cleanup();
  scene->release();
}

}  // namespace

Director* Director::getInstance() {
  // Never destroyed: nodes released during process exit still reach the scheduler safely.
  static Director* instance = new Director();
  return instance;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()),
      m_taskQueue(std::make_unique<FrameTaskQueue>()) {}

// Defined here, where the services' headers are included: the unique_ptr members need complete
// types to delete them.
Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
  if (scene == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "Director.cpp: runWithScene with a null scene");
    return;
  }
  if (m_runningScene != nullptr) {
    logPrint(LogPriority::WARN, "engine", "Director.cpp: runWithScene while a scene runs; replacing it");
    replaceScene(scene);
    return;
  }
  // Lets a director that has ended run again, and withdraws an end() that has not taken effect
  // yet.
  m_ended = false;
  m_endRequested = false;
  scene->retain();
  if (scene->asTransition() != nullptr) {
    // A transition into the first scene: its incoming scene runs at once, the transition goes on
    // stage.
    m_nextScene = scene;
    applyNextScene();
    return;
  }
  // Set before onEnter, so that code run while entering already finds this scene through
  // getRunningScene().
  m_runningScene = scene;
  scene->onEnter();
  if (m_runningScene == scene) scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  if (scene == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "Director.cpp: replaceScene with a null scene");
    return;
  }
  // With nothing on stage there is nothing to wait for, so the scene enters now and not at the end
  // of the frame.
  if (m_runningScene == nullptr && m_transition == nullptr) {
    runWithScene(scene);
    return;
  }
  // Retained before the earlier request is released: asking twice for the same scene could
  // otherwise destroy it in between. The latest request wins, and the earlier scene never enters.
  scene->retain();
  if (m_nextScene != nullptr) m_nextScene->release();
  m_nextScene = scene;
}

void Director::replaceSceneWithFade(Scene* scene, float duration) {
  if (scene == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "Director.cpp: replaceSceneWithFade with a null scene");
    return;
  }
  if (TransitionFade* fade = TransitionFade::create(duration, scene)) replaceScene(fade);
}

Scene* Director::getStageScene() const {
  if (m_transition != nullptr) return m_transition;
  return m_runningScene;
}

void Director::applyNextScene() {
  // A change may be asked for while the scenes exit; loop until it settles.
  while (m_nextScene != nullptr) {
    // A transition still under way is cut short first, which leaves its incoming scene as the one
    // to be replaced.
    if (m_transition != nullptr) finishTransition();
    Scene* next = m_nextScene;
    // Emptied before next enters, so that a request made from its onEnter is kept for another
    // round of the loop.
    m_nextScene = nullptr;
    Scene* old = m_runningScene;
    m_runningScene = nullptr;

    if (TransitionScene* transition = next->asTransition()) {
      // The incoming scene takes over at once; the old one stays on show until the transition is
      // done.
      m_transition = transition;  // keeps the reference replaceScene took
      transition->setOutScene(old);
      if (old != nullptr) old->release();  // the transition holds it now
      m_runningScene = transition->getInScene();
      // The director's own reference keeps the incoming scene alive when finishTransition releases
      // the transition.
      m_runningScene->retain();
      m_eventDispatcher->setEnabled(false);
      transition->onEnter();
      if (transition->isFinished()) finishTransition();
    } else {
      retire(old);
      m_runningScene = next;
      next->onEnter();
      // A scene whose onEnter already asked for a successor is not told that its entry finished;
      // the loop replaces it next.
      if (m_runningScene == next && m_nextScene == nullptr) next->onEnterTransitionDidFinish();
    }
  }
}

void Director::finishTransition() {
  TransitionScene* transition = m_transition;
  if (transition == nullptr) return;
  // Cleared first, so that a nested call returns at the check above and getStageScene() already
  // gives the incoming scene.
  m_transition = nullptr;
  retire(transition->takeOutScene());
  if (transition->isRunning()) transition->onExit();
  transition->cleanup();
  m_eventDispatcher->setEnabled(true);
  // Fetched before the release below, which may destroy the transition.
  Scene* in = transition->getInScene();
  transition->release();
  if (in != nullptr && in == m_runningScene && in->isRunning()) in->onEnterTransitionDidFinish();
}

void Director::setAnimationInterval(double seconds) {
  if (seconds <= 0) {
    logPrint(LogPriority::ERROR, "engine", "Director.cpp: animation interval must be positive (%f)", seconds);
    return;
  }
  m_animationInterval = seconds;
}

void Director::stopAnimation() {
  m_animating = false;
}

void Director::startAnimation() {
  m_animating = true;
}

void Director::end() {
  m_endRequested = true;
}

void Director::dropScenes() {
  // A pending scene never entered, so it is released without exit or clean-up.
  if (m_nextScene != nullptr) {
    Scene* next = m_nextScene;
    m_nextScene = nullptr;
    next->release();
  }
  if (m_transition != nullptr) {
    TransitionScene* transition = m_transition;
    m_transition = nullptr;
    retire(transition->takeOutScene());
    // Unlike finishTransition, this sends the incoming scene no finish notice, as that scene is
    // retired right after.
    retire(transition);
    m_eventDispatcher->setEnabled(true);
  }
  Scene* running = m_runningScene;
  m_runningScene = nullptr;
  retire(running);
}

void Director::purge() {
  m_endRequested = false;
  // From here mainLoop does nothing until runWithScene or reset clears the flag.
  m_ended = true;
  dropScenes();
  AutoreleasePool::current().clear();
}

void Director::mainLoop() {
  // Checked before the animation switch, so end() takes effect even while frames are stopped.
  if (m_endRequested) {
    purge();
    return;
  }
  if (!m_animating || m_ended) return;

  ++m_totalFrames;
  // The override lasts one frame: with an interval of 1/60 and setNextDeltaTime(0.5), this frame
  // uses 0.5 and the next one 1/60 again.
  m_deltaTime = m_nextDeltaTime.value_or(static_cast<float>(m_animationInterval));
  m_nextDeltaTime.reset();
  // Both serve as the frame's starting mark and come before tasks and input, so an action added by
  // either waits for the next frame.
  m_scheduler->beginFrame();
  m_actionManager->beginFrame();

  m_taskQueue->runAll();
  m_eventDispatcher->processQueuedEvents();
  m_scheduler->update(m_deltaTime);
  m_actionManager->update(m_deltaTime);

  // Comes after the actions and before drawing, so a transition that ended in this frame is no
  // longer drawn in it.
  if (m_transition != nullptr && m_transition->isFinished()) finishTransition();
  applyNextScene();

  if (m_renderer != nullptr) {
    if (Scene* stage = getStageScene()) m_renderer->renderScene(stage);
  }
  // Drained last, so objects autoreleased during the frame last until drawing is over.
  AutoreleasePool::current().clear();
}

void Director::setDesignResolutionSize(float width, float height) {
  // A refused size leaves the earlier one in force.
  if (width <= 0 || height <= 0) {
    logPrint(LogPriority::ERROR, "engine", "Director.cpp: design resolution %gx%g is not positive", width,
             height);
    return;
  }
  m_designSize = Size(width, height);
}

void Director::setFrameSize(float width, float height) {
  if (width <= 0 || height <= 0) {
    logPrint(LogPriority::ERROR, "engine", "Director.cpp: frame size %gx%g is not positive", width, height);
    return;
  }
  m_frameSize = Size(width, height);
}

float Director::getFrameScale() const {
  // Returning 1 also keeps convertToDesign from dividing by zero.
  if (m_frameSize.height <= 0 || m_designSize.height <= 0) return 1;  // not set up yet
  return m_frameSize.height / m_designSize.height;
}

Size Director::getVisibleSize() const {
  if (m_frameSize.height <= 0 || m_designSize.height <= 0) return Size::ZERO;  // not set up yet
  // Fixed height: all of the design height, and as much width as the frame's shape allows.
  return {m_frameSize.width * m_designSize.height / m_frameSize.height, m_designSize.height};
}

Vec2 Director::getVisibleOrigin() const {
  return Vec2::ZERO;
}

Size Director::getWinSize() const {
  return getVisibleSize();
}

Vec2 Director::convertToDesign(const Vec2& framePoint) const {
  const float scale = getFrameScale();
  // The y axis is flipped before scaling: in a 1280x720 frame at scale 2, the point (200, 100)
  // becomes (100, (720 - 100) / 2) = (100, 310).
  return {framePoint.x / scale, (m_frameSize.height - framePoint.y) / scale};
}

void Director::runOnFrameThread(std::function<void()> task) {
  m_taskQueue->push(std::move(task));
}

void Director::reset() {
  // Scenes go first, so their exit and clean-up still find the services as they were.
  dropScenes();
  m_scheduler->unscheduleAll();
  m_actionManager->removeAllActions();
  m_eventDispatcher->removeAllEventListeners();
  m_eventDispatcher->clearInput();
  m_eventDispatcher->setEnabled(true);
  m_taskQueue->clear();
  AutoreleasePool::current().clear();
  // Objects released by the drain may have scheduled or listened; drop that too.
  m_scheduler->unscheduleAll();
  m_actionManager->removeAllActions();
  m_eventDispatcher->removeAllEventListeners();

  // The values from here on repeat the member initialisers in the header; a default changed there
  // must be changed here too.
  m_renderer = nullptr;
  m_animationInterval = 1.0 / 60.0;
  m_nextDeltaTime.reset();
  m_deltaTime = 0;
  m_totalFrames = 0;
  m_displayStats = false;
  m_depthTest = false;
  m_animating = true;
  m_endRequested = false;
  m_ended = false;
  m_designSize = Size::ZERO;
  m_frameSize = Size::ZERO;
}

}  // namespace engine
