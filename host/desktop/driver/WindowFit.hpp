#pragma once

namespace host {

/// A window's or an area's size in window points.
struct WindowSize {
  int width = 0;
  int height = 0;
};

/// What the window manager draws around a window (title bar, frame), in window points.
struct WindowBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

/// The size a window opens at: the largest size of the shape of `asked` in whole points (a whole
/// multiple of that shape at its smallest, 9 × 16 for 540 × 960) that fits, with `borders`
/// around it, in the display's `usable` area, and never larger than `asked`. A usable area with
/// no size (not known) gives `asked`; one too small for even the smallest step gives that step.
WindowSize fitWindowSize(WindowSize asked, WindowSize usable, WindowBorders borders);

}  // namespace host
