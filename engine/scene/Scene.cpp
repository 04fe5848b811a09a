/*
 * Sets up scenes: init reads the director's visible size once, while the scene is being made, and
 * initWithPhysics runs it first, setting the mark only if it succeeded.
 */
#include "engine/scene/Scene.hpp"

#include "engine/scene/Director.hpp"

namespace engine {

Scene* Scene::create() {
  return createObject<Scene>();
}

Scene* Scene::createWithPhysics() {
  return createObjectWith<Scene>([&](Scene& scene) { return scene.initWithPhysics(); });
}

bool Scene::init() {
  if (!Node::init()) return false;
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

bool Scene::initWithPhysics() {
  if (!init()) return false;
  m_physics = true;
  return true;
}

}  // namespace engine
