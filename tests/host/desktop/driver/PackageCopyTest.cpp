// Without the SDK the host copies the texture package into the data folder as the platform would:
// an older copy is replaced whole, and a missing package leaves the folder as it was.
#include "host/desktop/driver/PackageCopy.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
  EXPECT_FALSE(fs::exists(m_dir / "data" / "challenge.part"));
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
