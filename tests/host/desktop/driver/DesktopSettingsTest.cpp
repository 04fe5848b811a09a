// The desktop's own settings, kept beside the profile from one start to the next.
#include "host/desktop/driver/DesktopSettings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class DesktopSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("zl-desktop-settings-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  // The settings functions are given the folder with its closing slash.
  std::string folder() const { return m_dir.string() + "/"; }

  fs::path m_dir;
};

TEST_F(DesktopSettingsTest, WrittenSettingsReadBackAndReplaceTheFileWhole) {
  EXPECT_FALSE(host::readDesktopSettings(folder()).fullscreen);  // no file: the defaults
  // Going back and forth shows that each write replaces the one before, in both directions.
  for (const bool fullscreen : {true, false, true}) {
    ASSERT_TRUE(host::writeDesktopSettings(folder(), host::DesktopSettings{fullscreen}));
    EXPECT_EQ(host::readDesktopSettings(folder()).fullscreen, fullscreen);
  }
  // No partly written file may stay beside the finished one.
  EXPECT_FALSE(fs::exists(m_dir / "desktop.json.part"));
}

TEST_F(DesktopSettingsTest, AFileThatIsNoSettingsGivesTheDefaults) {
  // Each pass truncates and rewrites the file. The last two texts are valid JSON with the right
  // key, but a string or a number is not taken for true.
  for (const char* text : {"", "not json", "[true]", R"({"fullscreen": "yes"})", R"({"fullscreen": 1})"}) {
    std::ofstream(m_dir / "desktop.json") << text;
    EXPECT_FALSE(host::readDesktopSettings(folder()).fullscreen) << text;
  }
  // An unknown key must not spoil the ones that are known, so a file with extra settings still
  // gives its fullscreen value.
  std::ofstream(m_dir / "desktop.json") << R"({"fullscreen": true, "later": "a setting of a later version"})";
  EXPECT_TRUE(host::readDesktopSettings(folder()).fullscreen);
}

TEST_F(DesktopSettingsTest, AFolderThatCannotBeWrittenIsReported) {
  // The folder does not exist, and the writer reports failure to its caller through the return
  // value.
  EXPECT_FALSE(host::writeDesktopSettings((m_dir / "missing").string() + "/", host::DesktopSettings{true}));
}

}  // namespace
