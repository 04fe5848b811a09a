#pragma once

#include <functional>

#include "engine/base/Types.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

/// Where a widget's picture comes from: a picture file (through the texture cache) or a frame of
/// the sprite-frame cache, by name.
enum class ImageSource { FILE, SPRITE_FRAME };

/// The base of the UI widgets that layout files are made of (panels, buttons, texts, image views,
/// scroll views, and the plain "node" of a layout).
///
/// Touches: a touch-enabled widget has a one-by-one touch listener with scene-graph priority (the
/// widget drawn on top hears first). A touch that begins inside the widget's content rectangle is
/// claimed — and, with swallowing on (the default), kept from everything below — when the widget
/// and all its ancestors are visible and enabled, and no clipping ancestor hides the point. The
/// widget then reports the touch's four events to its callback:
/// - BEGAN when the finger touches it;
/// - MOVED for each move of the claimed touch (the widget stays pressed while the finger is over
///   it);
/// - ENDED when the finger lifts inside the widget;
/// - CANCELLED when the finger lifts outside it, when a scroll view it lies in took the touch over
///   for a drag, or when the system cancels the touch.
///
/// Opacity and colour cascade to children by default, as in the layout editor. Widgets may take
/// their position and size as a percentage of their parent's content size; `doLayout` (or
/// LayoutHelper::doLayout) applies those percentages to the children.
class Widget : public Node {
 public:
  /// The phases of a touch reported to the touch callback.
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELLED };
  /// Receives the widget (as sender) and the phase. The widget is kept alive while it runs, so the
  /// callback may remove it.
  using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;

  /// A new plain widget (autoreleased): draws nothing, not touch-enabled.
  static Widget* create();

  Widget();
  ~Widget() override;

  /// Sets up the widget: cascading opacity and colour on. Overrides must call the base.
  bool init() override;

  // ---- Touches ----------------------------------------------------------------------------

  /// Switches touch handling on (registers the widget's listener) or off (removes it; a touch in
  /// progress is heard no more). Off by default, except for buttons and scroll views.
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchEnabled; }

  /// An enabled widget takes touches; a disabled one (or one below a disabled widget) lets them
  /// pass to what lies below. Buttons show their disabled look. Enabled by default.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }

  /// Whether a claimed touch is kept from the listeners below (true by default).
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return m_swallowTouches; }

  /// Sets the callback that hears this widget's touch events (replacing any earlier one; an
  /// empty function removes it). Setting a callback does not enable touches by itself.
  void addTouchEventListener(TouchEventCallback callback) { m_touchCallback = std::move(callback); }

  /// Whether a touch that the widget claimed is down and over it now (a button shows its pressed
  /// look then).
  bool isHighlighted() const { return m_highlighted; }

  /// Where the current (or last) claimed touch began, moved last and ended, in world units.
  const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
  const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
  const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

  /// Whether the world point lies inside the widget's content rectangle and inside every clipping
  /// ancestor (visibility and enabled state are not considered).
  bool hitTest(const Vec2& worldPoint) const;
  /// Whether the widget and every ancestor are visible and every ancestor widget is enabled, so
  /// that a touch can reach it.
  bool isTouchReachable() const;
  /// Whether the widget limits its children's drawing and touches to its content rectangle
  /// (panels and scroll views may; false for other widgets).
  virtual bool isClippingEnabled() const { return false; }

  // ---- Percent layout ---------------------------------------------------------------------

  /// Places the widget at a percentage of its parent's content size (0–100 per axis; (50, 50) is
  /// the middle) whenever its parent is laid out. Setting a position afterwards keeps percent
  /// positioning and updates the percentage to match, when the parent has a size.
  void setPercentPosition(const Vec2& percent);
  /// Back to absolute positioning (the position stays where it is).
  void clearPercentPosition() { m_hasPercentPosition = false; }
  bool hasPercentPosition() const { return m_hasPercentPosition; }
  const Vec2& getPercentPosition() const { return m_percentPosition; }

  /// Sizes the widget to a percentage of its parent's content size (0–100 per axis) whenever its
  /// parent is laid out. Setting a content size afterwards updates the percentage to match.
  void setPercentSize(const Vec2& percent);
  /// Back to an absolute size (the size stays as it is).
  void clearPercentSize() { m_hasPercentSize = false; }
  bool hasPercentSize() const { return m_hasPercentSize; }
  const Vec2& getPercentSize() const { return m_percentSize; }

  /// Lays the children out again: applies the percent sizes and positions of the widgets below
  /// this one, against their parents' current content sizes (see LayoutHelper::doLayout).
  void doLayout();

  // Node
  void setPosition(const Vec2& position) override;
  using Node::setPosition;
  void setContentSize(const Size& size) override;

  /// Applies the percentages to this widget against `parentSize` (used by the layout pass).
  void applyPercentLayout(const Size& parentSize);

  /// Ends the press of the touch in progress without a release inside: the widget is no longer
  /// highlighted and its touch ends with CANCELLED. A scroll view calls it when it takes a touch
  /// over for a drag.
  void cancelPress();

 protected:
  /// Called when the pressed or enabled state changes (buttons switch their look).
  virtual void onPressStateChanged() {}

  /// Called on the nearest ancestor widget that follows its children's touches (a scroll view)
  /// with every phase of a touch claimed by a widget below it.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
  /// Whether this widget wants to hear the touches claimed by the widgets below it.
  virtual bool followsChildTouches() const { return false; }

  /// Touch handlers of the widget's own listener; overrides (scroll views) call the base or
  /// replace it. `onTouchBegan` returns whether the touch is claimed.
  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* touch);
  virtual void onTouchEnded(Touch* touch);
  virtual void onTouchCancelled(Touch* touch);

  /// Sends the event to the callback (if any).
  void fireTouchEvent(TouchEventType type);

 private:
  void propagateTouchEvent(TouchEventType type, Touch* touch);
  void setHighlighted(bool highlighted);

  EventListenerTouchOneByOne* m_listener = nullptr;  // retained while it exists
  TouchEventCallback m_touchCallback;
  bool m_touchEnabled = false;
  bool m_enabled = true;
  bool m_swallowTouches = true;
  bool m_highlighted = false;
  bool m_pressCancelled = false;
  Vec2 m_touchBeganPosition;
  Vec2 m_touchMovePosition;
  Vec2 m_touchEndPosition;

  bool m_hasPercentPosition = false;
  bool m_hasPercentSize = false;
  bool m_applyingLayout = false;
  Vec2 m_percentPosition;
  Vec2 m_percentSize;
};

}  // namespace engine
