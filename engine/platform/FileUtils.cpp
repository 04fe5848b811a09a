#include "engine/platform/FileUtils.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

constexpr const char* kTag = "FileUtils";

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

// Through std::filesystem, whose sizes are 64-bit on every processor: a 32-bit build's stat()
// fails with EOVERFLOW on a file over 2 GiB, which then went "missing" on armv7.
bool isRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// A path found relative to the working directory (a relative asset root) made absolute, so that
// handing the full path back to a lookup finds the same file instead of looking under the root
// a second time. Left as it is when the working directory cannot be read.
std::string absoluteFromWorkingDirectory(std::string path) {
  if (path.empty() || path.front() == '/') return path;
  char buffer[4096];
  if (::getcwd(buffer, sizeof(buffer)) == nullptr) return path;
  return withSlash(buffer) + path;
}

// The folder "assets/" beside the running program, or "assets/" in the working directory when
// the program's own path cannot be read.
std::string defaultRoot() {
  char buffer[4096];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) return "assets/";
  std::string exe(buffer, static_cast<size_t>(length));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return "assets/";
  return exe.substr(0, slash + 1) + "assets/";
}

std::string defaultWritablePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return withSlash(xdg) + "zephyrline/";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return withSlash(home) + ".local/share/zephyrline/";
  return "/tmp/zephyrline/";
}

// Reads the file found at `path` (empty when `filename` was not found) into `out`, refusing one of
// more than `maxBytes`.
template <class Buffer>
FileUtils::ReadStatus readWhole(const std::string& filename, const std::string& path, std::size_t maxBytes,
                                Buffer& out) {
  using ReadStatus = FileUtils::ReadStatus;
  out.clear();
  if (path.empty()) {
    logPrint(LogPriority::WARN, kTag, "cannot find \"%s\"", filename.c_str());
    return ReadStatus::MISSING;
  }
  // The size comes first, so a file over the limit is refused unread (a 32-bit build's fstat()
  // cannot tell the size of a file over 2 GiB, which was then read up to the limit).
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size > maxBytes) return ReadStatus::TOO_LARGE;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    logPrint(LogPriority::WARN, kTag, "cannot open \"%s\": %s", path.c_str(), std::strerror(errno));
    return ReadStatus::UNREADABLE;
  }
  ReadStatus status = ReadStatus::READ;
  try {
    if (!sizeError && size > 0) out.reserve(static_cast<std::size_t>(size));
    typename Buffer::value_type buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
      if (count > maxBytes - out.size()) {
        status = ReadStatus::TOO_LARGE;  // it grew while being read
        break;
      }
      out.insert(out.end(), buffer, buffer + count);
    }
  } catch (const std::bad_alloc&) {
    logPrint(LogPriority::WARN, kTag, "cannot read \"%s\": not enough memory", path.c_str());
    std::fclose(file);
    out.clear();
    out.shrink_to_fit();
    return ReadStatus::UNREADABLE;
  }
  if (status == ReadStatus::READ && std::ferror(file)) {
    logPrint(LogPriority::WARN, kTag, "cannot read \"%s\": %s", path.c_str(), std::strerror(errno));
    status = ReadStatus::UNREADABLE;
  }
  std::fclose(file);
  if (status != ReadStatus::READ) {
    out.clear();
    out.shrink_to_fit();
  }
  return status;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

FileUtils::FileUtils() : m_root(defaultRoot()), m_searchEntries{""}, m_writablePath(defaultWritablePath()) {
  rebuildSearchPathsLocked();
}

std::string FileUtils::resolveLocked(const std::string& path) const {
  if (path.empty()) return m_root;
  if (path.front() == '/') return withSlash(path);
  return withSlash(m_root + path);
}

void FileUtils::rebuildSearchPathsLocked() {
  m_searchPaths.clear();
  for (const std::string& entry : m_searchEntries) {
    std::string resolved = resolveLocked(entry);
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), resolved) == m_searchPaths.end()) {
      m_searchPaths.push_back(std::move(resolved));
    }
  }
}

