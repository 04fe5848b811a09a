#pragma once

#include <functional>

#include "engine/scene/EventListener.hpp"

namespace engine {

class Event;
class Touch;

/// Hears touches one at a time. `onTouchBegan` decides whether the listener claims the touch
/// (returns true); only a claimer hears that touch's moves, end or cancellation. A claimer that
/// swallows touches stops the touch from reaching listeners below it. Each finger is its own
/// touch, so two fingers give two began calls with different touch ids.
class EventListenerTouchOneByOne : public EventListener {
 public:
  /// A new listener (autoreleased) with no callbacks, not swallowing.
  static EventListenerTouchOneByOne* create();

  /// A listener with no callbacks; `create` is the usual way to make one.
  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
  /// Second phase of creation; always true.
  bool init() { return true; }

  /// Called when a finger touches; return true to claim the touch. Required.
  std::function<bool(Touch*, Event*)> onTouchBegan;
  /// Called when a claimed touch moves.
  std::function<void(Touch*, Event*)> onTouchMoved;
  /// Called when a claimed touch ends (the finger is lifted).
  std::function<void(Touch*, Event*)> onTouchEnded;
  /// Called when a claimed touch is cancelled by the system.
  std::function<void(Touch*, Event*)> onTouchCancelled;

  /// Whether claiming a touch keeps it from the listeners below (false by default).
  void setSwallowTouches(bool swallow) { m_swallow = swallow; }
  bool isSwallowTouches() const { return m_swallow; }

  bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

 private:
  bool m_swallow = false;
};

}  // namespace engine
