/*
 * Reopens the store file for each reading and compares its counter with the one remembered before.
 */
#include "host/web/ProfileSync.hpp"

#include <cstdio>

namespace host {

namespace {
constexpr long kCounterOffset = 24;
}

std::optional<std::uint32_t> ProfileSync::readCounter(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  unsigned char bytes[4] = {};
  const bool read = std::fseek(file, kCounterOffset, SEEK_SET) == 0 && std::fread(bytes, 1, 4, file) == 4;
  std::fclose(file);
  if (!read) return std::nullopt;
  // Most significant byte first: 00 00 01 02 gives 258.
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

bool ProfileSync::changed() {
  const std::optional<std::uint32_t> now = readCounter(m_path);
  // Without `m_seen`, a first call on a missing file would compare none with none and report no
  // change.
  const bool differs = !m_seen || now != m_last;
  m_seen = true;
  m_last = now;
  return differs;
}

}  // namespace host
