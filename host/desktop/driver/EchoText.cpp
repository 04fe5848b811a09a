/*
 * Turns arbitrary bytes into printable text on one line, piece by piece; escapeText is the same
 * pass with a limit that is never reached.
 */
#include "host/desktop/driver/EchoText.hpp"

#include <cstdio>

namespace host {

std::string echoText(const std::string& text, std::size_t limit) {
  std::string echo;
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    std::string piece(1, c);
    // The backslash is escaped too, so a literal \x41 in the input cannot be mistaken for an
    // escape.
    if (byte < 0x20 || byte > 0x7e || c == '\\') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      piece = escaped;
    }
    // Compares whole pieces, so an escape is never cut in half: at 62 bytes of 64, a four-byte
    // escape is dropped and "..." follows.
    if (echo.size() + piece.size() > limit) return echo + "...";
    echo += piece;
  }
  return echo;
}

std::string escapeText(const std::string& text) {
  return echoText(text, std::string::npos);
}

}  // namespace host
