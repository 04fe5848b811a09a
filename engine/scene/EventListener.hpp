#pragma once

#include "engine/base/Ref.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class EventDispatcher;

/// Base of the event listeners. A listener is registered with the event dispatcher either with
/// scene-graph priority (bound to a node: it hears events only while that node is running, the
/// node drawn on top first) or with a fixed priority (not bound to a node). The dispatcher holds
/// one reference while the listener is registered.
class EventListener : public Ref {
 public:
  /// Kind of listener.
  enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

  ~EventListener() override = default;

  /// The kind of listener.
  Type getType() const { return m_type; }
  /// A disabled listener hears nothing (enabled by default).
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  /// Whether the listener has what it needs to be registered (a touch listener needs
  /// onTouchBegan).
  virtual bool checkAvailable() const = 0;

  /// The node the listener is bound to (scene-graph priority), or null (fixed priority, or the
  /// node has been destroyed).
  Node* getAssociatedNode() const { return m_node.get(); }
  /// The fixed priority (0 for scene-graph listeners).
  int getFixedPriority() const { return m_fixedPriority; }
  /// Whether the listener is registered with the dispatcher.
  bool isRegistered() const { return m_registered; }
  /// Whether the listener uses scene-graph priority.
  bool hasSceneGraphPriority() const { return m_sceneGraph; }

 protected:
  explicit EventListener(Type type) : m_type(type) {}

 private:
  friend class EventDispatcher;

  Type m_type;
  bool m_enabled = true;
  bool m_registered = false;
  bool m_sceneGraph = false;
  int m_fixedPriority = 0;
  WeakRef<Node> m_node;
};

}  // namespace engine
