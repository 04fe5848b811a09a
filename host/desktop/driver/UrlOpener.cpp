#include "host/desktop/driver/UrlOpener.hpp"

#include <SDL.h>

#include "engine/base/Log.hpp"

namespace host {

engine::Application::UrlOpener makeUrlOpener(bool headless, std::FILE* log) {
  if (headless) {
    return [log](const std::string& address) {
      std::fprintf(log, "url: %s\n", address.c_str());
      std::fflush(log);
      return true;
    };
  }
  return [](const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    engine::logPrint(engine::LogPriority::WARN, "host", "UrlOpener.cpp: the browser did not open %s: %s",
                     address.c_str(), SDL_GetError());
    return false;
  };
}

}  // namespace host
