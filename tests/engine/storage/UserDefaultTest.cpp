#include "engine/storage/UserDefault.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;

// Each test gets its own writable folder and a closed store.
class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zl-userdefault-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = std::string(pattern) + "/";
    m_savedWritable = FileUtils::getInstance()->getWritablePath();
    FileUtils::getInstance()->setWritablePath(m_dir);
    UserDefault::resetInstance();
  }

  void TearDown() override {
    UserDefault::resetInstance();
    FileUtils::getInstance()->setWritablePath(m_savedWritable);
    engine::setLogSink({});
    engine::setLogToStderr(true);
    fs::remove_all(m_dir);
  }

  static UserDefault* store() { return UserDefault::getInstance(); }

  // Closes and opens the store again, as a new run of the game would.
  static UserDefault* reopen() {
    UserDefault::resetInstance();
    return UserDefault::getInstance();
  }

  std::string storeFile() const { return m_dir + "UserDefault.sqlite"; }

  std::vector<fs::path> brokenFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
      if (entry.path().filename().string().rfind("UserDefault.sqlite.broken-", 0) == 0)
        found.push_back(entry.path());
    }
    return found;
  }

  void captureLog() {
    engine::setLogToStderr(false);
    engine::setLogSink([this](engine::LogPriority, const std::string&, const std::string& text) {
      m_lines.push_back(text);
    });
  }

  bool logMentions(const std::string& text) const {
    for (const auto& line : m_lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The lines the store logged that say the profile cannot be saved.
  int cannotSaveLines() const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [](const std::string& line) {
      return line.find("cannot be saved") != std::string::npos;
    }));
  }

  // How a child process of runInChild runs.
  struct Limits {
    bool unprivileged = false;  ///< as a user that file permissions hold back (the tests may run as root)
    rlim_t fileBytes = 0;       ///< no file may grow past this many bytes, as on a full disk (0: no limit)
  };

  // Hands the test folder to the unprivileged user a child of runInChild becomes (when the test
  // runs as root; otherwise the folder is the test's own already).
  void handOverFolder() const {
    if (::geteuid() != 0) return;
    const auto [uid, gid] = unprivilegedUser();
    ASSERT_EQ(::lchown(m_dir.c_str(), uid, gid), 0);
    for (const auto& entry : fs::recursive_directory_iterator(m_dir))
      ASSERT_EQ(::lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
  }

  // Runs `body` in a child process under `limits`; the child's failed checks fail the test. The
  // store is closed before and after, as by a run of the game that ends.
  static void runInChild(const Limits& limits, const std::function<void()>& body) {
    UserDefault::resetInstance();
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (limits.unprivileged && ::geteuid() == 0) {
        const auto [uid, gid] = unprivilegedUser();
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
          ADD_FAILURE() << "cannot become an unprivileged user";
      }
      if (limits.fileBytes != 0) fillTheDisk(limits.fileBytes);
      if (!::testing::Test::HasFailure()) body();
      UserDefault::resetInstance();
      std::fflush(stdout);
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed (above)";
  }

  // From now on no file of this process grows past `bytes`, as when the disk is full.
  static void fillTheDisk(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ADD_FAILURE() << "cannot limit the file size";
  }

  static std::pair<uid_t, gid_t> unprivilegedUser() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? std::make_pair(nobody->pw_uid, nobody->pw_gid)
                  : std::make_pair(uid_t{65534}, gid_t{65534});
  }

  std::string m_dir, m_savedWritable;
  std::vector<std::string> m_lines;
};

TEST_F(UserDefaultTest, AbsentKeysReadFalseAndZero) {
  EXPECT_FALSE(store()->getBoolForKey("xinshouguoguan"));
  EXPECT_EQ(store()->getIntegerForKey("maxScore"), 0);
  EXPECT_FALSE(store()->getBoolForKey(nullptr));
  EXPECT_EQ(store()->getIntegerForKey(nullptr), 0);
  EXPECT_TRUE(store()->getAllEntries().empty());
  EXPECT_EQ(store()->getFilePath(), storeFile());
  EXPECT_TRUE(fs::is_regular_file(storeFile()));
}

