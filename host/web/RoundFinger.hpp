#pragma once

#include "engine/base/Types.hpp"

namespace host {

/// Where the space bar's finger touches, in design units: the middle of the play field's width,
/// below the home screen's buttons, so that on the home screen it starts a round as a tap beside
/// the buttons does, and in a round it holds and releases as a finger does.
engine::Vec2 roundFingerPoint();

/// Whether a button that a touch can reach (visible, enabled, touch-enabled, with every ancestor
/// visible and enabled) lies under the world point in the running scene. The space bar's finger
/// stays up there, so it never presses a button.
bool buttonUnder(const engine::Vec2& worldPoint);

}  // namespace host
