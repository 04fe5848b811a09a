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
/// A store file that cannot be opened or is not a database is logged, renamed aside (to
/// "UserDefault.sqlite.broken-<seconds since the epoch>") and replaced by an empty store; if
/// no file can be made at all the store lives in memory for this run. The game goes on.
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

  /// Every stored value, ordered by key (for dumps of the profile).
  std::vector<Entry> getAllEntries();

  /// The full path of the store file ("" when the store lives in memory).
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