TEST_F(UserDefaultTest, ValuesRoundTripAndSurviveReopening) {
  struct IntCase {
    const char* key;
    int value;
  };
  const IntCase ints[] = {
      {"maxScore", 123456},
      {"allScore", INT_MAX},
      {"colorId", 0},
      {"headId", -1},
      {"STR_BEFORE_TIME", 20240131},
      {"min", INT_MIN},
      // Keys are data, never SQL.
      {"it's\"; DROP TABLE entries; --", 7},
      {"", 3},
      {"kl\xc3\xa4nge", 9},
  };
  const std::pair<const char*, bool> bools[] = {{"head_7", true}, {"newhead7", true}, {"shengyin", false}};
  for (const auto& c : ints) store()->setIntegerForKey(c.key, c.value);
  for (const auto& c : bools) store()->setBoolForKey(c.first, c.second);

  auto check = [&](UserDefault* s) {
    for (const auto& c : ints) EXPECT_EQ(s->getIntegerForKey(c.key), c.value) << c.key;
    for (const auto& c : bools) EXPECT_EQ(s->getBoolForKey(c.first), c.second) << c.first;
    EXPECT_FALSE(s->getBoolForKey("head_07"));  // keys compare exactly
    EXPECT_FALSE(s->getBoolForKey("HEAD_7"));
    EXPECT_EQ(s->getAllEntries().size(), std::size(ints) + std::size(bools));
  };
  check(store());
  check(reopen());
}

TEST_F(UserDefaultTest, DeleteMakesAKeyAbsentAgain) {
  store()->setIntegerForKey("money", 50);
  store()->setBoolForKey("head_2", true);
  store()->deleteValueForKey("money");
  store()->deleteValueForKey("head_2");
  store()->deleteValueForKey("never_written");
  store()->deleteValueForKey(nullptr);
  EXPECT_EQ(store()->getIntegerForKey("money"), 0);
  EXPECT_FALSE(reopen()->getBoolForKey("head_2"));
  EXPECT_TRUE(store()->getAllEntries().empty());
}

TEST_F(UserDefaultTest, AKeyTakesTheTypeOfItsLastWrite) {
  store()->setBoolForKey("k", true);
  EXPECT_EQ(store()->getIntegerForKey("k"), 1);
  store()->setIntegerForKey("k", 42);
  EXPECT_EQ(store()->getIntegerForKey("k"), 42);
  EXPECT_TRUE(store()->getBoolForKey("k"));
  store()->setBoolForKey("k", false);
  EXPECT_EQ(store()->getIntegerForKey("k"), 0);

  store()->setIntegerForKey("n", 5);
  const auto entries = reopen()->getAllEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "k");
  EXPECT_TRUE(entries[0].isBool);
  EXPECT_EQ(entries[0].value, 0);
  EXPECT_EQ(entries[1].key, "n");
  EXPECT_FALSE(entries[1].isBool);
  EXPECT_EQ(entries[1].value, 5);
}

