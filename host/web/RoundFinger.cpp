/*
 * Picks a touch point from the director's visible area, and searches the running scene's node tree
 * depth first for a button that takes touches at a given point.
 */
#include "host/web/RoundFinger.hpp"

#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"

namespace host {

namespace {

// Below the home screen's buttons (design units from the bottom).
constexpr float kPlayPointY = 1000.0f;

bool anyButtonUnder(const engine::Node& node, const engine::Vec2& point) {
  // An invisible node hides its whole subtree, so its children are not searched.
  if (!node.isVisible()) return false;
  if (const auto* button = dynamic_cast<const engine::Button*>(&node)) {
    if (button->isEnabled() && button->isTouchEnabled() && button->isTouchReachable() &&
        button->hitTest(point))
      return true;
  }
  // Reached also from a button that failed the test: its children may still hold one that passes.
  for (const engine::Node* child : node.getChildren()) {
    if (anyButtonUnder(*child, point)) return true;
  }
  return false;
}

}  // namespace

engine::Vec2 roundFingerPoint() {
  const engine::Director* director = engine::Director::getInstance();
  const engine::Vec2 origin = director->getVisibleOrigin();
  return engine::Vec2(origin.x + director->getVisibleSize().width / 2, origin.y + kPlayPointY);
}

bool buttonUnder(const engine::Vec2& worldPoint) {
  const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene != nullptr && anyButtonUnder(*scene, worldPoint);
}

}  // namespace host
