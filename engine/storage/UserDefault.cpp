#include "engine/storage/UserDefault.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";
constexpr const char* kFileName = "UserDefault.sqlite";
constexpr int kBusyTimeoutMs = 5000;

// Value types as stored in the type column.
constexpr int kTypeInteger = 0;
constexpr int kTypeBool = 1;

bool pathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// False only when the file is surely no store of ours: something other than a file (a folder,
// a FIFO) or a file whose first bytes are not SQLite's header (an empty file is a new store).
// Anything that cannot be looked at (a link to a drive not mounted, an unreadable file, a read
// error) counts as a store, so that a passing fault never moves a player's profile aside.
bool looksLikeDatabase(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return true;
  if (!S_ISREG(info.st_mode)) return false;
  if (info.st_size == 0) return true;
  static const char kHeader[16] = "SQLite format 3";  // with its terminating zero
  char header[sizeof(kHeader)] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return true;
  const size_t got = std::fread(header, 1, sizeof(header), file);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) return true;
  return got == sizeof(header) && std::memcmp(header, kHeader, sizeof(header)) == 0;
}

// Only SQLite's own verdict that the file is damaged moves a store aside; every other failure
// (a full disk, an I/O error, no permission, a read-only folder, something in the way of the
// write-ahead log) may pass, and the file keeps the player's profile until it does.
bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Failures that leave the store usable: another process holding the lock past the timeout,
// or a moment without memory. Any other failed write means the file takes no more writes.
bool isPassing(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// "file:" URI of an absolute or relative path, every byte outside the unreserved ones
// percent-encoded (a '?' or '#' in a folder name stays part of the path).
std::string fileUri(const std::string& path, const char* query) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?" + query;
}

// SQLite's message for the last failure on `db`, with the system's cause behind it when there is
// one ("disk I/O error: No space left on device").
std::string describeFailure(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  const int cause = sqlite3_system_errno(db);
  if (cause != 0) text += std::string(": ") + std::strerror(cause);
  return text;
}

bool isNonEmptyFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

// The entry on the row a "SELECT key, type, value" statement stands on.
UserDefault::Entry entryAt(sqlite3_stmt* row) {
  UserDefault::Entry entry;
  const unsigned char* text = sqlite3_column_text(row, 0);
  entry.key.assign(text ? reinterpret_cast<const char*>(text) : "",
                   static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  entry.isBool = sqlite3_column_int(row, 1) == kTypeBool;
  entry.value = sqlite3_column_int(row, 2);
  return entry;
}

// Every entry of the store at `uri`, through a read-only connection; SQLite's code, with
// `error` filled when it is not SQLITE_OK. A new, empty store file (no table yet) holds none.
int readEntries(const std::string& uri, std::vector<UserDefault::Entry>& out, std::string& error) {
  out.clear();
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'", -1,
                            &statement, nullptr);
  }
  bool hasTable = false;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    hasTable = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  if (rc == SQLITE_OK && hasTable)
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries ORDER BY key", -1, &statement, nullptr);
  if (rc == SQLITE_OK && hasTable) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) out.push_back(entryAt(statement));
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    out.clear();
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rc;
}

// Reads every entry of the store file without writing anything beside it (no shared-memory
// index or log is created, so a read-only file leaves nothing that outlives its permission).
// A write-ahead log left by a killed run is read through its existing index; without one, the
// file alone is read. False with `error` when the file cannot be read at all.
bool readSnapshot(const std::string& file, std::vector<UserDefault::Entry>& out, std::string& error) {
  if (isNonEmptyFile(file + "-wal") &&
      readEntries(fileUri(file, "mode=ro&readonly_shm=1"), out, error) == SQLITE_OK)
    return true;
  return readEntries(fileUri(file, "immutable=1"), out, error) == SQLITE_OK;
}

std::mutex g_instanceMutex;
UserDefault* g_instance = nullptr;

}  // namespace