void FileUtils::setDefaultResourceRootPath(const std::string& root) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_root = withSlash(root);
  rebuildSearchPathsLocked();
}

const std::string& FileUtils::getDefaultResourceRootPath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_root;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::string resolved = resolveLocked(path);
  if (std::find(m_searchPaths.begin(), m_searchPaths.end(), resolved) != m_searchPaths.end()) return;
  if (front) {
    m_searchEntries.insert(m_searchEntries.begin(), path);
  } else {
    m_searchEntries.push_back(path);
  }
  rebuildSearchPathsLocked();
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_searchPaths;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_searchEntries = paths;
  rebuildSearchPathsLocked();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return {};
  if (filename.front() == '/') return isRegularFile(filename) ? filename : std::string();
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const std::string& folder : m_searchPaths) {
    std::string candidate = folder + filename;
    if (isRegularFile(candidate)) return absoluteFromWorkingDirectory(std::move(candidate));
  }
  return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
  return !fullPathForFilename(filename).empty();
}

namespace {

void reportTooLarge(const std::string& filename, FileUtils::ReadStatus status) {
  if (status != FileUtils::ReadStatus::TOO_LARGE) return;
  logPrint(LogPriority::WARN, kTag, "cannot read \"%s\": it holds more than %zu MiB", filename.c_str(),
           FileUtils::MAX_FILE_SIZE >> 20);
}

}  // namespace

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
  std::vector<unsigned char> data;
  reportTooLarge(filename, readWhole(filename, fullPathForFilename(filename), MAX_FILE_SIZE, data));
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  std::string text;
  reportTooLarge(filename, readWhole(filename, fullPathForFilename(filename), MAX_FILE_SIZE, text));
  return text;
}

FileUtils::ReadStatus FileUtils::getStringFromFile(const std::string& filename, std::size_t maxBytes,
                                                   std::string& text) const {
  return readWhole(filename, fullPathForFilename(filename), maxBytes, text);
}

FileUtils::ReadStatus FileUtils::getDataFromFile(const std::string& filename, std::size_t maxBytes,
                                                 std::vector<unsigned char>& data) const {
  return readWhole(filename, fullPathForFilename(filename), maxBytes, data);
}

FileUtils::ReadStatus FileUtils::checkFileSize(const std::string& filename, std::size_t maxBytes) const {
  const std::string path = fullPathForFilename(filename);
  if (path.empty()) {
    logPrint(LogPriority::WARN, kTag, "cannot find \"%s\"", filename.c_str());
    return ReadStatus::MISSING;
  }
  std::error_code error;  // std::filesystem: 64-bit sizes on 32-bit builds too
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    logPrint(LogPriority::WARN, kTag, "cannot look at \"%s\": %s", path.c_str(), error.message().c_str());
    return ReadStatus::UNREADABLE;
  }
  return size > maxBytes ? ReadStatus::TOO_LARGE : ReadStatus::READ;
}

std::string FileUtils::getWritablePath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_writablePath = withSlash(path);
}

bool FileUtils::createDirectories(const std::string& path) const {
  // Only the non-throwing forms: a path that cannot even be looked at (a symlink loop, a name
  // or a path too long, a folder that may not be searched) is a folder that cannot be had.
  std::error_code error;
  std::filesystem::create_directories(path, error);
  std::error_code checkError;
  if (std::filesystem::is_directory(path, checkError)) return true;
  if (!error) error = checkError;
  logPrint(LogPriority::ERROR, kTag, "cannot create the folder \"%s\": %s", path.c_str(),
           error ? error.message().c_str() : "not a folder");
  return false;
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    logPrint(LogPriority::ERROR, kTag, "cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
    return false;
  }
  const bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
  const int saved = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    logPrint(LogPriority::ERROR, kTag, "cannot write \"%s\": %s", path.c_str(),
             std::strerror(written ? errno : saved));
    return false;
  }
  return true;
}

}  // namespace engine
