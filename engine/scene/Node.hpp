#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/base/Types.hpp"

namespace engine {

class Renderer;  // the drawing interface (engine/render); nodes only pass it along
class Action;
class ActionManager;
class Scheduler;
class EventDispatcher;
class Touch;
class Scene;

/// Repeat count of a timed schedule that never stops by itself.
constexpr unsigned kRepeatForever = UINT_MAX - 1;

/// Tag of a node or action that has none.
constexpr int kInvalidTag = -1;

/// The base of everything in the scene graph: a transform (position, anchor point, scale,
/// rotation), a size, colour and opacity, a tree of children that it owns (one reference each),
/// and its own per-frame update, timed schedules and actions.
///
/// Children are kept ordered by local z order, then by the order in which they were added; a
/// child with a higher order is drawn later (on top). Coordinates are in design units, y upwards.
///
/// Lifetime: a node may remove itself, or any layer it is in, from inside its own update,
/// schedule, action, touch or key handler, or from a message handler registered with the node
/// as the observer. The engine keeps the node and its ancestors (as they were when the callback
/// began) alive until that callback returns, so the handler may go on reading their members; if
/// it dropped the last reference, they are destroyed as soon as it returns, and nothing of them
/// is touched afterwards. A node's message registrations end when it is destroyed. Removing a node with
/// clean-up (the default) stops its actions and schedules and those of every node below it; destroying a node
/// does the same and also drops its event listeners.
class Node : public Ref {
 public:
  /// A new, empty node (autoreleased), or null if `init` fails.
  static Node* create();

  /// An empty node at the origin; `create` is the usual way to make one (it runs init too).
  Node();
  /// Drops the node's actions, schedules and event listeners and releases its children.
  ~Node() override;

  /// Second phase of creation; returns false to discard the object. The base always succeeds.
  virtual bool init();

  // ---- Tree -------------------------------------------------------------------------------

  /// Adds a child at the child's own local z order (0 unless set), keeping its tag and name.
  /// A child that already has a parent is refused (log line). The node takes one reference; if
  /// it is running, the child enters at once.
  void addChild(Node* child);
  /// Adds a child at the given local z order, keeping the child's own tag and name.
  void addChild(Node* child, int localZOrder);
  /// Adds a child at the given local z order and sets its tag.
  void addChild(Node* child, int localZOrder, int tag);
  /// Adds a child at the given local z order and sets its name.
  void addChild(Node* child, int localZOrder, const std::string& name);

  /// Removes a child (no effect, with a log line, if it is not a child). With `cleanup` its
  /// actions and schedules, and those of its subtree, are stopped. The child loses the reference
  /// this node held; it is destroyed at once if that was the last one.
  virtual void removeChild(Node* child, bool cleanup = true);
  /// Removes this node from its parent with clean-up; no effect without a parent.
  void removeFromParent();
  /// Removes this node from its parent, with or without clean-up; no effect without a parent.
  void removeFromParentAndCleanup(bool cleanup);
  /// Removes every child with clean-up.
  void removeAllChildren();
  /// Removes every child, with or without clean-up.
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  /// Removes the first child (in child order) with the tag; no effect if there is none.
  void removeChildByTag(int tag, bool cleanup = true);
  /// Removes the first child (in child order) with the name; no effect if there is none.
  void removeChildByName(const std::string& name, bool cleanup = true);

  /// The first direct child with the name, or null.
  Node* getChildByName(const std::string& name) const;
  /// The first direct child with the tag, or null.
  Node* getChildByTag(int tag) const;
  /// The first node with the name anywhere below this one (depth first, in child order: a child
  /// and its whole subtree come before the next child), or null.
  Node* findChildByName(const std::string& name) const;

  /// The children, ordered by local z order and then by the order of adding.
  const std::vector<Node*>& getChildren() const { return m_children; }
  /// Number of direct children.
  std::size_t getChildrenCount() const { return m_children.size(); }
  /// The parent, or null.
  Node* getParent() const { return m_parent; }
  /// The parent: a touch, message, action or schedule callback of this node keeps it (and so
  /// every ancestor) alive until the callback returns.
  Ref* getRetainParent() const override { return m_parent; }
  /// The scene at the root of this node's tree, or null when the root is not a scene.
  Scene* getScene() const;

