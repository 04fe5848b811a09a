/*
 * Checks how file names become full paths through an ordered list of search folders, and how files
 * are read, written and limited in size. Each test works on its own temporary tree, but the
 * FileUtils object is a single shared instance. The fixture therefore saves the root, search paths
 * and writable path, points the object at the tree, and restores everything afterwards. Lookups
 * and reads share the same name resolution, so most read tests pass bare names.
 */
#include "engine/platform/FileUtils.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

// A small asset tree in a fresh temporary folder:
//   root/a.txt  root/effect/a.txt  root/effect/b.txt  root/temp/challenge  root/empty.bin
//   other/c.txt (outside the root)
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zl-fileutils-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    m_root = m_dir + "/root/";
    write("root/a.txt", "root a");
    write("root/effect/a.txt", "effect a");
    write("root/effect/b.txt", "effect b");
    // The length is given because the content holds a zero byte; without it the string would end
    // after "pk".
    write("root/temp/challenge", std::string("pk\0\x01\xff", 5));
    write("root/empty.bin", "");
    write("other/c.txt", "other c");

    // Saved before the first change below, since these settings outlive the test.
    m_savedRoot = files()->getDefaultResourceRootPath();
    m_savedPaths = files()->getSearchPaths();
    m_savedWritable = files()->getWritablePath();
    // Given without the trailing slash, which the object has to add itself.
    files()->setDefaultResourceRootPath(m_dir + "/root");
    // The empty entry stands for the root folder itself.
    files()->setSearchPaths({""});
  }

  void TearDown() override {
    // The root goes back before the list, because changing the root also rewrites the relative
    // entries of the list.
    files()->setDefaultResourceRootPath(m_savedRoot);
    files()->setSearchPaths(m_savedPaths);
    files()->setWritablePath(m_savedWritable);
    // Sinks set by tests hold references to local vectors that are gone by now, so no further log
    // line may reach them.
    engine::setLogSink({});
    fs::remove_all(m_dir);
  }

  void write(const std::string& relative, const std::string& content) {
    const fs::path path = fs::path(m_dir) / relative;
    // An output stream creates no folders, so the parents must exist first.
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the content can be read back
    // at once.
    std::ofstream(path, std::ios::binary) << content;
  }

  static FileUtils* files() { return FileUtils::getInstance(); }

  // m_root ends with a slash and m_dir does not; the expected paths below depend on it.
  std::string m_dir, m_root;
  std::string m_savedRoot, m_savedWritable;
  std::vector<std::string> m_savedPaths;
};

TEST_F(FileUtilsTest, RootGetsATrailingSlashAndIsTheFirstSearchPath) {
  EXPECT_EQ(files()->getDefaultResourceRootPath(), m_root);
  EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{m_root}));
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), m_root + "a.txt");
  EXPECT_EQ(files()->fullPathForFilename("temp/challenge"), m_root + "temp/challenge");
}

TEST_F(FileUtilsTest, SearchPathsAreAppendedAtTheEndAndTriedInOrder) {
  files()->addSearchPath("effect");
  files()->addSearchPath("temp/");
  // Stored paths are in full form with a slash, so "effect" and "effect/" count as the same entry.
  files()->addSearchPath("effect");  // already there
  EXPECT_EQ(files()->getSearchPaths(),
            (std::vector<std::string>{m_root, m_root + "effect/", m_root + "temp/"}));
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), m_root + "a.txt");  // the root comes first
  EXPECT_EQ(files()->fullPathForFilename("b.txt"), m_root + "effect/b.txt");
  EXPECT_EQ(files()->fullPathForFilename("challenge"), m_root + "temp/challenge");

  // If the request for the front were followed here, a.txt would be found in effect/ and not in
  // the root.
  files()->addSearchPath("effect/", true);  // already there: stays where it was
  EXPECT_EQ(files()->getSearchPaths().size(), 3u);
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), m_root + "a.txt");
}

