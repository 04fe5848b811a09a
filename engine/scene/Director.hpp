#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/base/Types.hpp"

namespace engine {

class ActionManager;
class EventDispatcher;
class FrameRenderer;
class FrameTaskQueue;
class Scene;
class Scheduler;
class TransitionScene;

/// Runs the game one frame at a time and holds what every node shares: the scheduler, the
/// action manager, the event dispatcher, the running scene and the screen geometry. A
/// process-wide singleton, used on the frame thread only (except `runOnFrameThread`).
///
/// One frame (`mainLoop`), in this order: the tasks handed over by `runOnFrameThread`; queued
/// input; the scheduler (per-frame updates, then timed callbacks); the actions; a pending scene
/// change; drawing through the frame renderer; finally the autorelease pool is drained.
///
/// The clock is virtual: every frame's dt is the animation interval (1/60 s by default) unless
/// `setNextDeltaTime` gives another for the next frame.
///
/// Screen geometry: the design resolution uses the fixed-height policy. The whole design height
/// is always shown and the visible width follows the frame's aspect ratio: with frame size
/// (fw, fh) and design size (dw, dh), the scale is fh ÷ dh and the visible size is
/// (fw × dh ÷ fh, dh), origin (0, 0). The window size equals the visible size.
class Director {
 public:
  /// The one director.
  static Director* getInstance();

  /// Puts the first scene on stage at once (it enters now); a transition (TransitionScene, such as
  /// TransitionFade) brings its incoming scene in through it. Use `replaceScene` once a scene runs.
  void runWithScene(Scene* scene);
  /// Replaces the running scene in the current frame, after the actions and before drawing
  /// (between frames: in the next frame). The old scene exits, is cleaned up and released; the
  /// new one is retained and enters. A TransitionScene is run as a transition.
  void replaceScene(Scene* scene);
  /// Replaces the running scene through a fade of `duration` seconds via black.
  void replaceSceneWithFade(Scene* scene, float duration);
  /// The running scene; during a transition, the incoming scene (new nodes added to it stay).
  Scene* getRunningScene() const { return m_runningScene; }
  /// The scene that is drawn: the running scene, or the transition while one runs.
  Scene* getStageScene() const;

  /// Seconds per frame (1/60 by default).
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return m_animationInterval; }
  /// Frame statistics switch (off by default; the renderer decides what to show).
  void setDisplayStats(bool on) { m_displayStats = on; }
  bool isDisplayStats() const { return m_displayStats; }
  /// Depth-test switch (off by default; recorded for the renderer).
  void setDepthTest(bool on) { m_depthTest = on; }
  bool isDepthTest() const { return m_depthTest; }

  /// Stops running frames: `mainLoop` does nothing (no tasks, input, updates or actions) until
  /// `startAnimation`.
  void stopAnimation();
  /// Resumes running frames.
  void startAnimation();
  /// Whether frames run.
  bool isAnimating() const { return m_animating; }
  /// Asks the game to end: at the next frame the running scene exits and is released, and no
  /// more frames run.
  void end();
  /// Whether `end` has taken effect.
  bool isEnded() const { return m_ended; }

  /// Runs one frame (see the class comment).
  void mainLoop();
  /// The dt of the next frame only, in seconds.
  void setNextDeltaTime(float seconds) { m_nextDeltaTime = seconds; }
  /// The dt the current (or last) frame used.
  float getDeltaTime() const { return m_deltaTime; }
  /// Frames run so far (counting the current one while it runs).
  unsigned long long getTotalFrames() const { return m_totalFrames; }

  /// The design resolution in design units (fixed-height policy).
  void setDesignResolutionSize(float width, float height);
  const Size& getDesignResolutionSize() const { return m_designSize; }
  /// The window or screen in pixels, as the host has it; until the host sets it (and the game
  /// its design resolution) nothing is shown: the visible size is zero.
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return m_frameSize; }
  /// The part of the design space that is shown, in design units.
  Size getVisibleSize() const;
  /// Lower-left corner of the visible part, in design units ((0, 0) with fixed height).
  Vec2 getVisibleOrigin() const;
  /// The window size in design units (the visible size).
  Size getWinSize() const;
  /// Pixels per design unit.
  float getFrameScale() const;
  /// A point in frame pixels (origin at the top-left corner, y downwards) in design units.
  Vec2 convertToDesign(const Vec2& framePoint) const;

  /// What every node shares: the scheduler, the action manager, the event dispatcher and the
  /// queue of tasks handed to the frame thread (owned by the director).
  Scheduler* getScheduler() const { return m_scheduler.get(); }
  ActionManager* getActionManager() const { return m_actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
  FrameTaskQueue* getFrameTaskQueue() const { return m_taskQueue.get(); }

  /// Runs the task on the frame thread at the start of the next frame (safe from any thread).
  void runOnFrameThread(std::function<void()> task);

  /// The drawing back-end (not owned; null draws nothing).
  void setRenderer(FrameRenderer* renderer) { m_renderer = renderer; }
  FrameRenderer* getRenderer() const { return m_renderer; }

  /// Back to the state of a fresh process (for tests): the scenes exit and are released, every
  /// schedule, action, listener, queued input and task is dropped, the autorelease pool is
  /// drained, and every setting returns to its default.
  void reset();

 private:
  Director();
  ~Director();

  void applyNextScene();
  void finishTransition();
  void purge();
  void dropScenes();

  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  std::unique_ptr<EventDispatcher> m_eventDispatcher;
  std::unique_ptr<FrameTaskQueue> m_taskQueue;

  Scene* m_runningScene = nullptr;          // retained
  Scene* m_nextScene = nullptr;             // retained
  TransitionScene* m_transition = nullptr;  // retained while it runs
  FrameRenderer* m_renderer = nullptr;

  double m_animationInterval = 1.0 / 60.0;
  std::optional<float> m_nextDeltaTime;
  float m_deltaTime = 0;
  unsigned long long m_totalFrames = 0;
  bool m_displayStats = false;
  bool m_depthTest = false;
  bool m_animating = true;
  bool m_endRequested = false;
  bool m_ended = false;
  Size m_designSize;  // set by the game
  Size m_frameSize;   // set by the host
};

}  // namespace engine
