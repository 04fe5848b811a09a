#pragma once

#include "engine/ui/Widget.hpp"

/// True when a button's touch event, as the screens' handlers taking the event as an int receive
/// it, is the end of the touch (the finger lifted over the button): the moment a button acts.
inline bool isTouchEnded(int type) {
  return type == static_cast<int>(engine::Widget::TouchEventType::ENDED);
}
