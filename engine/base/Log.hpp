#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

/// Priority of a log line, as the device log knows them.
enum class LogPriority { VERBOSE = 2, DEBUG = 3, INFO = 4, WARN = 5, ERROR = 6 };

/// Receives every finished log line (tag and text without a trailing newline).
using LogSink = std::function<void(LogPriority priority, const std::string& tag, const std::string& text)>;

/// Writes one printf-style line under the engine's tag "engine" at info priority.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes one printf-style line with the given priority and tag: the stand-in for the device's
/// log call. Lines go to standard error as "<tag>: <text>" (those of the stderr priority and
/// above, see setLogStderrPriority) and every line to the sink, if one is set.
void logPrint(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/// Longest piece of a text that logExcerpt keeps, in bytes (before "...").
constexpr std::size_t kLogExcerptBytes = 64;

/// The start of a text (a label's string, a name read from a file) as a log line may quote it:
/// the whole text when it has at most kLogExcerptBytes bytes, otherwise its first
/// kLogExcerptBytes bytes, cut back to the start of a UTF-8 character, followed by "...", so a
/// long text never makes a long line.
std::string logExcerpt(const std::string& text);

/// Replaces the sink that sees every line (tests capture lines this way); an empty function
/// removes it. Thread-safe.
void setLogSink(LogSink sink);

/// Switches the copy to standard error on or off (on by default).
void setLogToStderr(bool enabled);

/// The lowest priority copied to standard error; Info by default, so debug and verbose lines
/// (things that are expected, such as a host without an optional Java class) reach only the
/// sink. Thread-safe.
void setLogStderrPriority(LogPriority minimum);

}  // namespace engine
