/*
 * Shrinks a window to the room a display has, in whole steps that keep its exact shape.
 */
#include "host/desktop/driver/WindowFit.hpp"

#include <algorithm>
#include <numeric>

namespace host {

WindowSize fitWindowSize(WindowSize asked, WindowSize usable, WindowBorders borders) {
  if (asked.width <= 0 || asked.height <= 0 || usable.width <= 0 || usable.height <= 0) return asked;
  const int divisor = std::gcd(asked.width, asked.height);
  const WindowSize step{asked.width / divisor, asked.height / divisor};
  const int roomWidth = usable.width - borders.left - borders.right;
  const int roomHeight = usable.height - borders.top - borders.bottom;
  // 540 × 960 has divisor 60 and step 9 × 16; room of 1000 × 800 allows min(60, 111, 50) = 50
  // steps, giving 450 × 800.
  const int steps = std::min({divisor, roomWidth / step.width, roomHeight / step.height});
  if (steps < 1) return step;
  return {step.width * steps, step.height * steps};
}

}  // namespace host
