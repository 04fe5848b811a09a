#pragma once

namespace engine {

class Scene;

/// What the director draws each frame through: the drawing back-end implements it. The director
/// passes the scene on stage (during a scene change, the transition, whose `visit` draws what is
/// to be seen: for a fade, the scene and its cover).
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  /// Draws one frame of the scene.
  virtual void renderScene(Scene* scene) = 0;
};

}  // namespace engine