TEST_F(FileUtilsTest, FrontPathWinsAndAbsolutePathsAreTakenAsTheyAre) {
  files()->addSearchPath("effect", true);
  files()->addSearchPath(m_dir + "/other");
  EXPECT_EQ(files()->getSearchPaths(),
            (std::vector<std::string>{m_root + "effect/", m_root, m_dir + "/other/"}));
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), m_root + "effect/a.txt");
  EXPECT_EQ(files()->fullPathForFilename("c.txt"), m_dir + "/other/c.txt");
}

TEST_F(FileUtilsTest, ChangingTheRootMovesTheRelativeSearchPaths) {
  files()->addSearchPath("effect");
  files()->addSearchPath(m_dir + "/other");
  // "effect" is resolved again under the new root, though no such folder exists there. The
  // absolute path now equals the root, so the duplicate goes and three entries become two.
  files()->setDefaultResourceRootPath(m_dir + "/other/");
  EXPECT_EQ(files()->getSearchPaths(),
            (std::vector<std::string>{m_dir + "/other/", m_dir + "/other/effect/"}));
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), "");
  EXPECT_EQ(files()->fullPathForFilename("c.txt"), m_dir + "/other/c.txt");
}

TEST_F(FileUtilsTest, SetSearchPathsReplacesTheListRootIncluded) {
  // The root is searched only while it is in the list: temp/challenge exists under it but is now
  // looked for inside effect/ alone.
  files()->setSearchPaths({"effect"});
  EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{m_root + "effect/"}));
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), m_root + "effect/a.txt");
  EXPECT_EQ(files()->fullPathForFilename("temp/challenge"), "");
}

TEST_F(FileUtilsTest, NamesWithoutAFileGiveAnEmptyPath) {
  // A second folder makes sure that a miss in one does not end or spoil the search.
  files()->addSearchPath(m_dir + "/other");
  struct Case {
    std::string name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", ""},                                          // no name
      {"missing.txt", ""},                               // nowhere
      {"effect", ""},                                    // a folder, not a file
      {"temp/", ""},                                     // a folder again
      {m_dir + "/other/c.txt", m_dir + "/other/c.txt"},  // absolute and present
      {m_dir + "/other/none.txt", ""},                   // absolute and missing
      {m_dir + "/root", ""},                             // absolute folder
      {"empty.bin", m_root + "empty.bin"},               // an empty file still exists
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files()->fullPathForFilename(c.name), c.expected) << c.name;
    // The existence check must agree with the lookup: true exactly when a path was found.
    EXPECT_EQ(files()->isFileExist(c.name), !c.expected.empty()) << c.name;
  }
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
  const std::vector<unsigned char> data = files()->getDataFromFile("temp/challenge");
  EXPECT_EQ(data, (std::vector<unsigned char>{'p', 'k', 0, 1, 0xff}));
  EXPECT_EQ(files()->getStringFromFile("a.txt"), "root a");
  // An empty file and a missing one both give empty data; the return value alone cannot tell them
  // apart.
  EXPECT_TRUE(files()->getDataFromFile("empty.bin").empty());

  // Larger than one read buffer.
  std::string big(200000, 'x');
  // A different last byte would reveal a tail that was lost or replaced by an earlier block.
  big[199999] = 'y';
  write("root/big.txt", big);
  EXPECT_EQ(files()->getStringFromFile("big.txt"), big);
}

TEST_F(FileUtilsTest, ReadingAMissingFileGivesNothingAndALogLineNamingIt) {
  std::vector<std::string> lines;
  engine::setLogSink(
      [&lines](engine::LogPriority, const std::string&, const std::string& text) { lines.push_back(text); });
  EXPECT_TRUE(files()->getDataFromFile("nowhere.png").empty());
  EXPECT_EQ(files()->getStringFromFile("nowhere.png"), "");
  // One line for each of the two reads.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("nowhere.png"), std::string::npos);
}

