#pragma once

namespace engine {

class Node;

/// What the event dispatcher hands to listeners' callbacks. Events live on the stack of the
/// dispatch; do not keep them.
class Event {
 public:
  /// Kind of event.
  enum class Type { TOUCH, KEYBOARD, CUSTOM };

  /// An event of the kind, not stopped, with no current target.
  explicit Event(Type type) : m_type(type) {}
  virtual ~Event() = default;

  /// The kind of event.
  Type getType() const { return m_type; }
  /// Stops the event from reaching the listeners after the current one.
  void stopPropagation() { m_stopped = true; }
  /// Whether `stopPropagation` was called.
  bool isStopped() const { return m_stopped; }
  /// The node of the listener being called (null for fixed-priority listeners).
  Node* getCurrentTarget() const { return m_currentTarget; }
  /// Set by the dispatcher before each call.
  void setCurrentTarget(Node* node) { m_currentTarget = node; }

 private:
  Type m_type;
  bool m_stopped = false;
  Node* m_currentTarget = nullptr;
};

}  // namespace engine
