/*
 * Creates touch listeners through createObject; onTouchBegan must be set before registration.
 */
#include "engine/scene/EventListenerTouchOneByOne.hpp"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createObject<EventListenerTouchOneByOne>();
}

}  // namespace engine
