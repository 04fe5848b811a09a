#pragma once

#include <string>

namespace host {

struct HostOptions;

/// The writable folder a session keeps the profile, the copied package and its outputs in.
struct DataFolder {
  /// The folder, ending with '/' (empty when none could be had; see `error`).
  std::string path;
  /// A fresh folder made for this session alone, to be removed when it ends (see below).
  bool temporary = false;
  /// Which option made it temporary ("--replay", "--profile"), for the line that says so.
  std::string because;
  /// Why no folder could be had (empty when `path` is set).
  std::string error;
};

/// Chooses the session's data folder. --data-dir wins. Otherwise a session that replaces the
/// profile (--profile) or plays a recording back (--replay) runs in a fresh folder of its own
/// under `tmpDir` ("zephyrline-data-XXXXXX", made here), so that the player's own profile in the
/// default folder is never replaced by it; every other session uses the default folder
/// (defaultDataDir with `xdgDataHome` and `home`), which is not made here. `tmpDir` null or empty
/// means "/tmp".
DataFolder chooseDataFolder(const HostOptions& options, const char* xdgDataHome, const char* home,
                            const char* tmpDir);

/// Removes the folder and everything in it; false when some of it stays (nothing is followed out
/// of the folder through a link).
bool removeDataFolder(const std::string& path);

}  // namespace host
