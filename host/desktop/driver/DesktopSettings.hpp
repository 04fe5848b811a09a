#pragma once

#include <string>

namespace host {

/// What the desktop program remembers from one start to the next, apart from the game's own
/// profile: the window's choices, kept in "desktop.json" in the data folder (the profile's).
struct DesktopSettings {
  /// The window fills the screen (borderless, letterboxed), toggled with F11 or Alt+Enter.
  bool fullscreen = false;
};

/// The settings kept in `dataDir` (ending with '/'). No file gives the defaults; a file that
/// cannot be read as settings gives them too, with a log line naming it.
DesktopSettings readDesktopSettings(const std::string& dataDir);

/// Keeps the settings in `dataDir`, replacing the file whole (written beside it, then renamed);
/// false with a log line when it cannot be written.
bool writeDesktopSettings(const std::string& dataDir, const DesktopSettings& settings);

}  // namespace host
