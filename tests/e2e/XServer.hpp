#pragma once
// A virtual X server of a test's own (Xvfb) with a window manager (openbox), and the X tools that
// look at and act on its windows as a player and the window manager do (xdotool, xprop, xwininfo). The
// window's faults that only a real X server shows are tested on it; SDL's dummy driver does for
// the rest.

#include <string>
#include <vector>

namespace e2e {

class XServer {
 public:
  /// Starts the server with one screen of that size, then the window manager, and waits until the
  /// manager runs. When a tool is not installed (scripts/setup.sh installs them) or does not start,
  /// `error` says why and nothing runs.
  XServer(int width, int height);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  /// Why the server is not running ("" when it is).
  const std::string& error() const { return m_error; }
  /// The display name for DISPLAY (":N").
  const std::string& display() const { return m_display; }

  /// Starts another X client on the display (a window to take the focus away); it is stopped with
  /// the server.
  void startClient(const std::vector<std::string>& argv);

  /// Runs an X tool on the display and gives its standard output ("" when it failed).
  std::string tool(const std::vector<std::string>& argv) const;
  /// The id of the first window whose title is `title`, waiting for it up to `seconds`; "" when
  /// none came.
  std::string waitForWindow(const std::string& title, int seconds) const;

  /// A window's place and size (its drawing area, without the manager's frame) and the frame's
  /// borders, as the window manager has them.
  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
  };
  Geometry geometry(const std::string& window) const;
  /// The window's geometry once the window manager has framed it and it has kept its place and
  /// size for a few polls (the window manager and the program may still move it right after it
  /// shows), or the last one read after `seconds`.
  Geometry settledGeometry(const std::string& window, double seconds) const;

 private:
  std::string m_error;
  std::string m_display;
  int m_serverPid = -1;
  int m_managerPid = -1;
  std::vector<int> m_clients;
};

}  // namespace e2e
