#pragma once

#include "engine/scene/Scene.hpp"

namespace engine {

class LayerColor;

/// A scene change through a colour: over the first half of the duration the outgoing scene is
/// covered by the colour with rising opacity, over the second half the incoming scene is shown
/// with the cover's opacity falling back to 0.
///
/// The director runs it: when the transition goes on stage the incoming scene enters (its updates
/// and actions run from then on) and input is disabled; when the duration has been counted the
/// outgoing scene exits and is cleaned up, the incoming scene takes the stage and hears
/// `onEnterTransitionDidFinish`, and input is enabled again.
class TransitionFade : public Scene {
 public:
  /// A fade of `duration` seconds to `scene` through `color` (autoreleased), or null when the
  /// scene is null.
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

  /// An empty transition; `create` is the usual way to make one.
  TransitionFade();
  /// Releases the incoming and outgoing scenes it still holds.
  ~TransitionFade() override;

  /// Second phase of creation: retains `scene` as the incoming one (a negative duration counts
  /// as 0); false when the scene is null.
  bool initWithDuration(float duration, Scene* scene, const Color3B& color);

  /// The scene being faded in.
  Scene* getInScene() const { return m_inScene; }
  /// The scene being faded out (null before the director starts the transition and after it has
  /// finished).
  Scene* getOutScene() const { return m_outScene; }
  /// Sets the outgoing scene (retained); the director calls it before starting.
  void setOutScene(Scene* scene);
  /// Duration in seconds.
  float getDuration() const { return m_duration; }
  /// Time counted so far.
  float getElapsed() const { return m_elapsed; }
  /// Whether the full duration has been counted.
  bool isFinished() const { return m_finished; }
  /// The scene that is drawn now: the outgoing one in the first half, the incoming one after.
  Scene* getSceneToDraw() const;
  /// The cover's opacity now (0–255).
  uint8_t getCoverOpacity() const;
  /// The cover: a full-screen colour layer child of the transition.
  LayerColor* getCover() const { return m_cover; }

  /// Releases the outgoing scene after its exit; the director calls it when finishing.
  Scene* takeOutScene();

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  /// Draws `getSceneToDraw()`, then the cover.
  void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

 private:
  Scene* m_inScene = nullptr;
  Scene* m_outScene = nullptr;
  LayerColor* m_cover = nullptr;
  float m_duration = 0;
  float m_elapsed = 0;
  bool m_finished = false;
};

}  // namespace engine
