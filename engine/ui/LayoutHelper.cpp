/*
 * Walks a node tree recursively, either to reapply percent sizes and positions or to find a widget
 * by name or tag. Both searches go depth first and stop at the first match. The search by name
 * tests the root before its descendants, while the search by tag starts with the root's children.
 */
#include "engine/ui/LayoutHelper.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {

namespace {

void layoutChildren(Node* parent) {
  const Size size = parent->getContentSize();
  // A size change runs the widgets' own overrides, which may change the tree: walk a copy of the
  // children, each kept alive until the pass is over.
  std::vector<Node*> children = parent->getChildren();
  // Every reference is taken before the first child is laid out, since that may already remove a
  // later sibling.
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (auto* widget = dynamic_cast<Widget*>(child)) widget->applyPercentLayout(size);
    // The child has its new size by now: 50% of a 400 wide parent makes it 200 wide, and a 50%
    // child of its own then gets 100.
    layoutChildren(child);
  }
  for (Node* child : children) child->release();
}

Widget* findWidget(Node* node, const std::string& name) {
  for (Node* child : node->getChildren()) {
    if (child->getName() == name) {
      // A match that is no widget falls through, so its subtree is still searched.
      if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
    }
    if (Widget* found = findWidget(child, name)) return found;
  }
  return nullptr;
}

Widget* findWidget(Node* node, int tag) {
  for (Node* child : node->getChildren()) {
    if (child->getTag() == tag) {
      if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
    }
    if (Widget* found = findWidget(child, tag)) return found;
  }
  return nullptr;
}

}  // namespace

void LayoutHelper::doLayout(Node* node) {
  if (node != nullptr) layoutChildren(node);
}

Widget* LayoutHelper::seekWidgetByName(Node* root, const std::string& name) {
  if (root == nullptr) {
    logPrint(LogPriority::WARN, "engine", "LayoutHelper.cpp: no widget \"%s\" in a null tree", name.c_str());
    return nullptr;
  }
  if (root->getName() == name) {
    if (auto* widget = dynamic_cast<Widget*>(root)) return widget;
  }
  Widget* found = findWidget(root, name);
  if (found == nullptr) {
    logPrint(LogPriority::WARN, "engine", "LayoutHelper.cpp: no widget \"%s\" below \"%s\"", name.c_str(),
             root->getName().c_str());
  }
  return found;
}

Widget* LayoutHelper::seekWidgetByTag(Node* root, int tag) {
  return root != nullptr ? findWidget(root, tag) : nullptr;
}

}  // namespace engine
