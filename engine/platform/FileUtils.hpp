#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// Finds and reads the game's files. Asset names ("OGG/audio_bgm.ogg", "gameLayer.csb") are
/// looked up in the search paths, in order; the first folder that holds a regular file of that
/// name wins. The search paths start as one entry, the asset root itself; relative entries are
/// taken relative to the asset root, absolute ones (starting with '/') as they are.
///
/// The writable path is the folder for the profile store and files copied out of the assets.
///
/// Configure the paths at start-up, before other threads use the object; lookups and reads may
/// then come from any thread.
class FileUtils {
 public:
  /// The one instance, created on first use.
  static FileUtils* getInstance();

  /// Sets the asset root; a '/' is added when missing. An empty root means the working
  /// directory. The default is the folder "assets/" beside the running program.
  void setDefaultResourceRootPath(const std::string& root);

  /// The asset root, ending with '/' (or empty for the working directory).
  const std::string& getDefaultResourceRootPath() const;

  /// Adds a folder to look in: relative to the asset root, or absolute. Appended at the end of
  /// the list by default, or put in front when `front` is true. A path already in the list is
  /// not added twice. An empty path names the asset root.
  void addSearchPath(const std::string& path, bool front = false);

  /// The folders looked in, in order, as full paths ending with '/' (the asset root itself
  /// shows as the root). The reference stays valid until the next change of paths or root.
  const std::vector<std::string>& getSearchPaths() const;

  /// Replaces the whole list (each entry as for addSearchPath). A list without "" (or the root)
  /// no longer searches the root itself.
  void setSearchPaths(const std::vector<std::string>& paths);

  /// The full path of an existing regular file with that name: an absolute name is returned
  /// as it is when the file exists; a relative one is tried in each search path in order.
  /// Empty when no such file exists (or the name is empty). The path is absolute (a relative
  /// asset root is taken from the working directory), so it names the same file when it is
  /// handed back to any lookup or read here.
  std::string fullPathForFilename(const std::string& filename) const;

  /// True when fullPathForFilename finds a file.
  bool isFileExist(const std::string& filename) const;

  /// The most bytes the reads without a limit of their own take (256 MiB); a larger file is
  /// refused from its size, with a log line.
  static constexpr std::size_t MAX_FILE_SIZE = 256u << 20;

  /// The whole content of the file (looked up as by fullPathForFilename); empty when it is
  /// missing, cannot be read or holds more than MAX_FILE_SIZE bytes, with a log line naming the
  /// file and the cause.
  std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

  /// The whole content of the file as text (bytes as they are); empty when missing (or as for
  /// getDataFromFile).
  std::string getStringFromFile(const std::string& filename) const;

  /// What a bounded read found.
  enum class ReadStatus {
    READ,        ///< the whole file is in the text
    MISSING,     ///< no such file
    TOO_LARGE,   ///< the file holds more than the limit; nothing of it was read
    UNREADABLE,  ///< it could not be opened or read
  };
  /// Reads the whole file (looked up as by fullPathForFilename) as text when it holds at most
  /// `maxBytes`. A larger file is refused from its size before anything is read (and a file that
  /// grows past the limit while being read is refused too), so a huge file costs no memory.
  /// Missing and unreadable files (memory running out while reading counts as unreadable) are
  /// logged as for getDataFromFile; a file too large is left to the caller to report, which knows
  /// what the file was meant to be. `text` is empty unless READ.
  [[nodiscard]] ReadStatus getStringFromFile(const std::string& filename, std::size_t maxBytes,
                                             std::string& text) const;
  /// As above, into bytes.
  [[nodiscard]] ReadStatus getDataFromFile(const std::string& filename, std::size_t maxBytes,
                                           std::vector<unsigned char>& data) const;
  /// Whether the file (looked up as by fullPathForFilename) holds at most `maxBytes`, for files
  /// that a library opens by path (fonts, sounds): READ when it does, TOO_LARGE when it holds
  /// more, MISSING or UNREADABLE (with a log line) when it cannot be looked at. Nothing is read.
  [[nodiscard]] ReadStatus checkFileSize(const std::string& filename, std::size_t maxBytes) const;

  /// The writable folder, ending with '/'. Defaults to "$XDG_DATA_HOME/zephyrline/" (or
  /// "$HOME/.local/share/zephyrline/", or "/tmp/zephyrline/" without a home). The folder is
  /// not created here; see createDirectories.
  std::string getWritablePath() const;

  /// Sets the writable folder; a '/' is added when missing.
  void setWritablePath(const std::string& path);

  /// Creates the folder and any missing parents (like `mkdir -p`). True when it exists
  /// afterwards; false with a log line otherwise.
  [[nodiscard]] bool createDirectories(const std::string& path) const;

  /// Writes `data` to the file at the full path `path`, replacing it. False with a log line
  /// when it cannot be written.
  [[nodiscard]] bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;

 private:
  FileUtils();
  void rebuildSearchPathsLocked();
  std::string resolveLocked(const std::string& path) const;

  mutable std::mutex m_mutex;
  std::string m_root;
  std::vector<std::string> m_searchEntries;  // as given by the caller
  std::vector<std::string> m_searchPaths;    // resolved, ending with '/'
  std::string m_writablePath;
};

}  // namespace engine
