#pragma once
// The bot of --bot: plays rounds by itself from what the game layer knows.

#include "engine/base/Types.hpp"

namespace host {

/// What the bot does with its finger in the coming frame.
struct BotTouch {
  bool down = false;   ///< a finger on the screen during this frame
  engine::Vec2 point;  ///< where (design units)
};

/// Decides the bot's finger for the coming frame: on the home screen it closes any unlock notice
/// and then taps to start a round, in the tutorial it taps OK, during a round it holds or releases
/// after a short look ahead over the hero's motion and the walls and bars in front of him,
/// otherwise it lifts its finger.
/// `wasDown` is its finger in the frame before. Logs "bot: round N over: score S" at each end.
BotTouch botDecide(bool wasDown);

}  // namespace host
