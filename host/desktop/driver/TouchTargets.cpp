/*
 * Works out what a touch at a point would meet by walking the node tree in drawing order and
 * keeping the last match. The finger point and both scroll view lookups rest on the same widget
 * hit test, so they agree on what covers what. Nothing is kept between calls.
 */
#include "host/desktop/driver/TouchTargets.hpp"

#include <functional>

#include "engine/scene/Node.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Widget.hpp"

namespace host {

namespace {

// Calls `visit` on every node under `root` in drawing order: the children with a negative z,
// the node, the rest (as the event dispatcher orders its listeners).
void inDrawingOrder(const engine::Node& node, const std::function<void(const engine::Node&)>& visit) {
  // Relies on the children being sorted by z, since the first loop stops at the first child that
  // is not negative: with z -1, 0 and 2 the node is visited after -1.
  const auto& children = node.getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) inDrawingOrder(*children[i], visit);
  visit(node);
  for (; i < children.size(); ++i) inDrawingOrder(*children[i], visit);
}

const engine::ScrollView* enclosingScrollView(const engine::Node* node) {
  // Starts at the node itself, so a scroll view that takes the touch is its own answer; a null
  // node gives null.
  for (; node != nullptr; node = node->getParent()) {
    if (const auto* view = dynamic_cast<const engine::ScrollView*>(node)) return view;
  }
  return nullptr;
}

}  // namespace

const engine::Widget* widgetTakingTouch(const engine::Node& root, const engine::Vec2& point) {
  const engine::Widget* top = nullptr;
  inDrawingOrder(root, [&](const engine::Node& node) {
    const auto* widget = dynamic_cast<const engine::Widget*>(&node);
    // A later match replaces an earlier one, so the walk must not stop early.
    if (widget != nullptr && widget->isTouchEnabled() && widget->isTouchReachable() && widget->hitTest(point))
      top = widget;
  });
  return top;
}

std::optional<engine::Vec2> roundFingerPoint(const engine::Node& root, const engine::Rect& visible) {
  const float x = visible.origin.x + visible.size.width / 2;
  const float heights[] = {0.5f, 1.0f / 3.0f, 2.0f / 3.0f};
  // The centre is tried first: a visible height of 1920 from 0 gives 960, then 640, then 1280.
  for (const float h : heights) {
    const engine::Vec2 point(x, visible.origin.y + visible.size.height * h);
    if (widgetTakingTouch(root, point) == nullptr) return point;
  }
  return std::nullopt;
}

const engine::ScrollView* scrollViewAt(const engine::Node& root, const engine::Vec2& point) {
  return enclosingScrollView(widgetTakingTouch(root, point));
}

const engine::ScrollView* scrollViewForKeys(const engine::Node& root) {
  const engine::ScrollView* top = nullptr;
  inDrawingOrder(root, [&](const engine::Node& node) {
    const auto* view = dynamic_cast<const engine::ScrollView*>(&node);
    if (view != nullptr && view->isTouchEnabled() && view->isTouchReachable()) top = view;
  });
  if (top == nullptr) return nullptr;
  const engine::Size size = top->getContentSize();
  const engine::Vec2 centre = top->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  // A null here does not fall back to a scroll view drawn earlier.
  return scrollViewAt(root, centre) == top ? top : nullptr;
}

}  // namespace host