TEST_F(FileUtilsTest, WritablePathEndsWithASeparator) {
  // This value was read before any test code set a path, so the slash must be there without a call
  // to the setter.
  EXPECT_EQ(m_savedWritable.back(), '/');
  files()->setWritablePath(m_dir + "/data");
  EXPECT_EQ(files()->getWritablePath(), m_dir + "/data/");
  files()->setWritablePath(m_dir + "/data2/");
  EXPECT_EQ(files()->getWritablePath(), m_dir + "/data2/");
}

TEST_F(FileUtilsTest, CreatesFoldersAndWritesFiles) {
  // Several levels are missing at once, and all must be created in one call.
  const std::string folder = m_dir + "/data/a/b/";
  ASSERT_TRUE(files()->createDirectories(folder));
  // A folder that exists already counts as success, so callers need not check first.
  EXPECT_TRUE(files()->createDirectories(folder));  // already there
  const std::vector<unsigned char> bytes = {0, 1, 2, 250};
  ASSERT_TRUE(files()->writeDataToFile(bytes, folder + "challenge"));
  EXPECT_EQ(files()->getDataFromFile(folder + "challenge"), bytes);

  engine::setLogToStderr(false);
  EXPECT_FALSE(files()->createDirectories(m_root + "a.txt/sub"));  // a file is in the way
  // Writing does not create missing folders; createDirectories has to come first.
  EXPECT_FALSE(files()->writeDataToFile(bytes, m_dir + "/no/such/folder/file"));
  engine::setLogToStderr(true);
}

// A bounded read gives the whole file up to the limit, and refuses a larger one from its size:
// a huge (sparse) file costs neither time nor memory.
TEST_F(FileUtilsTest, BoundedReadsRefuseFilesOverTheLimitBeforeReadingThem) {
  write("root/big.bin", "");
  fs::resize_file(fs::path(m_dir) / "root/big.bin", std::uintmax_t{1} << 40);  // a terabyte of holes
  struct Case {
    const char* file;
    std::size_t limit;
    FileUtils::ReadStatus status;
    std::string text;
  };
  // The limit is inclusive. "root a" has 6 bytes, so a limit of 6 reads it and 5 refuses it; an
  // empty file passes even a limit of 0.
  const Case cases[] = {
      {"a.txt", 100, FileUtils::ReadStatus::READ, "root a"},
      {"a.txt", 6, FileUtils::ReadStatus::READ, "root a"},
      {"a.txt", 5, FileUtils::ReadStatus::TOO_LARGE, ""},
      {"empty.bin", 0, FileUtils::ReadStatus::READ, ""},
      {"big.bin", 8u << 20, FileUtils::ReadStatus::TOO_LARGE, ""},
      {"no-such.txt", 100, FileUtils::ReadStatus::MISSING, ""},
  };
  engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at most " + std::to_string(c.limit));
    // The outputs start with old content because a refused or missing file must leave them empty,
    // not untouched.
    std::string text = "left over";
    EXPECT_EQ(files()->getStringFromFile(c.file, c.limit, text), c.status);
    EXPECT_EQ(text, c.text);
    std::vector<unsigned char> data = {1, 2, 3};
    EXPECT_EQ(files()->getDataFromFile(c.file, c.limit, data), c.status);
    EXPECT_EQ(std::string(data.begin(), data.end()), c.text);
    // The size alone, for files a library opens by its path.
    EXPECT_EQ(files()->checkFileSize(c.file, c.limit), c.status);
  }
}

