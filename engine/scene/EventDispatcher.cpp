/*
 * Turns touch and key input into callbacks on registered listeners. Input either arrives through
 * the queue, which is guarded by a mutex and replayed by processQueuedEvents, or goes straight to
 * the dispatch methods. Began touches and keys go through orderedListeners, while later phases of
 * a touch go to the claimers stored in m_touches. Callbacks may remove listeners, end touches or
 * clear input, so the loops work on retained lists and check isListening again before each call.
 * Except for the queue, the shared state has no lock, so registration and dispatch belong on one
 * thread.
 */
#include "engine/scene/EventDispatcher.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.hpp"
#include "engine/scene/EventListenerKeyboard.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"
#include "engine/scene/EventTouch.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Touch.hpp"

namespace engine {

namespace {

// Drawing order of every node under the root: children with a negative z, the node, the rest.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order) {
  // Relies on the children being sorted by ascending z, since the first loop stops at the first
  // child with z of 0 or more.
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order);
  // The map's size serves as the next number. For a root R with children A (z -1) and B (z 0), A
  // gets 0, R gets 1 and B gets 2.
  order.emplace(node, order.size());
  for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}

// Climbs the parent links to the top; the node must not be null.
const Node* rootOf(const Node* node) {
  while (node->getParent() != nullptr) node = node->getParent();
  return node;
}

// Keeps listeners alive across callbacks that may remove them.
class RetainedList {
 public:
  // Takes the list by value, so later changes to the dispatcher's own lists don't disturb a loop
  // over this one.
  explicit RetainedList(std::vector<EventListener*> listeners) : m_listeners(std::move(listeners)) {
    for (EventListener* l : m_listeners) l->retain();
  }
  ~RetainedList() {
    for (EventListener* l : m_listeners) l->release();
  }
  // A copy would release the same references a second time.
  RetainedList(const RetainedList&) = delete;
  RetainedList& operator=(const RetainedList&) = delete;
  const std::vector<EventListener*>& get() const { return m_listeners; }

 private:
  std::vector<EventListener*> m_listeners;
};

}  // namespace

// One finger that is down. The entry in m_touches owns it; whoever takes it out of the map must
// release the claimers and the touch, then delete it.
struct EventDispatcher::ActiveTouch {
  Touch* touch;                          // retained
  std::vector<EventListener*> claimers;  // retained, in order of claiming
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
  clearInput();
  removeAllEventListeners();
}

// The null test has to come first because the later ones dereference the listener. A registered
// listener is refused since it has room for just one node and one priority.
bool EventDispatcher::canRegister(const EventListener* listener) {
  const char* cause = nullptr;
  if (listener == nullptr) {
    cause = "the listener is null";
  } else if (listener->m_registered) {
    cause = "the listener is already registered";
  } else if (!listener->checkAvailable()) {
    cause = "the listener lacks its callbacks";
  }
  if (cause != nullptr) logPrint(LogPriority::ERROR, "engine", "EventDispatcher.cpp: %s", cause);
  return cause == nullptr;
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
  listener->m_sceneGraph = node != nullptr;
  listener->m_fixedPriority = fixedPriority;
  // The reference is weak, so a registration doesn't keep its node alive.
  listener->m_node = WeakRef<Node>(node);
  listener->retain();
  listener->m_registered = true;
  m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  // Checked here because addListener takes a null node to mean fixed priority.
  if (node == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "EventDispatcher.cpp: the node is null");
    return;
  }
  if (canRegister(listener)) addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  if (canRegister(listener)) addListener(listener, nullptr, fixedPriority);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (listener == nullptr) return;
  auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it == m_listeners.end()) return;
  m_listeners.erase(it);
  // Cleared before the release, which may destroy the listener. A dispatch in progress that still
  // holds it in its list sees the flag through isListening and skips it.
  listener->m_registered = false;
  listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (node == nullptr) return;
  std::vector<EventListener*> removed;
  for (auto it = m_listeners.begin(); it != m_listeners.end();) {
    EventListener* l = *it;
    // A node in its destructor still answers to its weak reference.
    if (l->m_sceneGraph && l->m_node.get() == node) {
      l->m_registered = false;
      removed.push_back(l);
      it = m_listeners.erase(it);
    } else {
      ++it;
    }
  }
  // Released after the loop, so that a listener's destruction can't disturb the iteration over
  // m_listeners.
  for (EventListener* l : removed) l->release();
  if (recursive) {
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
  }
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> listeners;
  // The member list is already empty when the releases run, so code they trigger sees no
  // half-cleared list.
  listeners.swap(m_listeners);
  for (EventListener* l : listeners) {
    l->m_registered = false;
    l->release();
  }
}

void EventDispatcher::setEnabled(bool enabled) {
  m_enabled = enabled;
  if (!enabled) clearInput();
}