  /// Sets the drawing order among siblings; the node then comes after the siblings that have the
  /// same order (as if it had been added last).
  virtual void setLocalZOrder(int localZOrder);
  /// The drawing order among siblings (0 by default).
  int getLocalZOrder() const { return m_localZOrder; }
  /// Changes a child's local z order (same as `child->setLocalZOrder(z)`).
  void reorderChild(Node* child, int localZOrder);

  // ---- Properties -------------------------------------------------------------------------

  /// The name of the node's class as dumps and log lines show it: by default the dynamic class's
  /// own name without its namespaces ("Sprite", "LayerGradient"; a game class such as
  /// `gameLayer` shows as "gameLayer" without doing anything). A class whose C++ name is not the
  /// one it should be known by overrides this once, returning that name.
  virtual std::string getTypeName() const;

  /// Free name used to find the node ("" by default).
  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }
  /// Free number used to find the node (kInvalidTag by default).
  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }

  /// Position of the anchor point in the parent's space (design units).
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return m_position; }
  void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }

  /// The point of the node, as a fraction of its content size ((0,0) lower left, (1,1) upper
  /// right), that sits at the position and about which it scales and rotates. (0,0) by default.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  /// The anchor point in the node's own units (anchor × content size).
  Vec2 getAnchorPointInPoints() const;

  /// Untransformed size in design units ((0,0) by default).
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return m_contentSize; }

  /// Sets both scale factors (1 by default).
  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  /// The x scale (meaningful when both factors are the same).
  float getScale() const { return m_scaleX; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }

  /// Rotation about the anchor point in degrees, clockwise (0 by default).
  virtual void setRotation(float degrees);
  float getRotation() const { return m_rotation; }

  /// Whether the node and its subtree are drawn (true by default). Invisible nodes still update.
  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }

  /// Own opacity, 0 (transparent) to 255 (opaque; the default).
  virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
  uint8_t getOpacity() const { return m_opacity; }
  /// The opacity the node is drawn with: its own, multiplied by its parent's displayed opacity
  /// when the parent cascades opacity (own ÷ 255 × parent's, truncated).
  uint8_t getDisplayedOpacity() const;
  /// When enabled, this node's displayed opacity multiplies into its children's (off by default).
  void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

  /// Own tint colour (white by default).
  virtual void setColor(const Color3B& color) { m_color = color; }
  const Color3B& getColor() const { return m_color; }
  /// Own colour multiplied per channel by the parent's displayed colour when the parent
  /// cascades colour.
  Color3B getDisplayedColor() const;
  /// When enabled, this node's displayed colour multiplies into its children's (off by default).
  void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
  bool isCascadeColorEnabled() const { return m_cascadeColor; }

  /// When true the anchor point does not move the node: its lower-left corner sits at the
  /// position (scaling and rotation are then about that corner). Layers and scenes ignore the
  /// anchor point by default; plain nodes do not.
  virtual void ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

  /// The smallest axis-aligned rectangle, in the parent's space, that holds the node's
  /// transformed content rectangle.
  Rect getBoundingBox() const;

  // ---- Transforms -------------------------------------------------------------------------

  /// Maps the node's own space to its parent's: translate to the position, rotate clockwise,
  /// scale, then move the anchor point to the origin (unless the anchor is ignored).
  AffineTransform getNodeToParentTransform() const;
  /// Maps the node's own space to the world (the root of its tree).
  AffineTransform getNodeToWorldTransform() const;
  /// The inverse of `getNodeToWorldTransform`.
  AffineTransform getWorldToNodeTransform() const;
  /// A world point in the node's own space (origin at its lower-left corner).
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  /// A world point in the node's own space, relative to its anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  /// A point of the node's own space in world space.
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  /// A point given relative to the node's anchor point, in world space.
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  /// The touch's location in the node's own space.
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  /// The touch's location in the node's own space, relative to its anchor point.
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

  // ---- Lifecycle --------------------------------------------------------------------------

  /// Called when the node joins a running scene (after the parent's own onEnter). Resumes its
  /// updates, schedules and actions, then enters the children. Overrides must call the base.
  virtual void onEnter();
  /// Called when the transition that brought the node on stage has finished (at once when
  /// there is none). Recurses into the children. Overrides must call the base.
  virtual void onEnterTransitionDidFinish();
  /// Called when the node leaves a running scene. Exits the children, then pauses its updates,
  /// schedules and actions. Overrides must call the base.
  virtual void onExit();
  /// Stops the node's actions, per-frame update and timed schedules, and those of every node
  /// below it. Overrides must call the base.
  virtual void cleanup();
  /// Whether the node is part of a running scene (between onEnter and onExit).
  bool isRunning() const { return m_running; }

  // ---- Scheduling -------------------------------------------------------------------------

  /// The per-frame update, called once per frame with the frame's dt in seconds while the node
  /// is running and `scheduleUpdate` is in effect. Does nothing by default.
  virtual void update(float dt);
  /// Calls `update(dt)` every frame from the next frame on (priority 0: in the order of
  /// scheduling among nodes of the same priority).
  void scheduleUpdate();
  /// As `scheduleUpdate`, with a priority: lower priorities update first.
  void scheduleUpdateWithPriority(int priority);
  /// Stops the per-frame update.
  void unscheduleUpdate();

  /// Calls `callback(elapsed)` from the next frame on: first when `delay` seconds have been
  /// counted (or `interval` seconds when delay is 0), then every `interval` seconds, 1 + `repeat`
  /// times in all (forever with kRepeatForever). Time is counted in frames: each frame adds its
  /// dt, and the call comes in the first frame in which the count reaches the mark; the count
  /// then starts again from 0. `elapsed` is the time counted since the previous call. An interval
  /// of 0 calls every frame. Scheduling again under the same key replaces the old schedule.
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  /// Calls `callback(elapsed)` every `interval` seconds, forever.
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  /// Calls `callback(elapsed)` once, `delay` seconds from now.
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  /// Stops the schedule under the key (no effect if there is none).
  void unschedule(const std::string& key);
  /// Whether a schedule under the key is active.
  bool isScheduled(const std::string& key) const;
  /// Stops the per-frame update and every timed schedule of this node (not of its children).
  void unscheduleAllCallbacks();

  // ---- Actions ----------------------------------------------------------------------------

  /// Runs the action on this node; it takes its first step in the next frame (while the node is
  /// not running it waits). The node's action manager keeps a reference until the action is done
  /// or stopped. Returns the action.
  Action* runAction(Action* action);
  /// Stops one action of this node.
  void stopAction(Action* action);
  /// Stops every action of this node.
  void stopAllActions();
  /// Stops the first action of this node with the tag.
  void stopActionByTag(int tag);
  /// The first running action of this node with the tag, or null.
  Action* getActionByTag(int tag) const;
  /// Number of actions running (or waiting) on this node.
  std::size_t getNumberOfRunningActions() const;

  /// The director's scheduler, action manager and event dispatcher.
  Scheduler* getScheduler() const;
  ActionManager* getActionManager() const;
  EventDispatcher* getEventDispatcher() const;

  // ---- Drawing ----------------------------------------------------------------------------

  /// Draws this node alone (not its children). `world` maps its own space to the world;
  /// `parentOpacity` is what the parent contributes (255 unless it cascades opacity). Draws
  /// nothing by default.
  virtual void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity);
  /// Draws the node and its subtree when visible: children with a negative local z order, then
  /// the node itself, then the other children. `parentWorld` maps the parent's space to the world.
  virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity);

 private:
  void insertChild(Node* child, int localZOrder);
  void detachChild(std::size_t index, bool cleanup);
  void sortChild(Node* child);

  Node* m_parent = nullptr;
  std::vector<Node*> m_children;
  int m_localZOrder = 0;
  unsigned long long m_orderOfArrival = 0;

  std::string m_name;
  int m_tag = kInvalidTag;
  Vec2 m_position;
  Vec2 m_anchorPoint;
  Size m_contentSize;
  float m_scaleX = 1;
  float m_scaleY = 1;
  float m_rotation = 0;
  bool m_visible = true;
  uint8_t m_opacity = 255;
  Color3B m_color;
  bool m_cascadeOpacity = false;
  bool m_cascadeColor = false;
  bool m_ignoreAnchor = false;
  bool m_running = false;
};

}  // namespace engine
