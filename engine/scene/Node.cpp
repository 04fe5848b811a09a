/*
 * Keeps the scene tree and carries running state, transforms, opacity and drawing through it. A
 * parent holds one reference to each child, while the child's pointer back is plain and is cleared
 * when the two part. The sorted child list sets the order of drawing, lookup and entering alike.
 * Schedules and actions live in the director's shared managers under the node's address, paused
 * while the node is off stage. Transforms and displayed colours are not cached: they are worked
 * out from the current fields, walking up the parents where needed.
 */
#include "engine/scene/Node.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Log.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/ActionManager.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scheduler.hpp"
#include "engine/scene/Touch.hpp"

namespace engine {

namespace {

// Insertion order across the whole process, so ties in local z order keep the order of adding.
unsigned long long g_nextArrival = 1;

// The arrival numbers come in as arguments because they are private to Node and this is a free
// function. Each number is handed out once, so two different children in a list never compare as
// equal.
bool drawsBefore(const Node* a, const Node* b, unsigned long long arrivalA, unsigned long long arrivalB) {
  if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
  return arrivalA < arrivalB;
}

}  // namespace

Node* Node::create() {
  return createObject<Node>();
}

Node::Node() = default;

std::string Node::getTypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer must be given to free and not
  // to delete.
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // If demangling fails, the raw type name is used, so the result is still usable in a log line.
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // "engine::Sprite", "(anonymous namespace)::probe": the class's own name is after the last "::".
  const std::size_t scope = name.rfind("::");
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

// Neither onExit nor cleanup is called from here; an override that must run has to run before the
// last reference goes.
Node::~Node() {
  // Nothing may fire for a node that is gone: drop its entries everywhere.
  Director* director = Director::getInstance();
  director->getActionManager()->removeAllActionsFromTarget(this);
  director->getScheduler()->unscheduleAllForTarget(this);
  director->getEventDispatcher()->removeEventListenersForTarget(this);
  std::vector<Node*> children;
  // The list is emptied first, so code that runs during the releases no longer finds these
  // children here. Each parent pointer is cleared before the release because a child that someone
  // else still holds outlives this node.
  children.swap(m_children);
  for (Node* child : children) {
    child->m_parent = nullptr;
    child->release();
  }
}

bool Node::init() {
  return true;
}

// ---- Tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
  // A null child is passed on with order 0, so that the overload below reports it.
  addChild(child, child ? child->m_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
  if (child == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "Node.cpp: addChild with a null child");
    return;
  }
  if (child->m_parent != nullptr) {
    logPrint(LogPriority::ERROR, "engine", "Node.cpp: addChild of a node that already has a parent");
    return;
  }
  // The walk starts at this node, so adding a node to itself is caught too. After the parent
  // check, the only ancestor that can still turn up here is the root of this tree.
  for (const Node* up = this; up != nullptr; up = up->m_parent) {
    if (up == child) {
      logPrint(LogPriority::ERROR, "engine", "Node.cpp: addChild would make a cycle");
      return;
    }
  }
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // The tag is set before the add so that onEnter can already read it. A child that is refused
  // because it has a parent keeps its old tag.
  if (child != nullptr && child->m_parent == nullptr) child->m_tag = tag;
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child != nullptr && child->m_parent == nullptr) child->m_name = name;
  addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  child->retain();
  // The order and arrival number must be set before sortChild, which compares by them.
  child->m_localZOrder = localZOrder;
  child->m_orderOfArrival = g_nextArrival++;
  child->m_parent = this;
  sortChild(child);
  // The child is linked and sorted before it enters, so its onEnter can already use its parent,
  // its siblings and the scene.
  if (m_running) {
    child->onEnter();
    // A child added to a node that is on stage has no transition to wait for.
    if (child->m_parent == this && m_running) child->onEnterTransitionDidFinish();
  }
}

void Node::sortChild(Node* child) {
  // Serves both a new child and one whose order has changed. The old entry must go first: the
  // binary search needs a sorted list, and the child's new key may not fit its old place.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it != m_children.end()) m_children.erase(it);
  // The search finds the place after all children that do not sort behind this one. With orders 0,
  // 0, 2 and a new child of order 0, that is index 2.
  auto pos = std::upper_bound(m_children.begin(), m_children.end(), child, [](const Node* a, const Node* b) {
    return drawsBefore(a, b, a->m_orderOfArrival, b->m_orderOfArrival);
  });
  m_children.insert(pos, child);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child == nullptr) return;
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) {
    logPrint(LogPriority::WARN, "engine", "Node.cpp: removeChild of a node that is not a child");
    return;
  }
  detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
  Node* child = m_children[index];
  // Keep the child alive through its exit and clean-up; callbacks there may remove more nodes.
  child->retain();
  // Exit and clean-up run while the child is still linked, so its handlers can still reach the
  // parent and the scene.
  if (child->m_running) child->onExit();
  if (cleanup) child->cleanup();
  // The exit handlers may have changed the list; find the child again.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  // If a handler has already removed the child, this node's reference went with it, and just the
  // temporary one remains to be dropped.
  if (it != m_children.end()) {
    m_children.erase(it);
    child->m_parent = nullptr;
    child->release();  // the reference this node held
  }
  child->release();
}

