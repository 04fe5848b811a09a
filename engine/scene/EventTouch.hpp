#pragma once

#include <vector>

#include "engine/scene/Event.hpp"

namespace engine {

class Touch;

/// A touch event: one phase of one or more touches.
class EventTouch : public Event {
 public:
  /// Phase of the touch.
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  /// One phase of the touches (not owned; they live as long as the dispatch).
  EventTouch(EventCode code, std::vector<Touch*> touches)
      : Event(Type::TOUCH), m_code(code), m_touches(std::move(touches)) {}

  /// The phase.
  EventCode getEventCode() const { return m_code; }
  /// The touches of this event (one for one-by-one listeners).
  const std::vector<Touch*>& getTouches() const { return m_touches; }

 private:
  EventCode m_code;
  std::vector<Touch*> m_touches;
};

}  // namespace engine
