#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The persistent key-value store of the player's profile: bool and int values by key, kept
/// in "UserDefault.sqlite" in the writable path (FileUtils). Every write is one transaction
/// and is on disk when the call returns, so a killed process loses no finished write. Reads
/// of absent keys give false and 0. Safe to call from several threads.
///
/// A store file that is damaged (not a database, or one SQLite finds corrupt) is logged,
/// renamed aside (to "UserDefault.sqlite.broken-<seconds since the epoch>") and replaced by an
/// empty store. A store that cannot be opened for writing for any other reason (a full disk, a
/// read-only file or folder, no permission, something in the way of its write-ahead log) stays
/// as it is: its profile is read into memory, where the game goes on for this run, and one log
/// line says that nothing is saved; the next run with the cause gone opens the file with
/// everything in it. A write the file refuses for good (a disk that fills up) moves the profile
/// to memory the same way, with one line, and the file keeps what it held.
class UserDefault {
 public:
  /// One stored value, as listed by getAllEntries.
  struct Entry {
    std::string key;
    bool isBool = false;  ///< written with setBoolForKey (otherwise with setIntegerForKey)
    int value = 0;        ///< 0 or 1 for a bool
  };

  /// The store, opened (and created when missing) on first use in the writable path as it is
  /// then.
  static UserDefault* getInstance();

  /// Closes the store; the next getInstance opens it again (tests, or after changing the
  /// writable path). Not while other threads use the store.
  static void resetInstance();

  /// The value under `key`; false when absent. An integer reads true when it is not 0.
  bool getBoolForKey(const char* key);

  /// The value under `key`; 0 when absent. A bool reads 1 or 0.
  int getIntegerForKey(const char* key);

  /// Stores `value` under `key`, replacing whatever the key held (of either type).
  void setBoolForKey(const char* key, bool value);

  /// Stores `value` under `key`, replacing whatever the key held (of either type).
  void setIntegerForKey(const char* key, int value);

  /// Removes the key; absent keys are fine.
  void deleteValueForKey(const char* key);

  /// Makes the store hold exactly `entries` (every other key removed) in one transaction: on
  /// disk, all of it or none of it, when the call returns. True when saved; false when the
  /// profile lives in memory (then it holds `entries` for this run) or the store is busy.
  bool replaceAllEntries(const std::vector<Entry>& entries);

  /// Every stored value, ordered by key (for dumps of the profile).
  std::vector<Entry> getAllEntries();

  /// The full path of the store file; "" when the profile lives in memory and nothing is saved.
  std::string getFilePath() const;

  ~UserDefault();
  UserDefault(const UserDefault&) = delete;
  UserDefault& operator=(const UserDefault&) = delete;

 private:
  struct Impl;
  explicit UserDefault(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
