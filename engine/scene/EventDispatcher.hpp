#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Types.hpp"
#include "engine/scene/EventKeyboard.hpp"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

/// Delivers touches and keys to listeners.
///
/// Order: fixed-priority listeners with a negative priority (lowest first), then scene-graph
/// listeners (the node drawn on top first: later in drawing order wins; listeners of one node in
/// order of registration), then fixed-priority listeners with priority 0 or more (lowest first).
/// A listener whose node is not running hears nothing; a listener whose node is destroyed is
/// dropped. Listeners added during a dispatch hear the next event; listeners removed during a
/// dispatch hear nothing more. Each listener's node is kept alive while its callback runs.
///
/// Touches: a began event goes down that order until a claiming listener swallows it; every
/// claimer then hears the touch's moves and its end or cancellation, in the order it claimed.
/// Events of a touch id that nobody claimed are ignored. A began event for an id that is still
/// down cancels the old touch first.
///
/// The host queues raw input (`queue...`, thread-safe); the director delivers the queue at the
/// start of every frame (`processQueuedEvents`). `dispatch...` delivers at once.
class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  /// Registers the listener bound to the node (scene-graph priority). The dispatcher retains the
  /// listener. No effect (log line) when either is null, the listener is already registered or
  /// lacks its required callback.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  /// Registers the listener with a fixed priority (see the order above).
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  /// Unregisters the listener and drops the dispatcher's reference.
  void removeEventListener(EventListener* listener);
  /// Unregisters every listener bound to the node (and, with `recursive`, to nodes below it).
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  /// Unregisters every listener.
  void removeAllEventListeners();
  /// Number of registered listeners.
  std::size_t getListenerCount() const { return m_listeners.size(); }

  /// When disabled, nothing is delivered, queued input is dropped and touches in progress are
  /// forgotten (the director disables input during a scene transition). Enabled by default.
  void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }

  /// Delivers one phase of the touch with the finger id at the location (design units) now.
  void dispatchTouchBegan(int id, const Vec2& location);
  void dispatchTouchMoved(int id, const Vec2& location);
  void dispatchTouchEnded(int id, const Vec2& location);
  void dispatchTouchCancelled(int id, const Vec2& location);
  /// Delivers a key press or release now.
  void dispatchKeyPressed(KeyCode key);
  void dispatchKeyReleased(KeyCode key);

  /// Queues input for the start of the next frame (safe from any thread).
  void queueTouchBegan(int id, const Vec2& location);
  void queueTouchMoved(int id, const Vec2& location);
  void queueTouchEnded(int id, const Vec2& location);
  void queueTouchCancelled(int id, const Vec2& location);
  void queueKeyPressed(KeyCode key);
  void queueKeyReleased(KeyCode key);
  /// Delivers everything queued so far, in order.
  void processQueuedEvents();
  /// Drops queued input and forgets touches in progress.
  void clearInput();

  /// Number of touches down and claimed now.
  std::size_t getActiveTouchCount() const { return m_touches.size(); }

 private:
  enum class InputKind { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, TOUCH_CANCELLED, KEY_PRESSED, KEY_RELEASED };
  struct QueuedInput {
    InputKind kind;
    int id;
    Vec2 location;
    KeyCode key;
  };
  struct ActiveTouch;

  std::vector<EventListener*> m_listeners;  // registration order; each retained
  std::map<int, ActiveTouch*> m_touches;
  std::vector<QueuedInput> m_queue;
  std::mutex m_queueMutex;
  bool m_enabled = true;

  static bool canRegister(const EventListener* listener);
  // Registers a checked listener: bound to `node` (scene-graph priority) or, with a null node,
  // at the fixed priority.
  void addListener(EventListener* listener, Node* node, int fixedPriority);
  std::vector<EventListener*> orderedListeners(int type) const;
  static bool isListening(const EventListener* listener);
  void endTouch(int id, const Vec2& location, bool cancelled);
  void dispatchKey(KeyCode key, bool pressed);
  void queue(const QueuedInput& input);
};

}  // namespace engine
