#include "engine/storage/UserDefault.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

}  // namespace