TEST_F(UserDefaultTest, StoreIsInWriteAheadLogMode) {
  store()->setIntegerForKey("playGameTime", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(storeFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(UserDefaultTest, AnUnusableStoreFileIsMovedAsideAndReplaced) {
  struct Case {
    const char* what;
    std::string content;  // of the store file; empty for a folder in its place
    bool staleJournal;    // a write-ahead log lies beside it
  };
  const Case cases[] = {
      {"not a database", std::string(3000, 'Z'), true},
      {"too short for a database", "SQLite", false},
      {"a database header with nothing valid behind it",
       std::string("SQLite format 3\0", 16) + std::string(4080, '\xff'), false},
      {"a folder in the way", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserDefault::resetInstance();
    for (const auto& path : brokenFiles()) fs::remove_all(path);
    fs::remove_all(storeFile());
    if (c.content.empty()) {
      fs::create_directory(storeFile());
      std::ofstream(storeFile() + "/inside") << "keep me";
    } else {
      std::ofstream(storeFile(), std::ios::binary) << c.content;
    }
    if (c.staleJournal) std::ofstream(storeFile() + "-wal", std::ios::binary) << "stale journal";
    m_lines.clear();
    captureLog();

    UserDefault* s = store();
    EXPECT_EQ(s->getFilePath(), storeFile());
    EXPECT_EQ(s->getIntegerForKey("maxScore"), 0);  // the game goes on with an empty store
    s->setIntegerForKey("maxScore", 17);
    EXPECT_EQ(reopen()->getIntegerForKey("maxScore"), 17);
    EXPECT_TRUE(fs::is_regular_file(storeFile()));
    EXPECT_TRUE(logMentions(storeFile())) << "the log names the file";

    auto moved = brokenFiles();
    std::sort(moved.begin(), moved.end());
    ASSERT_EQ(moved.size(), c.staleJournal ? 2u : 1u);  // the journal goes with its file
    const fs::path& aside = moved.front();              // "<name>.broken-<time>" sorts before its "-wal"
    if (c.content.empty()) {
      EXPECT_TRUE(fs::is_regular_file(aside / "inside"));
    } else {
      std::ifstream in(aside, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content);  // moved, not changed
    }
    if (c.staleJournal) {
      std::ifstream in(moved.back(), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "stale journal");
    }
  }
}

TEST_F(UserDefaultTest, AnEmptyFileIsAnEmptyStoreNotABrokenOne) {
  std::ofstream(storeFile(), std::ios::binary).flush();
  store()->setBoolForKey("xinshouguoguan", true);
  EXPECT_TRUE(reopen()->getBoolForKey("xinshouguoguan"));
  EXPECT_TRUE(brokenFiles().empty());
}

TEST_F(UserDefaultTest, WithoutAWritableFolderTheStoreLivesInMemory) {
  std::ofstream(m_dir + "file") << "x";
  FileUtils::getInstance()->setWritablePath(m_dir + "file/sub");  // cannot be created
  captureLog();
  UserDefault* s = store();
  EXPECT_EQ(s->getFilePath(), "");
  s->setIntegerForKey("allScore", 12);
  EXPECT_EQ(s->getIntegerForKey("allScore"), 12);
  EXPECT_TRUE(logMentions("memory"));
}

TEST_F(UserDefaultTest, ManyThreadsWriteAndReadAtOnce) {
  constexpr int kThreads = 8;
  constexpr int kWrites = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      UserDefault* s = UserDefault::getInstance();  // first use may race too
      for (int i = 0; i < kWrites; ++i) {
        const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
        s->setIntegerForKey(key.c_str(), t * 1000 + i);
        s->setBoolForKey("shared", (i % 2) != 0);
        EXPECT_EQ(s->getIntegerForKey(key.c_str()), t * 1000 + i);
      }
    });
  }
  for (auto& thread : threads) thread.join();

  UserDefault* s = reopen();
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kWrites; ++i) {
      const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
      EXPECT_EQ(s->getIntegerForKey(key.c_str()), t * 1000 + i) << key;
    }
  }
  EXPECT_EQ(s->getAllEntries().size(), static_cast<size_t>(kThreads * kWrites + 1));
}

// A child process writes a counter in a loop and acknowledges each finished write through a
// pipe; it is killed in the middle of its writes. Every acknowledged write must be in the store
// when it is opened again, and the store must still be usable.
TEST_F(UserDefaultTest, AKilledWriterLosesNoAcknowledgedWrite) {
  constexpr int kAcksBeforeKill = 60;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    UserDefault* s = UserDefault::getInstance();
    for (int i = 1; i < 1000000; ++i) {
      const std::string seen = "seen_" + std::to_string(i);
      s->setBoolForKey(seen.c_str(), true);
      s->setIntegerForKey("counter", i);
      if (write(fds[1], &i, sizeof(i)) != static_cast<ssize_t>(sizeof(i))) _exit(2);
    }
    _exit(0);
  }
  close(fds[1]);
  int acknowledged = 0;
  int value = 0;
  while (acknowledged < kAcksBeforeKill &&
         read(fds[0], &value, sizeof(value)) == static_cast<ssize_t>(sizeof(value))) {
    acknowledged = value;
  }
  kill(child, SIGKILL);
  // Acknowledgements already in the pipe count too.
  while (read(fds[0], &value, sizeof(value)) == static_cast<ssize_t>(sizeof(value))) acknowledged = value;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself before it was killed";
  ASSERT_GE(acknowledged, kAcksBeforeKill);

  UserDefault* s = store();
  const int counter = s->getIntegerForKey("counter");
  EXPECT_GE(counter, acknowledged);
  EXPECT_LE(counter, acknowledged + 1);  // at most the write in flight when killed
  for (int i = 1; i <= acknowledged; ++i) {
    const std::string seen = "seen_" + std::to_string(i);
    ASSERT_TRUE(s->getBoolForKey(seen.c_str())) << seen;
  }
  EXPECT_TRUE(brokenFiles().empty());
  s->setIntegerForKey("counter", 0);
  EXPECT_EQ(reopen()->getIntegerForKey("counter"), 0);
}

