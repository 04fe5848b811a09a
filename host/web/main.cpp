// The game in a web page. The page (shell.html) has mounted the profile's folder, read it back from
// IndexedDB and fetched the files its address names before it calls main with the options.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "host/desktop/driver/HostOptions.hpp"
#include "host/desktop/play/GameHooks.hpp"
#include "host/web/ProfileSync.hpp"
#include "host/web/WebSession.hpp"

namespace {

std::unique_ptr<host::WebSession> g_session;
std::unique_ptr<host::ProfileSync> g_profileSync;

// The page's one-line message (over the canvas) and the console's.
void fail(const std::string& message) {
  EM_ASM({ Module.zlFailed(UTF8ToString($0)); }, message.c_str());
}

// Options a page cannot carry out: a window of its own, files it would write outside the page,
// the desktop SDK's answers, previews.
std::string refusedOnTheWeb(const host::HostOptions& o) {
  if (o.headless) return "--headless";
  if (!o.screenshotPath.empty()) return "--screenshot (the browser takes the page's screenshots)";
  if (!o.dumpPath.empty()) return "--dump (a script's dump step prints to the console)";
  if (!o.recordPath.empty() || !o.replayPath.empty()) return "--record and --replay";
  if (!o.dataDir.empty() || !o.assetsDir.empty()) return "--data-dir and --assets";
  if (o.soakRounds) return "--soak";
  if (o.demo || !o.skeletonJson.empty() || !o.showLayoutPath.empty()) return "--demo and the previews";
  if (o.windowWidth > 0) return "--window (the page fits the canvas to the window)";
  return "";
}

bool g_over = false;

void browserFrame() {
  if (!g_session || g_over) return;
  const bool goesOn = g_session->browserFrame(emscripten_get_now());
  // Every write of the profile reaches IndexedDB: the page copies the folder after the frame
  // that wrote.
  if (g_profileSync && g_profileSync->changed()) EM_ASM({ Module.zlSaveProfile(); });
  if (!goesOn) {
    g_over = true;
    const int code = g_session->exitCode();
    const long long frames = g_session->getFrame();
    // The session stays: its last frame stays on the canvas (for the page's screenshot).
    emscripten_cancel_main_loop();
    EM_ASM({ Module.zlEnded($0, $1); }, code, static_cast<double>(frames));
  }
}

}  // namespace

extern "C" {

/// The page's visibility changed (shell.html): 1 shown, 0 hidden.
EMSCRIPTEN_KEEPALIVE void zl_visibility(int visible) {
  if (g_session && !g_over) g_session->visibilityChanged(visible != 0);
}

}  // extern "C"

int main(int argc, char** argv) {
  SDL_SetMainReady();
  const std::vector<std::string> args(argv + 1, argv + argc);
  host::ParsedOptions parsed = host::parseHostOptions(args);
  if (parsed.status != host::ParsedOptions::Status::Run) {
    fail(parsed.status == host::ParsedOptions::Status::Help ? "--help is the desktop program's"
                                                            : parsed.error);
    return 2;
  }
  const std::string refused = refusedOnTheWeb(parsed.options);
  if (!refused.empty()) {
    fail("not in a web page: " + refused);
    return 2;
  }
  parsed.options.noSdk = true;  // no platform SDK in a page

  host::installGameHooks();
  g_session = std::make_unique<host::WebSession>(parsed.options);
  const std::string error = g_session->start();
  if (!error.empty()) {
    g_session.reset();
    fail(error);
    return 1;
  }
  g_profileSync = std::make_unique<host::ProfileSync>("/profile/UserDefault.sqlite");
  EM_ASM({ Module.zlStarted(); });
  // The browser runs the frames, at its display's rate; the session keeps the game at 60 a second.
  emscripten_set_main_loop(browserFrame, 0, 1);
  return 0;
}
