#pragma once

namespace engine {

class Scene;

/// What the director draws each frame through: the drawing back-end implements it. The director
/// passes the scene on stage (during a fade, the TransitionFade, whose `visit` draws the scene
/// to be seen and its fading cover).
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  /// Draws one frame of the scene.
  virtual void renderScene(Scene* scene) = 0;
};

}  // namespace engine