struct UserDefault::Impl {
  std::mutex mutex;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* all = nullptr;
  std::string path;     // empty for the in-memory fallback
  std::string failure;  // the cause of the last failed step, as SQLite and the system give it

  ~Impl() { close(); }

  void close() {
    for (sqlite3_stmt** statement : {&select, &upsert, &remove, &removeAll, &all}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // Opens (or creates) the store at `file` and checks that it is ours, or opens the empty
  // in-memory store for ":memory:". On failure gives SQLite's code with `error` filled and
  // leaves the object closed. A file SQLite can only open read-only is closed before anything
  // is read from it and reported as SQLITE_READONLY.
  int open(const std::string& file, std::string* error) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    const bool inMemory = file == ":memory:";
    if (rc == SQLITE_OK && !inMemory && sqlite3_db_readonly(db, "main") == 1) {
      close();
      *error = "the file is read-only";
      return SQLITE_READONLY;
    }
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      // WAL keeps every finished transaction through a killed process; synchronous FULL also
      // syncs the log at each commit, so a write is on disk when its call returns.
      if (!inMemory) rc = exec("PRAGMA journal_mode=WAL");
      if (rc == SQLITE_OK) rc = exec("PRAGMA synchronous=FULL");
      if (rc == SQLITE_OK) {
        rc = exec(
            "CREATE TABLE IF NOT EXISTS entries ("
            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
      }
      if (rc == SQLITE_OK) rc = prepare("SELECT value FROM entries WHERE key = ?1", &select);
      if (rc == SQLITE_OK) {
        rc = prepare(
            "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
            &upsert);
      }
      if (rc == SQLITE_OK) rc = prepare("DELETE FROM entries WHERE key = ?1", &remove);
      if (rc == SQLITE_OK) rc = prepare("DELETE FROM entries", &removeAll);
      if (rc == SQLITE_OK) rc = prepare("SELECT key, type, value FROM entries ORDER BY key", &all);
    }
    if (rc == SQLITE_OK) {
      path = inMemory ? "" : file;
      return SQLITE_OK;
    }
    *error = db ? describeFailure(db) : sqlite3_errstr(rc);
    // A failing statement gives SQLITE_ERROR; the connection knows the cause behind it.
    if (db && (rc & 0xff) == SQLITE_ERROR) rc = sqlite3_extended_errcode(db);
    close();
    return rc;
  }

  int exec(const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) failure = describeFailure(db);
    return rc;
  }
  int prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  }

  static void finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }

  // Goes on with `entries` in an in-memory store: the file (if any) is closed and kept as it
  // is. Nothing is saved from then on.
  void useMemory(const std::vector<Entry>& entries) {
    close();
    std::string error;
    if (open(":memory:", &error) != SQLITE_OK) {
      logPrint(LogPriority::ERROR, kTag, "cannot open an in-memory store: %s", error.c_str());
      return;
    }
    exec("BEGIN");
    for (const Entry& e : entries)
      (void)upsertOne(e.key.c_str(), e.isBool ? kTypeBool : kTypeInteger, e.value);
    exec("COMMIT");
  }

  // Runs a statement that returns no rows and resets it; SQLite's code, with `failure` filled
  // (before the reset, which forgets the system's cause) when it fails.
  int run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) failure = describeFailure(db);
    finish(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int upsertOne(const char* key, int type, int value) {
    sqlite3_bind_text(upsert, 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, type);
    sqlite3_bind_int(upsert, 3, value);
    return run(upsert);
  }

  int eraseOne(const char* key) {
    sqlite3_bind_text(remove, 1, key, -1, SQLITE_TRANSIENT);
    return run(remove);
  }

  // Every entry of the open store; false when they cannot all be read.
  bool list(std::vector<Entry>& out) {
    out.clear();
    if (!db) return true;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) out.push_back(entryAt(all));
    finish(all);
    return rc == SQLITE_DONE;
  }

  // A change the file refused for good: the profile as it stands, with `change` made to
  // it, goes on in memory, and the one line of the log says so. The file keeps what it held.
  template <typename Change>
  void fallBackToMemory(const char* what, const char* key, Change change) {
    const std::string file = path;
    const std::string cause = failure;
    std::vector<Entry> entries;
    std::string error;
    if (!list(entries) && !readSnapshot(file, entries, error)) entries.clear();
    change(entries);
    logPrint(LogPriority::ERROR, kTag,
             "cannot %s \"%s\" in %s (%s): the profile cannot be saved and is kept in memory for this "
             "run only; the file keeps what it held",
             what, key, file.c_str(), cause.c_str());
    useMemory(entries);
  }

  static void putEntry(std::vector<Entry>& entries, const char* key, int type, int value) {
    for (Entry& e : entries) {
      if (e.key == key) {
        e.isBool = type == kTypeBool;
        e.value = value;
        return;
      }
    }
    Entry entry;
    entry.key = key;
    entry.isBool = type == kTypeBool;
    entry.value = value;
    entries.push_back(std::move(entry));
  }

  // The value under key, or `absent` when there is none (or it cannot be read).
  int read(const char* key, int absent) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!db) return absent;
    sqlite3_bind_text(select, 1, key, -1, SQLITE_TRANSIENT);
    int value = absent;
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
      value = sqlite3_column_int(select, 0);
    } else if (rc != SQLITE_DONE) {
      logPrint(LogPriority::ERROR, kTag, "cannot read \"%s\" from %s: %s", key, shownPath(),
               sqlite3_errmsg(db));
    }
    finish(select);
    return value;
  }

  void write(const char* key, int type, int value) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!db) return;
    const int rc = upsertOne(key, type, value);
    if (rc == SQLITE_OK) return;
    if (path.empty() || isPassing(rc)) {
      logPrint(LogPriority::ERROR, kTag, "cannot store \"%s\" in %s: %s", key, shownPath(), failure.c_str());
      return;
    }
    fallBackToMemory("store", key, [&](std::vector<Entry>& entries) { putEntry(entries, key, type, value); });
  }

  void erase(const char* key) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!db) return;
    const int rc = eraseOne(key);
    if (rc == SQLITE_OK) return;
    if (path.empty() || isPassing(rc)) {
      logPrint(LogPriority::ERROR, kTag, "cannot delete \"%s\" from %s: %s", key, shownPath(),
               failure.c_str());
      return;
    }
    fallBackToMemory("delete", key, [&](std::vector<Entry>& entries) {
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->key == key) {
          entries.erase(it);
          return;
        }
      }
    });
  }

  bool replaceAll(const std::vector<Entry>& entries) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!db) return false;
    // One transaction: the file holds either the old profile or the whole new one.
    int rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = run(removeAll);
    for (size_t i = 0; rc == SQLITE_OK && i < entries.size(); ++i) {
      const Entry& e = entries[i];
      rc = upsertOne(e.key.c_str(), e.isBool ? kTypeBool : kTypeInteger, e.value);
    }
    if (rc == SQLITE_OK) rc = exec("COMMIT");
    if (rc == SQLITE_OK) return !path.empty();
    const std::string cause = failure;
    if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
    if (path.empty() || isPassing(rc)) {
      logPrint(LogPriority::ERROR, kTag, "cannot replace the profile in %s: %s", shownPath(), cause.c_str());
      return false;
    }
    logPrint(LogPriority::ERROR, kTag,
             "cannot replace the profile in %s (%s): the profile cannot be saved and is kept in memory "
             "for this run only; the file keeps what it held",
             path.c_str(), cause.c_str());
    useMemory(entries);
    return false;
  }

  std::vector<Entry> entries() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Entry> out;
    if (!list(out)) logPrint(LogPriority::ERROR, kTag, "cannot list %s: %s", shownPath(), sqlite3_errmsg(db));
    return out;
  }

  std::string filePath() {
    std::lock_guard<std::mutex> lock(mutex);
    return path;
  }

  const char* shownPath() const { return path.empty() ? "the in-memory store" : path.c_str(); }
};