void Node::removeFromParent() {
  removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent != nullptr) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
  removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> children;
  // Handlers run against an already empty list. A removeChild from one of them finds nothing and
  // only logs, so no child is released twice, and children added by a handler go into the new list
  // and stay.
  children.swap(m_children);
  for (Node* child : children) {
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    child->release();
  }
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : m_children) {
    if (child->m_name == name) return child;
  }
  return nullptr;
}

// Untagged children hold kInvalidTag, so searching for that value returns the first of them.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : m_children) {
    if (child->m_tag == tag) return child;
  }
  return nullptr;
}

Node* Node::findChildByName(const std::string& name) const {
  for (Node* child : m_children) {
    if (child->m_name == name) return child;
    // A match deep inside an early child wins over a later direct child. This node's own name is
    // not tested.
    if (Node* found = child->findChildByName(name)) return found;
  }
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->m_parent != nullptr) root = root->m_parent;
  // A scene asked for its own scene returns itself, since the walk starts at this node.
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int localZOrder) {
  m_localZOrder = localZOrder;
  // A fresh number is taken even when the order does not change. With A, B, C all at 0, setting A
  // to 0 again gives B, C, A. Without a parent the order is just stored, and the one-argument
  // addChild uses it later.
  m_orderOfArrival = g_nextArrival++;
  if (m_parent != nullptr) m_parent->sortChild(this);
}

void Node::reorderChild(Node* child, int localZOrder) {
  // A node that is not a child here is ignored without a log line, unlike in removeChild.
  if (child != nullptr && child->m_parent == this) child->setLocalZOrder(localZOrder);
}

// ---- Properties -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
  m_position = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  m_anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
  return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size) {
  m_contentSize = size;
}

void Node::setScale(float scale) {
  // Goes through the virtual two-factor overload, so overriding that one also covers uniform
  // scaling; setScaleX and setScaleY write their fields directly.
  setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
  m_scaleX = scaleX;
  m_scaleY = scaleY;
}

void Node::setScaleX(float scaleX) {
  m_scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
  m_scaleY = scaleY;
}

void Node::setRotation(float degrees) {
  m_rotation = degrees;
}

uint8_t Node::getDisplayedOpacity() const {
  // The flag that counts is the parent's, and the walk up ends at the first parent that does not
  // cascade. An own opacity of 128 under a displayed 128 gives 64.
  if (m_parent != nullptr && m_parent->m_cascadeOpacity)
    return multiply255(m_opacity, m_parent->getDisplayedOpacity());
  return m_opacity;
}

Color3B Node::getDisplayedColor() const {
  if (m_parent != nullptr && m_parent->m_cascadeColor) {
    const Color3B p = m_parent->getDisplayedColor();
    return {multiply255(m_color.r, p.r), multiply255(m_color.g, p.g), multiply255(m_color.b, p.b)};
  }
  return m_color;
}

