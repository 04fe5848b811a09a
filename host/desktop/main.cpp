// zephyrline: the desktop program. Reads the command line and runs one session (see Session).
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "host/desktop/driver/HostHooks.hpp"
#include "host/desktop/driver/HostOptions.hpp"
#include "host/desktop/driver/Session.hpp"
#include "host/desktop/play/GameHooks.hpp"
#include "host/desktop/sdk/SdkHost.hpp"

namespace {

#if defined(__GLIBC__)
constexpr int kOwnMappingFrom = 256 * 1024;  // bytes: blocks this large are mapped on their own
#endif

/// The folder of the running program ("." when it cannot be told).
std::string programDir(const char* argv0) {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  std::string exe = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string(argv0 ? argv0 : "");
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures are large blocks that come and go (a decoded picture lives until it is uploaded).
  // glibc raises its threshold for mapping a block on its own each time such a block is freed,
  // and the later ones then come from the heap, whose freed holes stay with the process: a fixed
  // threshold keeps every large block mapped alone, so freeing one gives its memory back at once.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
  SDL_SetMainReady();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const host::ParsedOptions parsed = host::parseHostOptions(args);
  if (parsed.status == host::ParsedOptions::Status::Help) {
    std::fputs(host::helpText("zephyrline").c_str(), stdout);
    return 0;
  }
  if (parsed.status == host::ParsedOptions::Status::Error) {
    std::fprintf(stderr, "zephyrline: %s\nTry 'zephyrline --help' for the options.\n", parsed.error.c_str());
    return 2;
  }

  // The game's application object, its state and score for dumps (the engine's demo runs instead
  // with --demo); the platform SDK stand-in (an embedded Java VM) and the callbacks and SDK calls
  // that scripts use:
  const std::string dir = programDir(argc > 0 ? argv[0] : nullptr);
  host::installGameHooks();
  host::installSdkHost(dir);

  int code = 0;
  {
    host::Session session(parsed.options, dir);
    code = session.run();
  }
  SDL_Quit();
  return code;
}
