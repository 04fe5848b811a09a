/*
 * Creates keyboard listeners through createObject, leaving the callbacks for the caller.
 */
#include "engine/scene/EventListenerKeyboard.hpp"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
  return createObject<EventListenerKeyboard>();
}

}  // namespace engine
