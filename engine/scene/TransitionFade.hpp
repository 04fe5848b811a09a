#pragma once

#include "engine/scene/TransitionScene.hpp"

namespace engine {

class LayerColor;

/// A scene change through a colour: over the first half of the duration the outgoing scene is
/// covered by the colour with rising opacity, over the second half the incoming scene is shown
/// with the cover's opacity falling back to 0. The director runs it as every TransitionScene.
class TransitionFade : public TransitionScene {
 public:
  /// A fade of `duration` seconds to `scene` through `color` (autoreleased), or null when the
  /// scene is null.
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

  /// An empty transition; `create` is the usual way to make one.
  TransitionFade();

  /// Second phase of creation: retains `scene` as the incoming one (a negative duration counts
  /// as 0) and makes the cover; false when the scene is null.
  bool initWithDuration(float duration, Scene* scene, const Color3B& color);

  /// The scene that is drawn now: the outgoing one in the first half, the incoming one after.
  Scene* getSceneToDraw() const;
  /// The cover's opacity now (0–255).
  uint8_t getCoverOpacity() const;
  /// The cover: a full-screen colour layer child of the transition.
  LayerColor* getCover() const { return m_cover; }

  /// Draws `getSceneToDraw()`, then the cover.
  void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

 protected:
  void onProgress(float progress) override;

 private:
  LayerColor* m_cover = nullptr;
};

}  // namespace engine
