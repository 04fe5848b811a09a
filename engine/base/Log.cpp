/*
 * Formats printf-style messages and passes each line to standard error and an optional sink. Both
 * logging functions go through emit(), which formats before taking the mutex that also guards the
 * sink and the standard error settings.
 */
#include "engine/base/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& sink() {
  static LogSink instance;
  return instance;
}

bool g_toStderr = true;
LogPriority g_stderrMinimum = LogPriority::INFO;

void emit(LogPriority priority, const char* tag, const char* format, va_list args) {
  va_list copy;
  // Measuring the length uses up a va_list, so that pass gets a copy and args stays usable for the
  // second.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.assign(buffer.data(), static_cast<size_t>(length));
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();

  std::lock_guard<std::mutex> lock(sinkMutex());
  if (g_toStderr && static_cast<int>(priority) >= static_cast<int>(g_stderrMinimum))
    std::fprintf(stderr, "%s: %s\n", tag, text.c_str());
  // The sink runs with the mutex held, so lines arrive one at a time; it must not log or change
  // these settings itself.
  if (sink()) sink()(priority, tag, text);
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(LogPriority::INFO, "engine", format, args);
  va_end(args);
}

void logPrint(LogPriority priority, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(priority, tag, format, args);
  va_end(args);
}

std::string logExcerpt(const std::string& text) {
  if (text.size() <= kLogExcerptBytes) return text;
  // For a two-byte character at bytes 63 and 64, text[64] is a continuation byte, so cut drops to
  // 63 and the character is left out whole.
  std::size_t cut = kLogExcerptBytes;
  // Step back over continuation bytes (10xxxxxx), three at most as a character has, so that no
  // character is split.
  for (int back = 0; back < 3 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
  return text.substr(0, cut) + "...";
}

void setLogSink(LogSink newSink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  sink() = std::move(newSink);
}

void setLogToStderr(bool enabled) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  g_toStderr = enabled;
}

void setLogStderrPriority(LogPriority minimum) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  g_stderrMinimum = minimum;
}

}  // namespace engine
