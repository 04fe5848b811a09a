#pragma once

#include <cstdint>

#include "host/desktop/driver/WindowFit.hpp"

namespace host {

/// The size the window is asked for before it opens: `asked` fitted (fitWindowSize) to the usable
/// area of the first display, without borders yet (the window manager adds them once the window
/// is open). Needs SDL's video started; `asked` when the display cannot tell its area.
WindowSize sizeForDisplay(WindowSize asked);

/// Once the window `windowId` is open: fits it again with the window manager's borders, where
/// they are known, to the usable area of its display, and moves it so that the window with its
/// title bar lies inside that area, centred. Nothing happens when the display cannot tell its area.
void fitWindowToDisplay(std::uint32_t windowId, WindowSize asked);

}  // namespace host
