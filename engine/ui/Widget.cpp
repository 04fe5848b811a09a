/*
 * Turns a touch on a scene node into callback events and keeps a percentage-based size and
 * position in step with the parent. The listener's lambdas lead to the onTouch handlers; in each,
 * the nearest ancestor that follows child touches hears the phase before the callback does, so it
 * can cancel the press in time. Highlight and cancel state carry over between the phases of one
 * touch. The layout half uses m_applyingLayout to tell the layout pass's own setter calls from
 * everyone else's.
 */
#include "engine/ui/Widget.hpp"

#include <cmath>

#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Touch.hpp"
#include "engine/ui/LayoutHelper.hpp"

namespace engine {

Widget* Widget::create() {
  return createObject<Widget>();
}

Widget::Widget() = default;

Widget::~Widget() {
  // The node's destructor drops the listener's registration; only our own reference is left.
  if (m_listener != nullptr) m_listener->release();
}

bool Widget::init() {
  if (!Node::init()) return false;
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

// ---- Touches ----------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
  if (enabled == m_touchEnabled) return;
  m_touchEnabled = enabled;
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  if (enabled) {
    // Created once and then kept through off and on switches, so the lambdas are set up a single
    // time.
    if (m_listener == nullptr) {
      m_listener = EventListenerTouchOneByOne::create();
      m_listener->retain();
      m_listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
      m_listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
      m_listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
      m_listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    }
    m_listener->setSwallowTouches(m_swallowTouches);
    if (!m_listener->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(m_listener, this);
  } else {
    if (m_listener != nullptr && m_listener->isRegistered()) dispatcher->removeEventListener(m_listener);
    // With the listener removed, no later phase would clear the highlight.
    if (m_highlighted) setHighlighted(false);
  }
}

void Widget::setEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  // Reachability is tested only in onTouchBegan, so a touch claimed before the widget was disabled
  // still runs to its end.
  m_enabled = enabled;
  onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
  // Kept even without a listener; setTouchEnabled hands it over when it switches touches on.
  m_swallowTouches = swallow;
  if (m_listener != nullptr) m_listener->setSwallowTouches(swallow);
}

namespace {

// Whether the world point lies in the node's content rectangle. A node squashed flat (a scale of
// 0 on some axis, as at the start of a pop-in animation) covers no area and is never hit.
bool inside(const Node* node, const Vec2& worldPoint) {
  const AffineTransform world = node->getNodeToWorldTransform();
  const float det = world.a * world.d - world.b * world.c;
  // Written as a negated "greater than" so that a NaN determinant is rejected too; "<=" would let
  // it through to inverted().
  if (!(std::fabs(det) > 1e-12f)) return false;
  const Vec2 p = world.inverted().apply(worldPoint);
  const Size& size = node->getContentSize();
  // All four edges count as inside: at a width of 100, both x = 0 and x = 100 hit.
  return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

}  // namespace

bool Widget::hitTest(const Vec2& worldPoint) const {
  if (!inside(this, worldPoint)) return false;
  for (const Node* up = getParent(); up != nullptr; up = up->getParent()) {
    // Ancestors that are plain nodes fail the cast and are stepped over; they can neither clip nor
    // be disabled.
    const auto* clipper = dynamic_cast<const Widget*>(up);
    if (clipper != nullptr && clipper->isClippingEnabled() && !inside(clipper, worldPoint)) return false;
  }
  return true;
}

bool Widget::isTouchReachable() const {
  if (!isVisible() || !m_enabled) return false;
  for (const Node* up = getParent(); up != nullptr; up = up->getParent()) {
    if (!up->isVisible()) return false;
    const auto* widget = dynamic_cast<const Widget*>(up);
    if (widget != nullptr && !widget->isEnabled()) return false;
  }
  return true;
}

bool Widget::onTouchBegan(Touch* touch) {
  const Vec2 location = touch->getLocation();
  // Refusing before any member is written leaves the positions of the last claimed touch readable.
  if (!isTouchReachable() || !hitTest(location)) return false;
  m_touchBeganPosition = location;
  m_touchMovePosition = location;
  // cancelPress() leaves this flag set, so without the reset the next press would also end with
  // CANCELLED.
  m_pressCancelled = false;
  setHighlighted(true);
  propagateTouchEvent(TouchEventType::BEGAN, touch);
  fireTouchEvent(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch) {
  m_touchMovePosition = touch->getLocation();
  // Must come before the highlight is worked out: the ancestor may call cancelPress() here, and
  // from then on moving back inside no longer highlights the widget.
  propagateTouchEvent(TouchEventType::MOVED, touch);
  setHighlighted(!m_pressCancelled && hitTest(m_touchMovePosition));
  fireTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
  m_touchEndPosition = touch->getLocation();
  propagateTouchEvent(TouchEventType::ENDED, touch);
  // Read after the propagation for the same reason. A cancelled press lifted over the widget gives
  // the ancestor ENDED but the callback CANCELLED.
  const bool inside = !m_pressCancelled && hitTest(m_touchEndPosition);
  setHighlighted(false);
  fireTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELLED);
}

void Widget::onTouchCancelled(Touch* touch) {
  m_touchEndPosition = touch->getLocation();
  propagateTouchEvent(TouchEventType::CANCELLED, touch);
  setHighlighted(false);
  fireTouchEvent(TouchEventType::CANCELLED);
}

void Widget::fireTouchEvent(TouchEventType type) {
  if (!m_touchCallback) return;
  // The callback may replace itself (or drop the widget's last other reference); call a copy and
  // keep the widget alive until it returns.
  TouchEventCallback callback = m_touchCallback;
  retain();
  callback(this, type);
  // This may destroy the widget, so the touch handlers call fireTouchEvent last and use no member
  // afterwards.
  release();
}

void Widget::cancelPress() {
  // Sends no event itself; the callback hears CANCELLED once the touch ends.
  m_pressCancelled = true;
  setHighlighted(false);
}

void Widget::interceptTouchEvent(TouchEventType /*type*/, Widget* /*sender*/, Touch* /*touch*/) {}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
  for (Node* up = getParent(); up != nullptr; up = up->getParent()) {
    auto* widget = dynamic_cast<Widget*>(up);
    if (widget != nullptr && widget->followsChildTouches()) {
      widget->retain();
      widget->interceptTouchEvent(type, this, touch);
      widget->release();
      // Only the nearest follower is called from here, not one further up.
      return;
    }
  }
}

void Widget::setHighlighted(bool highlighted) {
  // Every move of a touch comes through here, so onPressStateChanged() runs only on a real change.
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  onPressStateChanged();
}

// ---- Percent layout ---------------------------------------------------------------------------

void Widget::setPercentPosition(const Vec2& percent) {
  m_hasPercentPosition = true;
  m_percentPosition = percent;
}

void Widget::setPercentSize(const Vec2& percent) {
  m_hasPercentSize = true;
  m_percentSize = percent;
}

void Widget::doLayout() {
  LayoutHelper::doLayout(this);
}

void Widget::setPosition(const Vec2& position) {
  Node::setPosition(position);
  // Works the percentage back from the new position: x = 50 in a parent 200 wide stores 25. An
  // axis on which the parent has no extent keeps its old percentage, which avoids dividing by
  // zero.
  if (m_hasPercentPosition && !m_applyingLayout && getParent() != nullptr) {
    const Size& parent = getParent()->getContentSize();
    if (parent.width > 0) m_percentPosition.x = position.x / parent.width * 100;
    if (parent.height > 0) m_percentPosition.y = position.y / parent.height * 100;
  }
}

void Widget::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (m_hasPercentSize && !m_applyingLayout && getParent() != nullptr) {
    const Size& parent = getParent()->getContentSize();
    if (parent.width > 0) m_percentSize.x = size.width / parent.width * 100;
    if (parent.height > 0) m_percentSize.y = size.height / parent.height * 100;
  }
}

void Widget::applyPercentLayout(const Size& parentSize) {
  // Stops the two setters from recomputing the percentages they are being fed. Otherwise rounding
  // could creep in with each pass, and a parentSize other than the parent's content size would
  // change the stored values.
  m_applyingLayout = true;
  if (m_hasPercentSize) {
    setContentSize(Size(parentSize.width * m_percentSize.x / 100, parentSize.height * m_percentSize.y / 100));
  }
  if (m_hasPercentPosition) {
    setPosition(
        Vec2(parentSize.width * m_percentPosition.x / 100, parentSize.height * m_percentPosition.y / 100));
  }
  m_applyingLayout = false;
}

}  // namespace engine
