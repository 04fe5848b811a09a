/*
 * Picks the session's data folder: a named one wins, a replay or a given profile gets a fresh
 * temporary one, and otherwise the default applies. A failure to make the folder is reported in
 * the result's error.
 */
#include "host/desktop/driver/DataFolder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/desktop/driver/HostOptions.hpp"

namespace host {

DataFolder chooseDataFolder(const HostOptions& options, const char* xdgDataHome, const char* home,
                            const char* tmpDir) {
  DataFolder folder;
  if (!options.dataDir.empty()) {
    folder.path = options.dataDir.back() == '/' ? options.dataDir : options.dataDir + "/";
    return folder;
  }
  // When both options are given, --replay is the one named.
  folder.because = !options.replayPath.empty() ? "--replay" : !options.profilePath.empty() ? "--profile" : "";
  if (folder.because.empty()) {
    folder.path = defaultDataDir(xdgDataHome, home);
    return folder;
  }
  std::string base = tmpDir != nullptr && tmpDir[0] != '\0' ? tmpDir : "/tmp";
  if (base.back() != '/') base += '/';
  std::string pattern = base + "zephyrline-data-XXXXXX";
  // mkdtemp writes the chosen name over the six X characters, so it needs a writable copy that
  // ends in a null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    folder.error = "cannot make a fresh data folder in " + base + " for " + folder.because + ": " +
                   std::strerror(errno) + " (--data-dir names one)";
    return folder;
  }
  folder.path = std::string(name.data()) + "/";
  folder.temporary = true;
  return folder;
}

bool removeDataFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);  // links are removed, not followed
  // A path that did not exist to begin with also counts as removed.
  return !error && !std::filesystem::exists(path, error);
}

}  // namespace host