// A store that cannot be written for a cause that may pass is never moved aside: the run goes on
// with its profile in memory and says once that nothing is saved, and the next run with the cause
// gone opens the store with everything it held.
TEST_F(UserDefaultTest, AStoreThatCannotBeWrittenStaysWhereItIs) {
  struct Case {
    const char* what;
    Limits limits;
    bool profileRead;    // the run with the cause sees the saved profile
    bool leavesNothing;  // nothing is made beside the store while the cause lasts
    std::function<void(const std::string&dir)> make, undo;
    bool killedWriter =
        false;  // the profile was saved by a run that was killed (it is in the write-ahead log)
  };
  const std::string outside = m_dir + "outside";
  const std::string drive = m_dir + "drive";
  const auto plantLink = [&](const char* suffix) {
    return [&, suffix](const std::string&) {
      std::ofstream(outside) << "someone else's file";
      fs::create_symlink(outside, storeFile() + suffix);
    };
  };
  const auto removeLink = [&](const char* suffix) {
    return [&, suffix](const std::string&) {
      fs::remove(storeFile() + suffix);
      std::ifstream in(outside);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                "someone else's file");  // never followed
    };
  };
  const auto mode = [](const std::string& path, mode_t bits) {
    ASSERT_EQ(::chmod(path.c_str(), bits), 0) << path;
  };
  const Case cases[] = {
      {"a full disk", {false, 16384}, true, false, [](const std::string&) {}, [](const std::string&) {}},
      {"a folder where the write-ahead log goes",
       {},
       true,
       true,
       [&](const std::string&) { fs::create_directory(storeFile() + "-wal"); },
       [&](const std::string&) { fs::remove(storeFile() + "-wal"); }},
      {"a link to a file outside where the write-ahead log goes",
       {},
       true,
       false,
       plantLink("-wal"),
       removeLink("-wal")},
      {"a link to a file outside where the shared-memory index goes",
       {},
       true,
       false,
       plantLink("-shm"),
       removeLink("-shm")},
      {"a read-only folder",
       {true, 0},
       true,
       true,
       [&](const std::string& dir) { mode(dir, 0555); },
       [&](const std::string& dir) { mode(dir, 0755); }},
      {"a read-only store file",
       {true, 0},
       true,
       true,
       [&](const std::string&) { mode(storeFile(), 0444); },
       [&](const std::string&) { mode(storeFile(), 0644); }},
      {"a read-only file in a read-only folder, as on a read-only mount",
       {true, 0},
       true,
       true,
       [&](const std::string& dir) {
         mode(storeFile(), 0444);
         mode(dir, 0555);
       },
       [&](const std::string& dir) {
         mode(dir, 0755);
         mode(storeFile(), 0644);
       }},
      {"a link to the store on a drive that is not mounted",
       {},
       false,
       true,
       [&](const std::string&) {
         fs::create_directory(drive);
         fs::rename(storeFile(), drive + "/UserDefault.sqlite");
         fs::create_symlink(drive + "/UserDefault.sqlite", storeFile());
         fs::rename(drive, drive + "-away");
       },
       [&](const std::string&) { fs::rename(drive + "-away", drive); }},
      {"a read-only store whose last writes are in the log of a killed run",
       {true, 0},
       true,
       true,
       [&](const std::string&) {
         for (const char* suffix : {"", "-wal", "-shm"}) mode(storeFile() + suffix, 0444);
       },
       [&](const std::string&) {
         for (const char* suffix : {"", "-wal", "-shm"}) mode(storeFile() + suffix, 0644);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserDefault::resetInstance();
    for (const auto& entry : fs::directory_iterator(m_dir)) fs::remove_all(entry.path());
    const pid_t writer = c.killedWriter ? fork() : 0;
    if (writer == 0) {
      store()->setIntegerForKey("maxScore", 41);
      store()->setBoolForKey("head_3", true);
      if (c.killedWriter) _exit(0);  // without closing the store
      UserDefault::resetInstance();
    }
    ASSERT_GE(writer, 0);
    if (c.killedWriter) {
      ASSERT_EQ(waitpid(writer, nullptr, 0), writer);
    }
    if (c.limits.unprivileged) handOverFolder();
    c.make(m_dir);
    std::vector<fs::path> before;
    for (const auto& entry : fs::directory_iterator(m_dir)) before.push_back(entry.path());

    runInChild(c.limits, [&] {
      captureLog();
      UserDefault* s = store();
      EXPECT_EQ(s->getFilePath(), "");
      EXPECT_EQ(s->getIntegerForKey("maxScore"), c.profileRead ? 41 : 0);
      EXPECT_EQ(s->getBoolForKey("head_3"), c.profileRead);
      // The run goes on in memory.
      s->setIntegerForKey("maxScore", 99);
      s->setBoolForKey("head_4", true);
      s->deleteValueForKey("head_3");
      EXPECT_EQ(s->getIntegerForKey("maxScore"), 99);
      EXPECT_TRUE(s->getBoolForKey("head_4"));
      EXPECT_FALSE(s->getBoolForKey("head_3"));
      EXPECT_FALSE(s->replaceAllEntries({{"playGameCount", false, 5}})) << "a profile in memory is not saved";
      EXPECT_EQ(s->getIntegerForKey("playGameCount"), 5);
      EXPECT_EQ(m_lines.size(), 1u) << "said once";
      EXPECT_EQ(cannotSaveLines(), 1);
      EXPECT_TRUE(logMentions(storeFile()));
    });
    std::vector<fs::path> after;
    for (const auto& entry : fs::directory_iterator(m_dir)) after.push_back(entry.path());
    if (c.leavesNothing) {
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      EXPECT_EQ(after, before);
    }
    EXPECT_TRUE(brokenFiles().empty());
    c.undo(m_dir);

    runInChild({c.limits.unprivileged, 0}, [&] {
      UserDefault* s = store();
      EXPECT_EQ(s->getFilePath(), storeFile());
      EXPECT_EQ(s->getIntegerForKey("maxScore"), 41);
      EXPECT_TRUE(s->getBoolForKey("head_3"));
      EXPECT_FALSE(s->getBoolForKey("head_4"));
      s->setIntegerForKey("maxScore", 42);
      EXPECT_EQ(reopen()->getIntegerForKey("maxScore"), 42) << "the store is saved again";
    });
    EXPECT_TRUE(brokenFiles().empty());
  }
}

// The disk fills up during a run: the write it refuses and every later one go on in memory, said
// once, and the file keeps every write made before.
TEST_F(UserDefaultTest, AWriteTheDiskRefusesMovesTheProfileToMemory) {
  store()->setIntegerForKey("maxScore", 41);
  runInChild({}, [&] {
    captureLog();
    UserDefault* s = store();
    s->setIntegerForKey("allScore", 100);
    fillTheDisk(fs::file_size(storeFile() + "-wal"));

    s->setIntegerForKey("allScore", 200);
    for (int i = 0; i < 20; ++i) s->setBoolForKey(("seen_" + std::to_string(i)).c_str(), true);
    s->deleteValueForKey("maxScore");
    EXPECT_EQ(s->getFilePath(), "");
    EXPECT_EQ(s->getIntegerForKey("allScore"), 200);
    EXPECT_TRUE(s->getBoolForKey("seen_19"));
    EXPECT_EQ(s->getIntegerForKey("maxScore"), 0);
    EXPECT_EQ(cannotSaveLines(), 1);
    EXPECT_EQ(m_lines.size(), 1u);
  });
  UserDefault* s = store();
  EXPECT_EQ(s->getIntegerForKey("maxScore"), 41);
  EXPECT_EQ(s->getIntegerForKey("allScore"), 100);
  EXPECT_FALSE(s->getBoolForKey("seen_0"));
  EXPECT_TRUE(brokenFiles().empty());
}

TEST_F(UserDefaultTest, ReplacingTheProfileSavesAllOfItOrNone) {
  store()->setIntegerForKey("stale", 3);
  EXPECT_TRUE(
      store()->replaceAllEntries({{"maxScore", false, 41}, {"head_3", true, 1}, {"maxScore", false, 43}}));
  const auto entries = reopen()->getAllEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "head_3");
  EXPECT_TRUE(entries[0].isBool);
  EXPECT_EQ(entries[1].key, "maxScore");
  EXPECT_EQ(entries[1].value, 43);  // the last of a key wins

  // A profile too big for the room left on the disk leaves the one before whole.
  std::vector<UserDefault::Entry> big;
  for (int i = 0; i < 5000; ++i) big.push_back({"key_" + std::to_string(i), false, i});
  runInChild({}, [&] {
    captureLog();
    UserDefault* s = store();
    EXPECT_EQ(s->getIntegerForKey("maxScore"), 43);  // the index beside the store is made
    fillTheDisk(65536);
    EXPECT_FALSE(s->replaceAllEntries(big));
    EXPECT_EQ(s->getIntegerForKey("key_4999"), 4999);  // the run goes on with it in memory
    EXPECT_EQ(cannotSaveLines(), 1);
  });
  const auto kept = store()->getAllEntries();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].value, 43);
}

}  // namespace
