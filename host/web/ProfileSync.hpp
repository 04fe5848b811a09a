#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

/// Tells when the profile store has taken a write, so that the page copies the profile's folder
/// to IndexedDB after it: each finished write transaction moves the store file's change counter
/// (the big-endian 32-bit number at byte 24 of an SQLite file kept with a rollback journal, as the
/// page's store is).
class ProfileSync {
 public:
  /// Watches the store file at `path`.
  explicit ProfileSync(std::string path) : m_path(std::move(path)) {}

  /// Whether the store changed since the last call (or, the first time, since it was made): a
  /// counter other than the one seen before. A missing or short file reads as no counter, so
  /// the store appearing or going away counts as a change too.
  bool changed();

  /// The file's change counter, or none when it cannot be read.
  static std::optional<std::uint32_t> readCounter(const std::string& path);

 private:
  std::string m_path;
  bool m_seen = false;
  std::optional<std::uint32_t> m_last;
};

}  // namespace host
