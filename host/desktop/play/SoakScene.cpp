/*
 * Reads the engine's node tree without changing it: layers are looked up by type name, widgets by
 * path or name with hidden ones left out, and their content corners are turned into world-space
 * boxes.
 */
#include "host/desktop/play/SoakScene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.hpp"
#include "host/desktop/driver/NodePath.hpp"

namespace host {

namespace {

// Skips a hidden child's whole subtree, but doesn't check `node` itself, so the caller must first
// know that it is shown.
void collectShown(engine::Node& node, const std::string& name, std::vector<engine::Node*>& out) {
  for (engine::Node* child : node.getChildren()) {
    if (!child->isVisible()) continue;
    if (child->getName() == name) out.push_back(child);
    collectShown(*child, name, out);
  }
}

}  // namespace

engine::Node* findLayer(engine::Node& scene, const std::string& type) {
  engine::Node* found = nullptr;
  for (engine::Node* child : scene.getChildren()) {
    // No early return: a later match replaces an earlier one, and a grandchild replaces its own
    // parent.
    if (child->getTypeName() == type) found = child;
    for (engine::Node* grandchild : child->getChildren()) {
      if (grandchild->getTypeName() == type) found = grandchild;
    }
  }
  return found;
}

bool isShown(const engine::Node& node) {
  for (const engine::Node* n = &node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

engine::Node* findShown(engine::Node& root, const std::string& path) {
  std::string error;
  engine::Node* node = findNodeByPath(root, path, error);
  // A path that leads nowhere and a hidden node both give null; the error text is dropped.
  return node != nullptr && isShown(*node) ? node : nullptr;
}

std::vector<engine::Node*> findAllShown(engine::Node& root, const std::string& name) {
  std::vector<engine::Node*> out;
  if (isShown(root)) collectShown(root, name, out);
  return out;
}

engine::Rect screenBox(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
  // A mirrored node swaps its corners: x from 300 to 200 still gives left 200, width 100.
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

engine::Vec2 screenCentre(const engine::Node& node) {
  const engine::Rect box = screenBox(node);
  return engine::Vec2(box.getMidX(), box.getMidY());
}

}  // namespace host
