#pragma once

#include "engine/scene/Event.hpp"

namespace engine {

/// Keys the game can see. The device's back key and the desktop's Escape key are the same key.
enum class KeyCode {
  KEY_NONE,
  KEY_BACK,
  KEY_ESCAPE = KEY_BACK,
  KEY_MENU,
  KEY_SPACE,
  KEY_ENTER,
  KEY_LEFT_ARROW,
  KEY_RIGHT_ARROW,
  KEY_UP_ARROW,
  KEY_DOWN_ARROW,
};

/// A key press or release.
class EventKeyboard : public Event {
 public:
  /// The key codes, also reachable as `EventKeyboard::KeyCode`.
  using KeyCode = engine::KeyCode;

  /// A press (`pressed` true) or release of the key.
  EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), m_key(key), m_pressed(pressed) {}

  /// The key.
  KeyCode getKeyCode() const { return m_key; }
  /// True for a press, false for a release.
  bool isPressed() const { return m_pressed; }

 private:
  KeyCode m_key;
  bool m_pressed;
};

}  // namespace engine
