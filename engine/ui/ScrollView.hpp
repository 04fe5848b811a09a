#pragma once

#include <string>
#include <vector>

#include "engine/ui/Panel.hpp"

namespace engine {

/// A panel that shows part of a larger inner container and scrolls it: by dragging (the
/// container follows the finger in the scroll direction, without inertia or bounce, never past
/// its edges), or from code by jumping or scrolling to a percentage over a time.
///
/// Children added to the scroll view go into the inner container, and the scroll view's child
/// lookups (`getChildByName`, `getChildByTag`, `getChildren`, ...) look there. Call them on a
/// ScrollView (not through a Node pointer) to reach the container's children; `findChildByName`
/// from any ancestor finds them anyway.
///
/// The inner container is at least as large as the view. Positions: the container's lower-left
/// corner in the view's space, from (view − inner) to 0 on each axis. Vertical percentages run
/// from 0 (the container's top edge at the view's top) to 100 (its bottom edge at the view's
/// bottom); horizontal ones from 0 (left edges together) to 100 (right edges together). A new
/// container shows its top.
///
/// A widget inside the scroll view that claims a touch still lets the scroll view follow it:
/// once the finger has moved more than `DRAG_THRESHOLD` from where it began, the scroll view
/// drags and the widget's touch ends with CANCELLED. Touch-enabled, clipping, vertical, with a
/// scroll bar, by default.
class ScrollView : public Panel {
 public:
  /// Which ways the container may move.
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

  /// Distance in design units a finger must move before a touch becomes a drag.
  static constexpr float DRAG_THRESHOLD = 8.0f;

  /// A new scroll view (autoreleased) of size zero with an empty container.
  static ScrollView* create();

  ScrollView();
  ~ScrollView() override;

  bool init() override;

  /// Which ways a drag moves the container (VERTICAL by default).
  void setDirection(Direction direction) { m_direction = direction; }
  Direction getDirection() const { return m_direction; }

  /// Sets the container's size (at least the view's size on each axis), keeping its top edge
  /// where it is on the screen as far as the new size allows.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  /// The container (owned by the scroll view).
  Panel* getInnerContainer() const { return m_inner; }
  /// Moves the container's lower-left corner (clamped to the range above).
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  /// Draws a thin bar along the right (vertical) or bottom (horizontal) edge that shows where the
  /// view is, when the container is larger than the view (on by default).
  void setScrollBarEnabled(bool enabled) { m_scrollBarEnabled = enabled; }
  bool isScrollBarEnabled() const { return m_scrollBarEnabled; }

  /// Moves at once to a vertical or horizontal percentage (clamped to 0–100).
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void jumpToTop() { jumpToPercentVertical(0); }
  void jumpToBottom() { jumpToPercentVertical(100); }

  /// Moves to the percentage over `seconds`, frame by frame from the next frame on: at an even
  /// speed, or slowing towards the end when `attenuated`. A zero or negative time jumps. A new
  /// scroll or a drag replaces one in progress.
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
  void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
  /// Stops a scroll in progress where it is.
  void stopAutoScroll();
  /// Whether a scroll started from code is in progress.
  bool isAutoScrolling() const { return m_autoScrolling; }
  /// Whether a finger is dragging the container now.
  bool isDragging() const { return m_dragging; }

  /// Where the view is now, as a percentage (0 when the container is no larger than the view).
  float getScrolledPercentVertical() const;
  float getScrolledPercentHorizontal() const;

  // ---- Children go to the inner container ------------------------------------------------

  /// Node's child functions, on the inner container (see the class comment).
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const;
  std::size_t getChildrenCount() const;
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  /// Removes a child of the container (or a direct child of the view itself).
  void removeChild(Node* child, bool cleanup = true) override;
  /// Removes every child of the container; the container stays.
  void removeAllChildrenWithCleanup(bool cleanup) override;

  /// Resizes the view; the container grows to at least the new size.
  void setContentSize(const Size& size) override;
  /// Draws the clipped container, then the scroll bars.
  void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

 protected:
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
  bool followsChildTouches() const override { return true; }

 private:
  Vec2 minPosition() const;
  Vec2 clamp(const Vec2& position) const;
  void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
  void stepAutoScroll(float dt);
  void trackTouch(TouchEventType type, Touch* touch, Widget* sender);
  void drawScrollBars(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity);

  Panel* m_inner = nullptr;  // also a child; retained
  Direction m_direction = Direction::VERTICAL;
  bool m_scrollBarEnabled = true;

  bool m_autoScrolling = false;
  bool m_autoAttenuated = false;
  float m_autoElapsed = 0;
  float m_autoDuration = 0;
  Vec2 m_autoStart;
  Vec2 m_autoTarget;

  bool m_tracking = false;
  bool m_dragging = false;
  int m_trackedTouch = -1;
  Vec2 m_trackStart;
  Vec2 m_dragTouchOrigin;
  Vec2 m_dragContainerOrigin;
};

}  // namespace engine