// Used both to build the list and again just before each callback, because an earlier callback may
// have changed the answer. A destroyed node gives a null weak reference and counts as not
// listening.
bool EventDispatcher::isListening(const EventListener* listener) {
  if (!listener->m_registered || !listener->m_enabled) return false;
  if (!listener->m_sceneGraph) return true;
  const Node* node = listener->m_node.get();
  return node != nullptr && node->isRunning();
}

// Sorts the listeners of one type into three bands and joins them. Fixed priorities 5, -1, 0 and
// -3 come out as -3, -1, then the scene-graph listeners, then 0, 5.
std::vector<EventListener*> EventDispatcher::orderedListeners(int type) const {
  std::vector<EventListener*> before;
  std::vector<EventListener*> graph;
  std::vector<EventListener*> after;
  for (EventListener* l : m_listeners) {
    // Besides filtering, isListening guarantees a live node for the scene-graph listeners, which
    // rootOf and the sort below depend on.
    if (static_cast<int>(l->getType()) != type || !isListening(l)) continue;
    if (l->m_sceneGraph) {
      graph.push_back(l);
    } else if (l->m_fixedPriority < 0) {
      before.push_back(l);
    } else {
      after.push_back(l);
    }
  }
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    return a->m_fixedPriority < b->m_fixedPriority;
  };
  std::stable_sort(before.begin(), before.end(), byPriority);
  std::stable_sort(after.begin(), after.end(), byPriority);
  if (!graph.empty()) {
    std::unordered_map<const Node*, std::size_t> order;
    std::vector<const Node*> roots;
    for (const EventListener* l : graph) {
      const Node* root = rootOf(l->m_node.get());
      // Each tree is numbered once. A further root continues the numbering in the same map, so its
      // nodes rank above those of the roots before it.
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
        roots.push_back(root);
        numberInDrawOrder(root, order);
      }
    }
    // On top first; one node's listeners in order of registration (stable sort keeps it).
    std::stable_sort(graph.begin(), graph.end(), [&order](const EventListener* a, const EventListener* b) {
      // Higher numbers were drawn later and go first: with A 0, R 1 and B 2, the order is B, R, A.
      return order.at(a->m_node.get()) > order.at(b->m_node.get());
    });
  }
  std::vector<EventListener*> all;
  all.reserve(before.size() + graph.size() + after.size());
  all.insert(all.end(), before.begin(), before.end());
  all.insert(all.end(), graph.begin(), graph.end());
  all.insert(all.end(), after.begin(), after.end());
  return all;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
  if (!m_enabled) return;
  // The old touch's claimers hear a cancellation before the new touch exists.
  if (m_touches.count(id) != 0) endTouch(id, location, true);

  auto* touch = new Touch(id, location);
  auto* active = new ActiveTouch{touch, {}};
  // Entered before any callback runs, so a callback that ends this id or clears the input finds
  // the touch.
  m_touches[id] = active;

  EventTouch event(EventTouch::EventCode::BEGAN, {touch});
  RetainedList listeners(orderedListeners(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE)));
  for (EventListener* base : listeners.get()) {
    if (!isListening(base)) continue;  // removed or gone off stage by an earlier callback
    // The cast holds because orderedListeners kept just the listeners of this type.
    auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
    Node* node = listener->getAssociatedNode();
    RetainGuard guard(node);
    event.setCurrentTarget(node);
    const bool claimed = listener->onTouchBegan(touch, &event);
    // A callback may have ended everything (input cleared, the touch restarted).
    auto it = m_touches.find(id);
    // The entry was removed or replaced, and whoever did so has freed active and touch, so neither
    // may be used after this point.
    if (it == m_touches.end() || it->second != active) return;
    if (claimed) {
      // A claim has its own reference, apart from the registration's, so the pointer stays valid
      // if the listener is unregistered while the finger is down.
      listener->retain();
      active->claimers.push_back(listener);
      if (listener->isSwallowTouches()) break;
    }
    // Tested after the claim is recorded: a listener that claims and also stops the event still
    // hears the later phases.
    if (event.isStopped()) break;
  }
  // Without a claimer the touch is forgotten, and later moves or ends for this id find no entry
  // and are ignored.
  if (active->claimers.empty()) {
    m_touches.erase(id);
    touch->release();
    delete active;
  }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
  if (!m_enabled) return;
  auto it = m_touches.find(id);
  if (it == m_touches.end()) return;
  ActiveTouch* active = it->second;
  Touch* touch = active->touch;
  const RetainGuard keepTouch(touch);  // a callback may end the touch
  touch->moveTo(location);
  EventTouch event(EventTouch::EventCode::MOVED, {touch});
  // A copy, because a callback that ends the touch deletes active along with its claimers.
  RetainedList claimers(active->claimers);
  for (EventListener* base : claimers.get()) {
    if (!isListening(base)) continue;
    auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
    if (!listener->onTouchMoved) continue;
    Node* node = listener->getAssociatedNode();
    RetainGuard guard(node);
    event.setCurrentTarget(node);
    listener->onTouchMoved(touch, &event);
    auto again = m_touches.find(id);
    if (again == m_touches.end() || again->second != active) break;
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
  if (m_enabled) endTouch(id, location, false);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
  if (m_enabled) endTouch(id, location, true);
}

