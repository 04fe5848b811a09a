/*
 * Runs a virtual X display with a window manager for a test, and drives and inspects it through
 * command-line X tools. The constructor starts the server first, because the window manager, the
 * clients and the tools all need the display number it reports. A setup that fails leaves its
 * reason in the error text instead of throwing. Window lookups and measurements parse what `tool`
 * captures, while long-lived processes go through `spawn` and are ended by the destructor.
 */
#include "tests/e2e/XServer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace e2e {

namespace {

bool installed(const char* program) {
  const std::string path = std::string("/usr/bin/") + program;
  return ::access(path.c_str(), X_OK) == 0;
}

// Starts a program with its output going nowhere (or standard output to `outFd`).
int spawn(const std::vector<std::string>& argv, const std::string& display, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    // Inherited descriptors are closed so the child holds no stray pipe ends. The kept one retains
    // its number, which Xvfb is given in its arguments.
    for (int fd = 3; fd < 1024; ++fd) {
      if (fd != keepFd) close(fd);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv failed: _exit ends the child without running the test program's exit
    // handlers.
    _exit(127);
  }
  return pid;
}

// Asks with SIGTERM, polls for about two seconds (40 times 50 ms), then uses SIGKILL. A child
// already reaped in the loop makes the next waitpid return -1, not 0, so no kill follows. The pid
// becomes -1, which makes a second call harmless.
void stop(int& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 40 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(50000);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  pid = -1;
}

}  // namespace

XServer::XServer(int width, int height) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"}) {
    if (!installed(tool)) {
      m_error = std::string(tool) + " is not installed (scripts/setup.sh installs it)";
      return;
    }
  }
  // Xvfb writes the number of the display it took to the pipe once it takes connections.
  int ready[2];
  if (pipe(ready) != 0) {
    m_error = "no pipe";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  m_serverPid = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen,
                       "-nolisten", "tcp", "-noreset"},
                      "", ready[1]);
  // With the parent's copy of the write end closed, the read below meets end of file if Xvfb exits
  // without reporting a number.
  close(ready[1]);
  std::string number;
  char c = 0;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (number.empty()) {
    m_error = "Xvfb did not start";
    stop(m_serverPid);
    return;
  }
  m_display = ":" + number;
  m_managerPid = spawn({"/usr/bin/openbox"}, m_display);
  // The window manager sets this root property once it runs. Returning here leaves the error text
  // empty, which means success.
  for (int i = 0; i < 100; ++i) {
    if (tool({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos)
      return;
    usleep(50000);
  }
  m_error = "the window manager did not start";
}

XServer::~XServer() {
  // Clients go first and the server last, so nothing loses its display while still running.
  for (int& client : m_clients) stop(client);
  stop(m_managerPid);
  stop(m_serverPid);
}

void XServer::startClient(const std::vector<std::string>& argv) {
  m_clients.push_back(spawn(argv, m_display));
}

// Blocks until the program ends. A failed start or a nonzero exit gives an empty string, so
// callers see it as nothing found.
std::string XServer::tool(const std::vector<std::string>& argv) const {
  int out[2];
  if (pipe(out) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(out[0]);
    setenv("DISPLAY", m_display.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  // Waited for only after the output is drained: a child blocked on a full pipe would never exit.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "";
}

std::string XServer::waitForWindow(const std::string& title, int seconds) const {
  // Every window of every client ("     0x800002 "Privacy centre": ()  636x360+1+20  +367+188"):
  // a dialog SDL opens through a connection of its own is one too.
  const std::string named = " \"" + title + "\":";
  for (int i = 0; i < seconds * 20; ++i) {
    std::istringstream tree(tool({"/usr/bin/xwininfo", "-root", "-tree"}));
    for (std::string line; std::getline(tree, line);) {
      const std::size_t at = line.find(named);
      const std::size_t id = line.find("0x");
      // In the sample line the id starts at 5 and the quoted title's leading space is at 13, so
      // eight characters, "0x800002", are returned.
      if (at != std::string::npos && id != std::string::npos && id < at) return line.substr(id, at - id);
    }
    usleep(50000);
  }
  return "";
}

XServer::Geometry XServer::geometry(const std::string& window) const {
  Geometry g;
  // "  Absolute upper-left X:  476", ..., "  Width: 414", "  Height: 736"
  std::istringstream info(tool({"/usr/bin/xwininfo", "-id", window}));
  for (std::string line; std::getline(info, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // The key keeps its two leading spaces, so "  Width: 414" gives "  Width" and 414.
    const std::string key = line.substr(0, colon);
    const int value = std::atoi(line.c_str() + colon + 1);
    if (key == "  Absolute upper-left X") g.x = value;
    if (key == "  Absolute upper-left Y") g.y = value;
    if (key == "  Width") g.width = value;
    if (key == "  Height") g.height = value;
  }
  // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
  const std::string extents = tool({"/usr/bin/xprop", "-id", window, "_NET_FRAME_EXTENTS"});
  const std::size_t eq = extents.find('=');
  if (eq != std::string::npos)
    std::sscanf(extents.c_str() + eq + 1, " %d, %d, %d, %d", &g.left, &g.right, &g.top, &g.bottom);
  return g;
}

XServer::Geometry XServer::settledGeometry(const std::string& window, double seconds) const {
  const auto same = [](const Geometry& a, const Geometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.top == b.top;
  };
  Geometry last = geometry(window);
  int steady = 0;
  for (int i = 0; i < static_cast<int>(seconds * 20) && steady < 4; ++i) {
    usleep(50000);
    const Geometry now = geometry(window);
    // Four equal readings in a row, about 200 ms, count as settled; any change, or a frame not yet
    // drawn, starts again from zero. At the time limit the last reading is returned anyway.
    steady = now.width > 0 && now.top > 0 && same(now, last) ? steady + 1 : 0;
    last = now;
  }
  return last;
}

}  // namespace e2e
