// Without the SDK the host copies the texture package into the data folder as the platform would:
// an older copy is replaced whole, and a missing package, anything but a file in its place or a
// copy the data folder cannot take leaves the folder as it was.
#include "host/desktop/driver/PackageCopy.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

class PackageCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("zl-package-copy-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "assets" / "temp");
    fs::create_directories(m_dir / "data");
  }
  void TearDown() override { fs::remove_all(m_dir); }

  void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Everything in the data folder by name, with what each file holds.
  std::map<std::string, std::string> dataFolder() {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(m_dir / "data"))
      found[entry.path().filename().string()] = fs::is_symlink(entry.path()) ? "link" : read(entry.path());
    return found;
  }

  std::string copy() {
    return host::copyPackageWithoutSdk((m_dir / "assets").string(), (m_dir / "data").string());
  }

  // The copy, in a child process in which no file may grow past `fileBytes` (as in a data folder
  // that is nearly full; a write past it fails with EFBIG), and which an alarm ends should the
  // copy wait on its source: the reason it gives, or what became of it.
  std::string copyInChild(rlim_t fileBytes) {
    int fds[2];
    if (::pipe(fds) != 0) return "<no pipe>";
    const pid_t child = fork();
    if (child < 0) return "<no child>";
    if (child == 0) {
      ::close(fds[0]);
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{fileBytes, fileBytes};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
      ::alarm(60);  // only a copy that hangs comes near it
      const std::string reason = copy();
      _exit(::write(fds[1], reason.data(), reason.size()) == static_cast<ssize_t>(reason.size()) ? 0 : 3);
    }
    ::close(fds[1]);
    std::string reason;
    char buffer[512];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
      reason.append(buffer, static_cast<size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "<the copy did not end>";
    return reason;
  }

  fs::path m_dir;
};

TEST_F(PackageCopyTest, CopiesThePackageOverAnOlderCopyWithOrWithoutTrailingSlashes) {
  write(m_dir / "data" / "challenge", "an older, longer package from an earlier start");
  write(m_dir / "assets" / "temp" / "challenge", "PACK new");
  EXPECT_EQ(host::copyPackageWithoutSdk((m_dir / "assets").string(), (m_dir / "data").string()), "");
  EXPECT_EQ(read(m_dir / "data" / "challenge"), "PACK new");
  write(m_dir / "assets" / "temp" / "challenge", "PACK newer");
  EXPECT_EQ(host::copyPackageWithoutSdk((m_dir / "assets").string() + "/", (m_dir / "data").string() + "/"),
            "");
  EXPECT_EQ(read(m_dir / "data" / "challenge"), "PACK newer");
  EXPECT_EQ(dataFolder().size(), 1u) << "nothing is left beside the copy";
}

TEST_F(PackageCopyTest, OnlyAFileOfAtMostTheLimitIsCopied) {
  const fs::path package = m_dir / "assets" / "temp" / "challenge";
  const struct {
    const char* what;
    std::function<void()> make;
    const char* says;
  } cases[] = {
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", package); }, "is not a file"},
      {"a FIFO nothing writes to", [&] { ASSERT_EQ(::mkfifo(package.c_str(), 0644), 0); }, "is not a file"},
      {"a folder", [&] { fs::create_directory(package); }, "is not a file"},
      {"a file past the limit (sparse)",
       [&] {
         write(package, "PACK");
         fs::resize_file(package, static_cast<std::uintmax_t>(host::kPackageCopyLimit) + 1);
       },
       "is larger than 67108864 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(package);
    write(m_dir / "data" / "challenge", "PACK kept");
    c.make();
    const std::string reason = copyInChild(1 << 20);
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    EXPECT_NE(reason.find(package.string()), std::string::npos) << reason;
    EXPECT_EQ(dataFolder(), (std::map<std::string, std::string>{{"challenge", "PACK kept"}}));
  }
}

// A data folder that is nearly full takes only part of the package: the failure is reported and
// the whole copy there before stays.
TEST_F(PackageCopyTest, ACopyTheDataFolderCannotTakeKeepsTheOlderOne) {
  write(m_dir / "assets" / "temp" / "challenge", std::string(20000, 'P'));
  write(m_dir / "data" / "challenge", "PACK kept");
  const std::string reason = copyInChild(8192);
  EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
  EXPECT_NE(reason.find("is kept"), std::string::npos) << reason;
  EXPECT_EQ(dataFolder(), (std::map<std::string, std::string>{{"challenge", "PACK kept"}}));
}

// Links planted in the data folder are never followed: the copy goes to a file of its own and
// takes the place of the link to the package copy, not of what it points to.
TEST_F(PackageCopyTest, APlantedLinkIsNeverFollowed) {
  write(m_dir / "assets" / "temp" / "challenge", "PACK new");
  write(m_dir / "outside", "someone else's file");
  fs::create_symlink(m_dir / "outside", m_dir / "data" / "challenge.part");
  EXPECT_EQ(copy(), "");
  EXPECT_EQ(read(m_dir / "data" / "challenge"), "PACK new");
  fs::remove(m_dir / "data" / "challenge");
  fs::create_symlink(m_dir / "outside", m_dir / "data" / "challenge");
  EXPECT_EQ(copy(), "");
  EXPECT_FALSE(fs::is_symlink(m_dir / "data" / "challenge"));
  EXPECT_EQ(read(m_dir / "data" / "challenge"), "PACK new");
  EXPECT_EQ(read(m_dir / "outside"), "someone else's file");
}

TEST_F(PackageCopyTest, AMissingPackageIsReportedAndTheDataFolderKeepsWhatItHad) {
  write(m_dir / "data" / "challenge", "PACK kept");
  const std::string reason =
      host::copyPackageWithoutSdk((m_dir / "assets").string(), (m_dir / "data").string());
  EXPECT_NE(reason.find("temp/challenge"), std::string::npos) << reason;
  EXPECT_EQ(read(m_dir / "data" / "challenge"), "PACK kept");
}

TEST_F(PackageCopyTest, AnUnwritableDataFolderIsReported) {
  write(m_dir / "assets" / "temp" / "challenge", "PACK");
  const std::string reason =
      host::copyPackageWithoutSdk((m_dir / "assets").string(), (m_dir / "no such folder").string());
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(fs::exists(m_dir / "no such folder"));
}

}  // namespace
