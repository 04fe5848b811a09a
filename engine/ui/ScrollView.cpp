/*
 * Scrolls an inner panel behind a clipped view by moving the panel's lower-left corner. Jumps,
 * timed scrolls and drags all end in setInnerContainerPosition, which clamps the corner to the
 * range from minPosition to 0. Touches on the view itself and touches reported by widgets inside
 * it meet in trackTouch, which follows one finger and stops a timed scroll once a drag starts. The
 * child functions pass their work on to the inner panel, so init must have succeeded before they
 * are used.
 */
#include "engine/ui/ScrollView.hpp"

#include <algorithm>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Touch.hpp"

namespace engine {

namespace {

const char* const kAutoScrollKey = "engine.ScrollView.autoScroll";
constexpr float kBarWidth = 4;
constexpr float kBarMargin = 2;
constexpr float kBarMinLength = 8;
const Color4B kBarColor(52, 65, 87, 110);

}  // namespace

ScrollView* ScrollView::create() {
  return createObject<ScrollView>();
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
  // The container is null when init failed before making it.
  if (m_inner != nullptr) m_inner->release();
}

bool ScrollView::init() {
  if (!Panel::init()) return false;
  m_inner = Panel::create();
  if (m_inner == nullptr) return false;
  // This reference is separate from the one held by the child list, so m_inner stays valid until
  // the destructor releases it.
  m_inner->retain();
  // The call names Node because the view's own addChild would pass the container to itself.
  Node::addChild(m_inner, 0);
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

// ---- Container --------------------------------------------------------------------------------

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  const Size old = m_inner->getContentSize();
  // The container never gets smaller than the view, so it leaves no uncovered strip at an edge.
  const Size next(std::max(size.width, view.width), std::max(size.height, view.height));
  const Vec2 position = m_inner->getPosition();
  // The new size must be in place before the position is set, because clamp reads it. With y
  // pointing up, a container of height 100 at y 0 that grows to 300 moves to 0 + 100 - 300 = -200.
  m_inner->setContentSize(next);
  // Keep the container's top edge where it was.
  setInnerContainerPosition(Vec2(position.x, position.y + old.height - next.height));
}

const Size& ScrollView::getInnerContainerSize() const {
  return m_inner->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  m_inner->setPosition(clamp(position));
}

const Vec2& ScrollView::getInnerContainerPosition() const {
  return m_inner->getPosition();
}

// Gives the lowest corner position on each axis: a view 200 high over a container 500 high gives
// -300. The cap at 0 keeps the lower bound from passing the upper one, which std::clamp requires.
Vec2 ScrollView::minPosition() const {
  const Size& view = getContentSize();
  const Size& inner = m_inner->getContentSize();
  return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clamp(const Vec2& position) const {
  const Vec2 low = minPosition();
  return Vec2(std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f));
}

void ScrollView::setContentSize(const Size& size) {
  Panel::setContentSize(size);
  // The container doesn't exist until init has made it, so a size set earlier reaches only the
  // panel.
  if (m_inner == nullptr) return;
  // Passing the container's present size back in raises it to the new view size where needed and
  // clamps its position to the new range.
  setInnerContainerSize(m_inner->getContentSize());
}

// ---- Jumps and scrolls ------------------------------------------------------------------------

namespace {
float clampPercent(float percent) {
  return std::clamp(percent, 0.0f, 100.0f);
}
}  // namespace

// Stops a timed scroll first, as its next step would overwrite the jump. With a lowest position of
// -300, 0 percent gives -300 (the top), 25 gives -225 and 100 gives 0.
void ScrollView::jumpToPercentVertical(float percent) {
  stopAutoScroll();
  const float low = minPosition().y;
  setInnerContainerPosition(Vec2(m_inner->getPositionX(), low - low * clampPercent(percent) / 100));
}

// Runs the opposite way to the vertical case: with a lowest position of -300, 0 percent gives x 0,
// 25 gives -75 and 100 gives -300.
void ScrollView::jumpToPercentHorizontal(float percent) {
  stopAutoScroll();
  const float low = minPosition().x;
  setInnerContainerPosition(Vec2(low * clampPercent(percent) / 100, m_inner->getPositionY()));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  const float low = minPosition().y;
  startAutoScroll(Vec2(m_inner->getPositionX(), low - low * clampPercent(percent) / 100), seconds,
                  attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  const float low = minPosition().x;
  startAutoScroll(Vec2(low * clampPercent(percent) / 100, m_inner->getPositionY()), seconds, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
  const float low = minPosition().y;
  // Nothing can scroll here, and the return also avoids a division by zero. Otherwise this
  // reverses the jump: y -225 with a lowest position of -300 gives 75 / 300, or 25 percent.
  if (low >= 0) return 0;
  return (m_inner->getPositionY() - low) / -low * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
  const float low = minPosition().x;
  if (low >= 0) return 0;
  return m_inner->getPositionX() / low * 100;
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
  stopAutoScroll();
  // Written as a negation so that a NaN time jumps too. Past this point the duration is above
  // zero, which stepAutoScroll needs for its division.
  if (!(seconds > 0)) {
    setInnerContainerPosition(target);
    return;
  }
  m_autoScrolling = true;
  m_autoAttenuated = attenuated;
  m_autoElapsed = 0;
  m_autoDuration = seconds;
  m_autoStart = m_inner->getPosition();
  // The target is fixed when the scroll starts. If the container is resized on the way, each step
  // is still clamped to the range of that moment.
  m_autoTarget = clamp(target);
  schedule([this](float dt) { stepAutoScroll(dt); }, 0, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
  m_autoElapsed += dt;
  float t = std::min(1.0f, m_autoElapsed / m_autoDuration);
  // Within a millionth of the end counts as the end (summed frame times round).
  if (t > 0.999999f) t = 1;
  float eased = t;
  if (m_autoAttenuated) {
    const float u = 1 - t;
    // Cubic slowing: halfway through the time, u is 0.5 and the container has covered 1 - 0.125 =
    // 0.875 of the distance.
    eased = 1 - u * u * u;
  }
  setInnerContainerPosition(m_autoStart + (m_autoTarget - m_autoStart) * eased);
  // Stops only after the container has been placed; at t = 1 the eased value is 1 too, so it lands
  // on the target.
  if (t >= 1) stopAutoScroll();
}

void ScrollView::stopAutoScroll() {
  if (!m_autoScrolling) return;
  m_autoScrolling = false;
  unschedule(kAutoScrollKey);
}

// ---- Children ---------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) {
  m_inner->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
  m_inner->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  m_inner->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  m_inner->addChild(child, localZOrder, name);
}
Node* ScrollView::getChildByName(const std::string& name) const {
  return m_inner->getChildByName(name);
}
Node* ScrollView::getChildByTag(int tag) const {
  return m_inner->getChildByTag(tag);
}
const std::vector<Node*>& ScrollView::getChildren() const {
  return m_inner->getChildren();
}
std::size_t ScrollView::getChildrenCount() const {
  return m_inner->getChildrenCount();
}
void ScrollView::removeChildByTag(int tag, bool cleanup) {
  m_inner->removeChildByTag(tag, cleanup);
}
void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
  m_inner->removeChildByName(name, cleanup);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  // The parent decides the route, so a null pointer or a direct child of the view goes to the
  // panel's own removal.
  if (child != nullptr && child->getParent() == m_inner) {
    m_inner->removeChild(child, cleanup);
  } else {
    Panel::removeChild(child, cleanup);
  }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  if (m_inner != nullptr) m_inner->removeAllChildrenWithCleanup(cleanup);
}

// ---- Touches ----------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch) {
  // A touch that the panel declines is not tracked.
  if (!Panel::onTouchBegan(touch)) return false;
  trackTouch(TouchEventType::BEGAN, touch, this);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
  trackTouch(TouchEventType::MOVED, touch, this);
  Panel::onTouchMoved(touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
  trackTouch(TouchEventType::ENDED, touch, this);
  Panel::onTouchEnded(touch);
}

void ScrollView::onTouchCancelled(Touch* touch) {
  trackTouch(TouchEventType::CANCELLED, touch, this);
  Panel::onTouchCancelled(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  // Here the sender is the widget that has the touch, so trackTouch can cancel its press when a
  // drag begins.
  trackTouch(type, touch, sender);
}

// Goes from idle to tracking on BEGAN, to dragging once the finger has moved far enough, and back
// to idle on ENDED or CANCELLED.
void ScrollView::trackTouch(TouchEventType type, Touch* touch, Widget* sender) {
  if (type == TouchEventType::BEGAN) {
    if (m_tracking) return;  // one finger drives the view
    m_tracking = true;
    m_dragging = false;
    m_trackedTouch = touch->getId();
    m_trackStart = touch->getLocation();
    return;
  }
  // Events of other fingers are ignored, so lifting a second finger doesn't end the drag.
  if (!m_tracking || touch->getId() != m_trackedTouch) return;
  if (type == TouchEventType::MOVED) {
    const Vec2 location = touch->getLocation();
    if (!m_dragging) {
      if (m_direction == Direction::NONE || location.distance(m_trackStart) <= DRAG_THRESHOLD) return;
      m_dragging = true;
      stopAutoScroll();
      // The drag is measured from here and not from where the touch began, so the container
      // doesn't jump by the threshold distance. A finger that crosses it at 9 units and goes on to
      // 12 moves the container by 3.
      m_dragTouchOrigin = location;
      m_dragContainerOrigin = m_inner->getPosition();
      if (sender != this) sender->cancelPress();
    }
    // The offset is the whole way since the drag began, not the step since the last event. If the
    // container starts at y -100 and the finger goes up 150, it stops at 0 and moves back only
    // once the finger is less than 100 above its origin.
    Vec2 offset = location - m_dragTouchOrigin;
    if (m_direction == Direction::VERTICAL) offset.x = 0;
    if (m_direction == Direction::HORIZONTAL) offset.y = 0;
    setInnerContainerPosition(m_dragContainerOrigin + offset);
    return;
  }
  m_tracking = false;
  m_dragging = false;
}

// ---- Drawing ----------------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
  // Panel::visit makes the same check for itself, but without this one a hidden view would still
  // draw its scroll bars.
  if (!isVisible()) return;
  // The panel has removed its clip when this returns, so the bars are drawn over the children and
  // outside that clip.
  Panel::visit(renderer, parentWorld, parentOpacity);
  if (m_scrollBarEnabled)
    drawScrollBars(renderer, parentWorld.after(getNodeToParentTransform()), parentOpacity);
}

void ScrollView::drawScrollBars(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  const Size& view = getContentSize();
  const Size& inner = m_inner->getContentSize();
  const uint8_t opacity = multiply255(multiply255(getOpacity(), parentOpacity), kBarColor.a);
  if (opacity == 0) return;
  const Color4B color(kBarColor.r, kBarColor.g, kBarColor.b, opacity);
  const bool vertical = m_direction == Direction::VERTICAL || m_direction == Direction::BOTH;
  const bool horizontal = m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH;
  if (vertical && inner.height > view.height && view.height > 0) {
    // The bar takes the same share of the view as the view takes of the container: 200 over 500
    // gives a length of 80. At 25 percent its lower end is at (200 - 80) * 0.75 = 90, and at 0
    // percent it is at 120, touching the top.
    const float length = std::max(kBarMinLength, view.height * view.height / inner.height);
    const float y = (view.height - length) * (1 - getScrolledPercentVertical() / 100);
    renderer.drawSolidRect(Rect(view.width - kBarMargin - kBarWidth, y, kBarWidth, length), color, world);
  }
  if (horizontal && inner.width > view.width && view.width > 0) {
    const float length = std::max(kBarMinLength, view.width * view.width / inner.width);
    const float x = (view.width - length) * getScrolledPercentHorizontal() / 100;
    renderer.drawSolidRect(Rect(x, kBarMargin, length, kBarWidth), color, world);
  }
}

}  // namespace engine
