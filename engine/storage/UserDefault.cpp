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

// True when the file can be handed to SQLite: empty (a new store) or starting with SQLite's
// header. Anything else is refused before SQLite touches it or a journal beside it.
bool looksLikeDatabase(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_size == 0) return true;
  static const char kHeader[16] = "SQLite format 3";  // with its terminating zero
  char header[sizeof(kHeader)] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return true;  // unreadable: let SQLite report the cause
  const size_t got = std::fread(header, 1, sizeof(header), file);
  std::fclose(file);
  return got == sizeof(header) && std::memcmp(header, kHeader, sizeof(header)) == 0;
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
  sqlite3_stmt* all = nullptr;
  std::string path;  // empty for the in-memory fallback

  ~Impl() { close(); }

  void close() {
    for (sqlite3_stmt** statement : {&select, &upsert, &remove, &all}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // Opens (or creates) the store at `file` and checks that it is ours. On failure fills
  // `error`, sets `fileIsAtFault` unless the failure was only a lock held by someone else,
  // and leaves the object closed.
  bool open(const std::string& file, std::string* error, bool* fileIsAtFault) {
    *fileIsAtFault = false;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      // WAL keeps every finished transaction through a killed process; synchronous FULL also
      // syncs the log at each commit, so a write is on disk when its call returns.
      rc = exec("PRAGMA journal_mode=WAL");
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
      if (rc == SQLITE_OK) rc = prepare("SELECT key, type, value FROM entries ORDER BY key", &all);
    }
    if (rc == SQLITE_OK) {
      path = file;
      return true;
    }
    *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    *fileIsAtFault = primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM;
    close();
    return false;
  }

  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  int prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  }

  void finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }

  // The value under key, or `absent` when there is none (or it cannot be read).
  int read(const char* key, int absent) {
    std::lock_guard<std::mutex> lock(mutex);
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
    sqlite3_bind_text(upsert, 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, type);
    sqlite3_bind_int(upsert, 3, value);
    if (sqlite3_step(upsert) != SQLITE_DONE) {
      logPrint(LogPriority::ERROR, kTag, "cannot store \"%s\" in %s: %s", key, shownPath(),
               sqlite3_errmsg(db));
    }
    finish(upsert);
  }

  void erase(const char* key) {
    std::lock_guard<std::mutex> lock(mutex);
    sqlite3_bind_text(remove, 1, key, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(remove) != SQLITE_DONE) {
      logPrint(LogPriority::ERROR, kTag, "cannot delete \"%s\" from %s: %s", key, shownPath(),
               sqlite3_errmsg(db));
    }
    finish(remove);
  }

  std::vector<Entry> entries() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Entry> list;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
      Entry entry;
      const unsigned char* text = sqlite3_column_text(all, 0);
      entry.key.assign(text ? reinterpret_cast<const char*>(text) : "",
                       static_cast<size_t>(sqlite3_column_bytes(all, 0)));
      entry.isBool = sqlite3_column_int(all, 1) == kTypeBool;
      entry.value = sqlite3_column_int(all, 2);
      list.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) {
      logPrint(LogPriority::ERROR, kTag, "cannot list %s: %s", shownPath(), sqlite3_errmsg(db));
    }
    finish(all);
    return list;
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
  bool fileIsAtFault = false;
  bool opened = impl->open(file, &error, &fileIsAtFault);
  if (!opened) {
    logPrint(LogPriority::ERROR, kTag, "cannot open the store %s: %s", file.c_str(), error.c_str());
    if (fileIsAtFault && pathExists(file) && moveAside(file)) {
      opened = impl->open(file, &error, &fileIsAtFault);
      if (!opened) {
        logPrint(LogPriority::ERROR, kTag, "cannot create a fresh store %s: %s", file.c_str(), error.c_str());
      }
    }
  }
  if (!opened) {
    if (!impl->open(":memory:", &error, &fileIsAtFault)) {
      logPrint(LogPriority::ERROR, kTag, "cannot open an in-memory store: %s", error.c_str());
    }
    impl->path.clear();
    logPrint(LogPriority::ERROR, kTag, "the profile is kept in memory for this run only");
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
  if (!key || !m_impl->db) return false;
  return m_impl->read(key, 0) != 0;
}

int UserDefault::getIntegerForKey(const char* key) {
  if (!key || !m_impl->db) return 0;
  return m_impl->read(key, 0);
}

void UserDefault::setBoolForKey(const char* key, bool value) {
  if (!key || !m_impl->db) return;
  m_impl->write(key, kTypeBool, value ? 1 : 0);
}

void UserDefault::setIntegerForKey(const char* key, int value) {
  if (!key || !m_impl->db) return;
  m_impl->write(key, kTypeInteger, value);
}

void UserDefault::deleteValueForKey(const char* key) {
  if (!key || !m_impl->db) return;
  m_impl->erase(key);
}

std::vector<UserDefault::Entry> UserDefault::getAllEntries() {
  if (!m_impl->db) return {};
  return m_impl->entries();
}

std::string UserDefault::getFilePath() const {
  return m_impl->path;
}

}  // namespace engine