// The reads without a limit of their own take at most MAX_FILE_SIZE: a larger file (here a
// sparse one of a terabyte) gives nothing and one log line naming it, and costs no memory.
TEST_F(FileUtilsTest, ReadsWithoutALimitOfTheirOwnStopAtTheEnginesLimit) {
  write("root/huge.png", "");
  fs::resize_file(fs::path(m_dir) / "root/huge.png", std::uintmax_t{1} << 40);
  write("root/just.bin", "");
  // One byte over is the smallest size to be refused, so this file tests the edge itself.
  fs::resize_file(fs::path(m_dir) / "root/just.bin", FileUtils::MAX_FILE_SIZE + 1);
  std::vector<std::string> lines;
  engine::setLogSink(
      [&lines](engine::LogPriority, const std::string&, const std::string& text) { lines.push_back(text); });
  for (const char* name : {"huge.png", "just.bin"}) {
    SCOPED_TRACE(name);
    lines.clear();
    EXPECT_TRUE(files()->getDataFromFile(name).empty());
    EXPECT_TRUE(files()->getStringFromFile(name).empty());
    // One line from the data read and one from the string read; the list is cleared for each file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("more than 256 MiB"), std::string::npos) << lines[0];
  }
}

TEST_F(FileUtilsTest, FoldersThatCannotBeLookedAtAreRefusedWithALogLine) {
  // Paths the system refuses to look at for a reason other than "no such file".
  fs::create_directory_symlink(m_dir + "/loop-b", m_dir + "/loop-a");
  // Each link points to the other, so following either never reaches a folder and the system gives
  // up with an error.
  fs::create_directory_symlink(m_dir + "/loop-a", m_dir + "/loop-b");
  // Each part has 200 characters, below the usual limit of 255 for one name, so only the total
  // length is at fault.
  std::string deep = m_dir;
  while (deep.size() <= 4200) deep += "/" + std::string(200, 'd');
  struct Case {
    const char* what;
    std::string path;
  };
  std::vector<Case> cases = {
      {"a symlink loop", m_dir + "/loop-a/data"},
      {"a name of 300 bytes", m_dir + "/" + std::string(300, 'n') + "/data"},
      {"a path over 4096 bytes", deep},
  };
  if (::geteuid() != 0) {  // permissions do not stop the superuser
    fs::create_directories(m_dir + "/locked/inner");
    // Without any permission on the outer folder, the system cannot even tell whether something
    // exists inside it.
    fs::permissions(m_dir + "/locked", fs::perms::none);
    cases.push_back({"a folder inside an unreadable folder", m_dir + "/locked/inner/data"});
  }
  std::vector<std::string> lines;
  engine::setLogSink(
      [&lines](engine::LogPriority, const std::string&, const std::string& text) { lines.push_back(text); });
  engine::setLogToStderr(false);
  for (const Case& c : cases) {
    lines.clear();
    EXPECT_FALSE(files()->createDirectories(c.path)) << c.what;
    // Exactly one line is expected for each failure, however many levels the path has.
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find("cannot create the folder"), std::string::npos) << lines[0];
  }
  engine::setLogToStderr(true);
  std::error_code ignored;
  // Access must return before TearDown, which could not delete the contents otherwise. The form
  // with an error code does not throw when the folder was never made, as when running as the
  // superuser.
  fs::permissions(m_dir + "/locked", fs::perms::owner_all, ignored);
}

TEST_F(FileUtilsTest, AFullPathFoundUnderARelativeRootReadsBackAsTheSameFile) {
  // The lookup's answer is handed back to reads and lookups by the loaders; it must not be
  // taken as a name under the root a second time.
  const fs::path saved = fs::current_path();
  // The relative root below is resolved against the working folder, so this has to come first.
  fs::current_path(m_dir);
  files()->setDefaultResourceRootPath("root");
  const std::string full = files()->fullPathForFilename("effect/b.txt");
  EXPECT_EQ(full, m_dir + "/root/effect/b.txt");
  // Prefixing the root again would give a path that does not exist, and the lookup would return an
  // empty string.
  EXPECT_EQ(files()->fullPathForFilename(full), full);
  EXPECT_EQ(files()->getStringFromFile(full), "effect b");
  EXPECT_EQ(files()->getStringFromFile("effect/b.txt"), "effect b");
  // Restored before TearDown deletes the folder that the process is standing in.
  fs::current_path(saved);
}

}  // namespace
