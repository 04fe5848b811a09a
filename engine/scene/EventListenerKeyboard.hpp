#pragma once

#include <functional>

#include "engine/scene/EventKeyboard.hpp"
#include "engine/scene/EventListener.hpp"

namespace engine {

/// Hears key presses and releases (the back key is KeyCode::KEY_BACK).
class EventListenerKeyboard : public EventListener {
 public:
  /// A new listener (autoreleased) with no callbacks.
  static EventListenerKeyboard* create();

  /// A listener with no callbacks; `create` is the usual way to make one.
  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
  /// Second phase of creation; always true.
  bool init() { return true; }

  /// Called when a key goes down.
  std::function<void(KeyCode, Event*)> onKeyPressed;
  /// Called when a key comes up.
  std::function<void(KeyCode, Event*)> onKeyReleased;

  bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
};

}  // namespace engine