namespace {

// Renames the store file and its journal files to "<file>.broken-<seconds>[-n]" so that a
// fresh store can take the name; nothing is deleted.
bool moveAside(const std::string& file) {
  const std::string stem = file + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = stem;
  for (int n = 1; pathExists(target); ++n) target = stem + "-" + std::to_string(n);
  if (std::rename(file.c_str(), target.c_str()) != 0) {
    logPrint(LogPriority::ERROR, kTag, "cannot move %s aside to %s: %s", file.c_str(), target.c_str(),
             std::strerror(errno));
    return false;
  }
  // A journal left beside the broken file belongs to it, never to the fresh store.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string sidecar = file + suffix;
    if (pathExists(sidecar) && std::rename(sidecar.c_str(), (target + suffix).c_str()) != 0) {
      logPrint(LogPriority::ERROR, kTag, "cannot move %s aside: %s", sidecar.c_str(), std::strerror(errno));
    }
  }
  logPrint(LogPriority::WARN, kTag, "moved the unusable store aside to %s", target.c_str());
  return true;
}

}  // namespace

UserDefault::UserDefault(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

UserDefault::~UserDefault() = default;

UserDefault* UserDefault::getInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (g_instance) return g_instance;

  FileUtils* files = FileUtils::getInstance();
  const std::string folder = files->getWritablePath();
  const std::string file = folder + kFileName;
  (void)files->createDirectories(folder);  // a failure shows again, with its cause, when opening

  if (pathExists(file) && !looksLikeDatabase(file)) {
    logPrint(LogPriority::ERROR, kTag, "the store %s is not a database", file.c_str());
    moveAside(file);
  }

  auto impl = std::make_unique<Impl>();
  std::string error;
  int rc = impl->open(file, &error);
  if (rc != SQLITE_OK && isDamage(rc)) {
    logPrint(LogPriority::ERROR, kTag, "the store %s is damaged: %s", file.c_str(), error.c_str());
    if (moveAside(file)) rc = impl->open(file, &error);
  }
  if (rc != SQLITE_OK) {
    // The file stays as it is, so the next start with the cause gone finds the whole profile.
    std::vector<Entry> entries;
    std::string readError;
    std::string start = "starting from what the file holds";
    if (!pathExists(file))
      start = "starting empty";
    else if (!readSnapshot(file, entries, readError))
      start = "starting empty (cannot read the file: " + readError + ")";
    logPrint(LogPriority::ERROR, kTag,
             "cannot open the store %s (%s): the profile cannot be saved and is kept in memory for this run "
             "only, %s",
             file.c_str(), error.c_str(), start.c_str());
    impl->useMemory(entries);
  }
  g_instance = new UserDefault(std::move(impl));
  return g_instance;
}

void UserDefault::resetInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

bool UserDefault::getBoolForKey(const char* key) {
  if (!key) return false;
  return m_impl->read(key, 0) != 0;
}

int UserDefault::getIntegerForKey(const char* key) {
  if (!key) return 0;
  return m_impl->read(key, 0);
}

void UserDefault::setBoolForKey(const char* key, bool value) {
  if (!key) return;
  m_impl->write(key, kTypeBool, value ? 1 : 0);
}

void UserDefault::setIntegerForKey(const char* key, int value) {
  if (!key) return;
  m_impl->write(key, kTypeInteger, value);
}

void UserDefault::deleteValueForKey(const char* key) {
  if (!key) return;
  m_impl->erase(key);
}

bool UserDefault::replaceAllEntries(const std::vector<Entry>& entries) {
  return m_impl->replaceAll(entries);
}

std::vector<UserDefault::Entry> UserDefault::getAllEntries() {
  return m_impl->entries();
}

std::string UserDefault::getFilePath() const {
  return m_impl->filePath();
}

}  // namespace engine
