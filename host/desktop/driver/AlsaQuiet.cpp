#include "host/desktop/driver/AlsaQuiet.hpp"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.hpp"

namespace host {

namespace {

// ALSA's error handler type (alsa/error.h), as snd_lib_error_set_handler takes it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void toDebugLog(const char* file, int line, const char* function, int /*err*/, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  engine::logPrint(engine::LogPriority::DEBUG, "alsa", "%s:%d:(%s) %s", file != nullptr ? file : "?", line,
                   function != nullptr ? function : "?", text);
}

}  // namespace

void quietAlsaErrors() {
  // The same library SDL opens (or has linked): its handler is one for the whole process.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW);
  if (alsa == nullptr) return;
  auto* set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(&toDebugLog);  // the library stays open with the handler in it
}

}  // namespace host
