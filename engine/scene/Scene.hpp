#pragma once

#include "engine/scene/Node.hpp"

namespace engine {

class TransitionScene;

/// The root of a tree that the director shows. Its content size is the visible size; it ignores
/// its anchor point for positioning (its lower-left corner sits at its position).
class Scene : public Node {
 public:
  /// A new scene (autoreleased), or null.
  static Scene* create();
  /// A new scene marked as having physics support (autoreleased), or null. The engine simulates
  /// no physics; the mark only records what the game asked for.
  static Scene* createWithPhysics();

  bool init() override;
  /// Set-up of a scene with physics support; always true.
  virtual bool initWithPhysics();

  /// Whether the scene was created with physics support.
  bool isPhysicsEnabled() const { return m_physics; }

  /// The scene as a transition (which the director runs as a scene change), or null for a plain
  /// scene.
  virtual TransitionScene* asTransition() { return nullptr; }

 private:
  bool m_physics = false;
};

}  // namespace engine
