// Which data folder a session uses: the named one, a fresh one for runs that replace the profile
// or replay a recording, else the player's own.
#include "host/desktop/driver/DataFolder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/desktop/driver/HostOptions.hpp"

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folders.
    // Remains of an earlier run under the same name are cleared first.
    m_dir = fs::temp_directory_path() / ("zl-data-folder-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "tmp");
  }
  void TearDown() override { fs::remove_all(m_dir); }

  fs::path m_dir;
};

// The named folder beats everything, and --replay is given as the reason when --profile is present
// too. Without any of the three, the folder lies under the first base path, "/xdg", and not under
// the home folder.
TEST_F(DataFolderTest, TheNamedFolderWinsAndOnlyProfileAndReplayRunsGetAFreshOne) {
  const std::string tmp = (m_dir / "tmp").string();
  const struct {
    const char* dataDir;
    const char* profile;
    const char* replay;
    bool temporary;
    const char* because;
  } cases[] = {
      {"", "", "", false, ""},
      {"", "p.json", "", true, "--profile"},
      {"", "", "r.rec", true, "--replay"},
      {"", "p.json", "r.rec", true, "--replay"},
      {"/named/folder", "p.json", "r.rec", false, ""},
      {"/named/folder/", "", "", false, ""},
  };
  for (const auto& c : cases) {
    host::HostOptions options;
    options.dataDir = c.dataDir;
    options.profilePath = c.profile;
    options.replayPath = c.replay;
    const host::DataFolder folder = host::chooseDataFolder(options, "/xdg", "/home/p", tmp.c_str());
    SCOPED_TRACE(std::string(c.dataDir) + " " + c.profile + " " + c.replay);
    EXPECT_EQ(folder.error, "");
    EXPECT_EQ(folder.temporary, c.temporary);
    EXPECT_EQ(folder.because, c.because);
    if (c.temporary) {
      // rfind with position 0 matches at the start alone, so this tests for a prefix; the rest of
      // the name is left open.
      EXPECT_EQ(folder.path.rfind(tmp + "/zephyrline-data-", 0), 0u) << folder.path;
      EXPECT_TRUE(fs::is_directory(folder.path));
      // The names are appended directly, which works because the chosen path ends in a slash. A
      // file and a subfolder are put in so that removal has to cope with a folder in use.
      std::ofstream(folder.path + "UserDefault.sqlite") << "a profile";
      fs::create_directories(folder.path + "screenshots");
      EXPECT_TRUE(host::removeDataFolder(folder.path));
      EXPECT_FALSE(fs::exists(folder.path));
    } else {
      // Both spellings of the named folder come out with one slash at the end.
      EXPECT_EQ(folder.path, c.dataDir[0] != '\0' ? std::string("/named/folder/") : "/xdg/zephyrline/");
    }
  }
}

TEST_F(DataFolderTest, NoFreshFolderIsAnErrorThatNamesTheWayOut) {
  host::HostOptions options;
  options.replayPath = "r.rec";
  const host::DataFolder folder =
      host::chooseDataFolder(options, nullptr, "/home/p", (m_dir / "no-such-folder").string().c_str());
  EXPECT_EQ(folder.path, "");
  EXPECT_NE(folder.error.find("cannot make a fresh data folder in " + (m_dir / "no-such-folder/").string() +
                              " for --replay"),
            std::string::npos)
      << folder.error;
  EXPECT_NE(folder.error.find("--data-dir"), std::string::npos) << folder.error;
}

}  // namespace
