#include "host/desktop/driver/X11WindowWatch.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

#include "engine/base/Log.hpp"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace host {

namespace {

std::atomic<bool> g_gone{false};

#if defined(SDL_VIDEO_DRIVER_X11)

std::atomic<unsigned long> g_window{0};
XErrorHandler g_previous = nullptr;

// Xlib's error codes (X.h): the window, or something drawn into it, no longer exists.
constexpr unsigned char kBadWindow = 3;
constexpr unsigned char kBadDrawable = 9;

int onXError(Display* display, XErrorEvent* error) {
  if (g_gone.load()) return 0;  // the session is ending: what SDL does to the gone window fails
  if ((error->error_code == kBadWindow || error->error_code == kBadDrawable) &&
      error->resourceid == g_window.load()) {
    g_gone.store(true);
    return 0;
  }
  return g_previous != nullptr ? g_previous(display, error) : 0;
}

#endif

}  // namespace

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Puts the handler in front of the one Xlib has now, once. Xlib is in the process already when
// SDL links it (as Debian's does), and then the handler goes in before SDL's video starts: SDL
// keeps the handler it found and puts it back when its video stops, before the display closes,
// which is when the errors about SDL's last calls on a gone window arrive.
bool installHandler() {
  static bool installed = false;
  if (installed) return true;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  using SetHandler = XErrorHandler (*)(XErrorHandler);
  auto* setHandler =
      xlib != nullptr ? reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler")) : nullptr;
  if (setHandler == nullptr) {
    if (xlib != nullptr) dlclose(xlib);
    return false;
  }
  g_previous = setHandler(&onXError);  // the handle stays open with the handler
  installed = true;
  return true;
}

}  // namespace
#endif

void prepareX11WindowWatch() {
#if defined(SDL_VIDEO_DRIVER_X11)
  (void)installHandler();
#endif
}

void watchX11Window(std::uint32_t sdlWindowId) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return;
  if (!installHandler()) {
    engine::logPrint(engine::LogPriority::DEBUG, "host",
                     "X11WindowWatch.cpp: no XSetErrorHandler in the process");
    return;
  }
  g_window.store(info.info.x11.window);
  g_gone.store(false);
#else
  (void)sdlWindowId;
#endif
}

bool x11WindowGone() {
  return g_gone.load();
}

void settleGoneX11Window(std::uint32_t sdlWindowId) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!g_gone.load()) return;
  SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0 ||
      SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.window != g_window.load())
    return;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  using PutBackEvent = int (*)(Display*, XEvent*);
  auto* putBack = xlib != nullptr ? reinterpret_cast<PutBackEvent>(dlsym(xlib, "XPutBackEvent")) : nullptr;
  if (putBack != nullptr) {
    // The unmapping the X server would have reported, at the head of SDL's X event queue: SDL
    // reads it on its next look at events and marks the window hidden, so that closing the
    // window no longer waits on it.
    XEvent event{};
    event.xunmap.type = UnmapNotify;
    event.xunmap.display = info.info.x11.display;
    event.xunmap.event = info.info.x11.window;
    event.xunmap.window = info.info.x11.window;
    putBack(info.info.x11.display, &event);
    SDL_PumpEvents();
  }
  if (xlib != nullptr) dlclose(xlib);
#else
  (void)sdlWindowId;
#endif
}

}  // namespace host
