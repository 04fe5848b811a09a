/*
 * Makes the callback that answers the game's requests to open an address. Headless it logs the
 * request and reports success; in a window the address must pass the scheme and character check
 * before SDL gets it.
 */
#include "host/desktop/driver/UrlOpener.hpp"

#include <SDL.h>

#include <cctype>

#include "engine/base/Log.hpp"

namespace host {

namespace {

// Only the address is lowered, so `scheme` must be given in lower case.
bool startsWithScheme(const std::string& address, const char* scheme) {
  std::size_t i = 0;
  for (; scheme[i] != '\0'; ++i) {
    if (i >= address.size() ||
        std::tolower(static_cast<unsigned char>(address[i])) != static_cast<unsigned char>(scheme[i]))
      return false;
  }
  return address.size() > i;
}

}  // namespace

bool isOpenableAddress(const std::string& address) {
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return startsWithScheme(address, "https://") || startsWithScheme(address, "http://") ||
         startsWithScheme(address, "mailto:");
}

engine::Application::UrlOpener makeUrlOpener(bool headless, std::FILE* log) {
  if (headless) {
    // The callback keeps the pointer, so `log` must stay open as long as the callback is used.
    return [log](const std::string& address) {
      std::fprintf(log, "url: %s\n", address.c_str());
      std::fflush(log);
      return true;
    };
  }
  return [](const std::string& address) {
    // Only pages and mails reach the desktop's opener: it would open a file or start a program
    // for another kind of address.
    if (!isOpenableAddress(address)) {
      engine::logPrint(engine::LogPriority::WARN, "host",
                       "UrlOpener.cpp: not opened, not a web page or mail address: %s", address.c_str());
      return false;
    }
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    engine::logPrint(engine::LogPriority::WARN, "host", "UrlOpener.cpp: the browser did not open %s: %s",
                     address.c_str(), SDL_GetError());
    return false;
  };
}

}  // namespace host