Rect Node::getBoundingBox() const {
  const AffineTransform t = getNodeToParentTransform();
  // All four corners are needed because rotation or a negative scale can make any of them the
  // extreme one. A 100 by 50 node turned by 90 degrees gets a box 50 wide and 100 high.
  const Vec2 corners[4] = {t.apply({0, 0}), t.apply({m_contentSize.width, 0}),
                           t.apply({0, m_contentSize.height}),
                           t.apply({m_contentSize.width, m_contentSize.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// ---- Transforms -------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
  // Clockwise rotation in a y-up space: x' = x·cos + y·sin, y' = −x·sin + y·cos.
  const double radians = static_cast<double>(m_rotation) * M_PI / 180.0;
  const float cosR = static_cast<float>(std::cos(radians));
  const float sinR = static_cast<float>(std::sin(radians));
  AffineTransform t;
  // (a, b) is where the x axis goes and (c, d) where the y axis goes; scaling each pair as a whole
  // means scale acts before rotation. At 90 degrees and scale 1, (10, 0) maps to (0, -10), a
  // clockwise turn.
  t.a = cosR * m_scaleX;
  t.b = -sinR * m_scaleX;
  t.c = sinR * m_scaleY;
  t.d = cosR * m_scaleY;
  Vec2 anchor;
  if (!m_ignoreAnchor) anchor = getAnchorPointInPoints();
  // The translation is chosen so that the anchor lands on the position. With position (100, 100),
  // size 40 by 20, anchor (0.5, 0.5) and scale 2, the anchor is (20, 10) and the translation (60,
  // 80).
  t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each parent's transform is applied after what has been gathered so far, from the nearest
  // parent to the root; the order matters because transforms do not commute.
  for (const Node* up = m_parent; up != nullptr; up = up->m_parent)
    t = up->getNodeToParentTransform().after(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  // The whole chain is rebuilt and inverted at each call, so fetch the transform once when
  // converting many points. An inverse exists only if no scale factor on the way to the root is 0.
  return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // The anchor is subtracted even when the node ignores it for positioning.
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

// ---- Lifecycle --------------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so a child added from one of their handlers enters through
  // insertChild at once.
  m_running = true;
  getScheduler()->resumeTarget(this);
  getActionManager()->resumeTarget(this);
  // Children may be added or removed by their own onEnter; walk a retained copy.
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    // Skips a child that was removed meanwhile or has already entered, and stops entering more
    // once this node has left the stage.
    if (child->m_parent == this && m_running && !child->m_running) child->onEnter();
  }
  for (Node* child : children) child->release();
}

void Node::onEnterTransitionDidFinish() {
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    // Children that are not running are passed over, so the call follows onEnter and does not
    // replace it.
    if (child->m_parent == this && child->m_running) child->onEnterTransitionDidFinish();
  }
  for (Node* child : children) child->release();
}

void Node::onExit() {
  // The reverse of onEnter: children leave first, while this node still counts as running, and its
  // own schedules and actions are paused after their handlers have had their say.
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->m_parent == this && child->m_running) child->onExit();
  }
  for (Node* child : children) child->release();
  getScheduler()->pauseTarget(this);
  getActionManager()->pauseTarget(this);
  m_running = false;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  // Unlike the enter and exit walks, this one does not check the parent, so a child removed by a
  // sibling's clean-up is still cleaned up.
  for (Node* child : children) child->cleanup();
  for (Node* child : children) child->release();
}

// ---- Scheduling -------------------------------------------------------------------------------

void Node::update(float /*dt*/) {}

void Node::scheduleUpdate() {
  scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
  // The last argument is the paused flag: a node off stage is registered as paused, and onEnter
  // resumes it. Timed schedules and actions are handed over in the same way.
  getScheduler()->scheduleUpdate(this, priority, !m_running);
}

void Node::unscheduleUpdate() {
  getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  getScheduler()->schedule(std::move(callback), this, interval, repeat, delay, !m_running, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  // Repeat 0 means one call in all, so the interval of 0 does not lead to further calls.
  schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
  getScheduler()->unscheduleAllForTarget(this);
}

// ---- Actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  // The returned pointer adds no reference for the caller, who must retain the action to keep it
  // beyond its run.
  getActionManager()->addAction(action, this, !m_running);
  return action;
}

void Node::stopAction(Action* action) {
  getActionManager()->removeAction(action);
}

void Node::stopAllActions() {
  // Covers this node alone; cleanup is the call that reaches the subtree.
  getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
  getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
  return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

Scheduler* Node::getScheduler() const {
  // Looked up at each call and not stored in the node.
  return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
  return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
  return Director::getInstance()->getEventDispatcher();
}

// ---- Drawing ----------------------------------------------------------------------------------

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*world*/, uint8_t /*parentOpacity*/) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
  // Returning here skips the whole subtree, whatever the children's own flags say.
  if (!m_visible) return;
  const AffineTransform world = parentWorld.after(getNodeToParentTransform());
  // Without cascading the children start again from 255, so fading this node leaves them as they
  // are. This passes down the same product that getDisplayedOpacity finds by walking up.
  const uint8_t childOpacity = m_cascadeOpacity ? multiply255(m_opacity, parentOpacity) : 255;
  std::size_t i = 0;
  // The index carries on into the second loop, which works because the list is sorted: with orders
  // -1, 0, 3 the first child is drawn, then this node, then the other two.
  for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
    m_children[i]->visit(renderer, world, childOpacity);
  }
  // The node gets the parent's share and not childOpacity, because draw multiplies in the node's
  // own opacity itself; passing childOpacity would apply it twice when cascading.
  draw(renderer, world, parentOpacity);
  for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, world, childOpacity);
}

}  // namespace engine
