#include "host/desktop/driver/WindowPlacement.hpp"

#include <SDL.h>

namespace host {

namespace {

constexpr Uint32 kBorderWaitMs = 300;  // how long the borders of a new window are waited for at most

bool usableArea(int display, SDL_Rect& area) {
  return display >= 0 && SDL_GetDisplayUsableBounds(display, &area) == 0 && area.w > 0 && area.h > 0;
}

// The window manager's borders around the window that has just opened. A window manager that draws
// them says how large they are soon after the window shows (X11: a property it sets, which SDL reads
// from the events), so they are waited for a little; none without one, or where SDL cannot tell.
WindowBorders waitForBorders(SDL_Window* window) {
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
      return WindowBorders();
    if (borders.top > 0 || borders.left > 0 || borders.bottom > 0 || borders.right > 0) return borders;
    if (SDL_GetTicks() - start >= kBorderWaitMs) return borders;
    SDL_PumpEvents();  // events stay queued for the session
    SDL_Delay(5);
  }
}

}  // namespace

WindowSize sizeForDisplay(WindowSize asked) {
  SDL_Rect area{};
  if (!usableArea(0, area)) return asked;
  return fitWindowSize(asked, {area.w, area.h}, {});
}

void fitWindowToDisplay(std::uint32_t windowId, WindowSize asked) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  SDL_Rect area{};
  if (window == nullptr || !usableArea(SDL_GetWindowDisplayIndex(window), area)) return;
  const WindowBorders borders = waitForBorders(window);
  const WindowSize size = fitWindowSize(asked, {area.w, area.h}, borders);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width != size.width || height != size.height) SDL_SetWindowSize(window, size.width, size.height);
  const int roomWidth = area.w - borders.left - borders.right;
  const int roomHeight = area.h - borders.top - borders.bottom;
  SDL_SetWindowPosition(window, area.x + borders.left + (roomWidth - size.width) / 2,
                        area.y + borders.top + (roomHeight - size.height) / 2);
}

}  // namespace host
