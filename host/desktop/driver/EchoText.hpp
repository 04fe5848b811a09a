#pragma once

#include <string>

namespace host {

/// Longest echo of a word in a message, in bytes of the echo (before "...").
constexpr std::size_t kEchoLimit = 64;

/// A piece of the user's input (a script word, a recording's record, an option's value) as it
/// may be echoed in a message on one line: printable ASCII stays, every other byte shows as
/// \xNN, and the echo is cut after `limit` bytes with "..." (so a 20 MB word or binary
/// bytes never reach the terminal as they are).
std::string echoText(const std::string& text, std::size_t limit = kEchoLimit);

/// The whole of `text` with the bytes echoText escapes written as \xNN (printable ASCII but the
/// backslash stays), uncut: different texts give different results.
std::string escapeText(const std::string& text);

}  // namespace host