// Shared end of a touch for lifting, cancelling and a restarted id. Without an entry for the id it
// does nothing.
void EventDispatcher::endTouch(int id, const Vec2& location, bool cancelled) {
  auto it = m_touches.find(id);
  if (it == m_touches.end()) return;
  // The touch is over whatever the handlers do; take it out before calling them.
  ActiveTouch* active = it->second;
  m_touches.erase(it);
  Touch* touch = active->touch;
  touch->moveTo(location);
  EventTouch event(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED, {touch});
  for (EventListener* base : active->claimers) {
    if (!isListening(base)) continue;
    auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
    const auto& callback = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
    if (!callback) continue;
    Node* node = listener->getAssociatedNode();
    RetainGuard guard(node);
    event.setCurrentTarget(node);
    callback(touch, &event);
    // Stopping skips the remaining claimers' callbacks, but the cleanup below still runs for all
    // of them.
    if (event.isStopped()) break;
  }
  for (EventListener* l : active->claimers) l->release();
  touch->release();
  delete active;
}

// Keys have no claiming: a release goes through the order afresh, whoever heard the press.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  if (!m_enabled) return;
  EventKeyboard event(key, pressed);
  RetainedList listeners(orderedListeners(static_cast<int>(EventListener::Type::KEYBOARD)));
  for (EventListener* base : listeners.get()) {
    if (!isListening(base)) continue;
    auto* listener = static_cast<EventListenerKeyboard*>(base);
    const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    // checkAvailable accepts a keyboard listener with just one of the two callbacks, so the other
    // may be empty.
    if (!callback) continue;
    Node* node = listener->getAssociatedNode();
    RetainGuard guard(node);
    event.setCurrentTarget(node);
    callback(key, &event);
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
  dispatchKey(key, true);
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
  dispatchKey(key, false);
}

void EventDispatcher::queue(const QueuedInput& input) {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  m_queue.push_back(input);
}

void EventDispatcher::queueTouchBegan(int id, const Vec2& location) {
  queue({InputKind::TOUCH_BEGAN, id, location, KeyCode::KEY_NONE});
}

void EventDispatcher::queueTouchMoved(int id, const Vec2& location) {
  queue({InputKind::TOUCH_MOVED, id, location, KeyCode::KEY_NONE});
}

void EventDispatcher::queueTouchEnded(int id, const Vec2& location) {
  queue({InputKind::TOUCH_ENDED, id, location, KeyCode::KEY_NONE});
}

void EventDispatcher::queueTouchCancelled(int id, const Vec2& location) {
  queue({InputKind::TOUCH_CANCELLED, id, location, KeyCode::KEY_NONE});
}

void EventDispatcher::queueKeyPressed(KeyCode key) {
  // The id and location are fillers; processQueuedEvents reads just the key for this kind.
  queue({InputKind::KEY_PRESSED, 0, Vec2(), key});
}

void EventDispatcher::queueKeyReleased(KeyCode key) {
  queue({InputKind::KEY_RELEASED, 0, Vec2(), key});
}

void EventDispatcher::processQueuedEvents() {
  std::vector<QueuedInput> inputs;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // Swapping keeps the lock short and lets callbacks queue input without deadlock; what they add
    // waits for the next call.
    inputs.swap(m_queue);
  }
  for (const QueuedInput& in : inputs) {
    switch (in.kind) {
      case InputKind::TOUCH_BEGAN:
        dispatchTouchBegan(in.id, in.location);
        break;
      case InputKind::TOUCH_MOVED:
        dispatchTouchMoved(in.id, in.location);
        break;
      case InputKind::TOUCH_ENDED:
        dispatchTouchEnded(in.id, in.location);
        break;
      case InputKind::TOUCH_CANCELLED:
        dispatchTouchCancelled(in.id, in.location);
        break;
      case InputKind::KEY_PRESSED:
        dispatchKeyPressed(in.key);
        break;
      case InputKind::KEY_RELEASED:
        dispatchKeyReleased(in.key);
        break;
    }
  }
}

// Claimers get no cancellation callback here. A dispatch loop in progress notices that its touch
// has left m_touches and stops.
void EventDispatcher::clearInput() {
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
  }
  std::map<int, ActiveTouch*> touches;
  // Emptied first, so code triggered by the releases below finds no touch that is being freed.
  touches.swap(m_touches);
  for (auto& [id, active] : touches) {
    for (EventListener* l : active->claimers) l->release();
    active->touch->release();
    delete active;
  }
}

}  // namespace engine
