#pragma once

#include "engine/scene/Scene.hpp"

namespace engine {

/// The base of a scene change that plays over time (a fade, ...). It holds the incoming scene
/// and, once started, the outgoing one, and counts its duration; a kind of transition says what
/// is shown along the way (`onProgress`, `visit`).
///
/// The director runs it: when the transition goes on stage the incoming scene enters (its updates
/// and actions run from then on) and input is disabled; when the duration has been counted the
/// outgoing scene exits and is cleaned up, the incoming scene takes the stage and hears
/// `onEnterTransitionDidFinish`, and input is enabled again.
class TransitionScene : public Scene {
 public:
  /// Releases the incoming and outgoing scenes it still holds.
  ~TransitionScene() override;

  TransitionScene* asTransition() override { return this; }

  /// Second phase of creation: retains `scene` as the incoming one (a negative duration counts
  /// as 0); false when the scene is null.
  bool initWithDuration(float duration, Scene* scene);

  /// The scene being brought in.
  Scene* getInScene() const { return m_inScene; }
  /// The scene being taken off (null before the director starts the transition and after it has
  /// finished).
  Scene* getOutScene() const { return m_outScene; }
  /// Sets the outgoing scene (retained); the director calls it before starting.
  void setOutScene(Scene* scene);
  /// Hands the outgoing scene's reference to the caller; the director calls it when finishing.
  Scene* takeOutScene();

  /// Duration in seconds.
  float getDuration() const { return m_duration; }
  /// Time counted so far.
  float getElapsed() const { return m_elapsed; }
  /// Whether the full duration has been counted.
  bool isFinished() const { return m_finished; }
  /// How far it has gone, 0 to 1 (1 for a transition of no duration).
  float getProgress() const;

  /// Starts counting and brings the incoming scene in.
  void onEnter() override;
  void onExit() override;
  /// Counts the time and tells the kind of transition how far it has gone.
  void update(float dt) override;

 protected:
  TransitionScene() = default;
  /// Called on entering and after each step with the progress (0 to 1); does nothing by default.
  virtual void onProgress(float progress);

 private:
  Scene* m_inScene = nullptr;
  Scene* m_outScene = nullptr;
  float m_duration = 0;
  float m_elapsed = 0;
  bool m_finished = false;
};

}  // namespace engine
