#pragma once

#include <cstdint>

namespace host {

/// Keeps the program alive when its X11 window is destroyed from outside (another program, or a
/// window manager, destroys it instead of asking it to close). The X server then reports errors
/// about the window on the next calls that draw into it, and Xlib's own handler of such errors
/// ends the process at once (exit 1, nothing saved at the end). Once watched, errors about the
/// window only note that it is gone, and the session ends as a closed window does.
///
/// `prepareX11WindowWatch` goes before SDL's video starts, `watchX11Window` takes the SDL id of
/// the window just opened; they do nothing when the window is not on X11. The handler stays for
/// the rest of the process (SDL touches the gone window while it shuts down); it passes every
/// other error to the handler before it.
void prepareX11WindowWatch();
void watchX11Window(std::uint32_t sdlWindowId);

/// Whether the X server has said that the watched window is gone.
bool x11WindowGone();

/// Before the window with this SDL id is closed: when it is the watched window and gone, SDL is
/// told that it was unmapped, which the X server never said of it. SDL would otherwise withdraw
/// the gone window as it closes and wait for word of its unmapping, which never comes (the
/// program hung at its end). Does nothing while the window is there.
void settleGoneX11Window(std::uint32_t sdlWindowId);

}  // namespace host
