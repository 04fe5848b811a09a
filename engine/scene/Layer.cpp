/*
 * Sets up a container node whose size is read from the director once, during init.
 */
#include "engine/scene/Layer.hpp"

#include "engine/scene/Director.hpp"

namespace engine {

Layer* Layer::create() {
  return createObject<Layer>();
}

bool Layer::init() {
  if (!Node::init()) return false;
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace engine
