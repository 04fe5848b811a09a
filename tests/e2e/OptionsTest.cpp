// What the program says and how it exits before any session runs.
#include "tests/e2e/Program.hpp"

namespace {

using e2e::ProgramTest;

using ZephyrlineOptions = ProgramTest;

TEST_F(ZephyrlineOptions, HelpListsTheOptionsAndExitsZero) {
  const e2e::ProgramRun r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* name :
       {"--headless", "--frames N", "--script FILE", "--seed N", "--date YYYYMMDD", "--data-dir DIR",
        "--assets DIR", "--screenshot FILE", "--dump FILE", "--tall", "--no-sdk", "--record FILE",
        "--replay FILE", "--window WxH", "--video", "--gdpr", "--gdpr-region"}) {
    EXPECT_NE(r.out.find(name), std::string::npos) << name;
  }
}

TEST_F(ZephyrlineOptions, UnknownOptionsAndBadValuesExitTwoWithTheReason) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--headless", "--frames", "many"}, "--frames 'many'"},
      {{"--date", "20230229"}, "--date '20230229'"},
      {{"--window", "big"}, "--window 'big'"},
      {{"--headless", "--seed"}, "--seed needs a value"},
      {{"--headless", "--assets", "/nonexistent/assets"}, "--assets '/nonexistent/assets': not a folder"},
      {{"--headless", "--script", "missing.txt"}, "cannot read the script missing.txt"},
      {{"--headless", "--replay", "missing.rec"}, "cannot read the recording missing.rec"},
      {{"--headless", "--record", "/nonexistent/r.rec"}, "cannot write the recording /nonexistent/r.rec"},
  };
  for (const auto& c : cases) {
    const e2e::ProgramRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(ZephyrlineOptions, WithoutADisplayTheWindowIsRefusedWithAHintAtHeadless) {
  // X11 named explicitly, and no display for it: SDL must not settle for an invisible window.
  const e2e::ProgramRun r =
      run({}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(ZephyrlineOptions, TheDataFolderDefaultsToXdgDataHome) {
  const e2e::ProgramRun r =
      run({"--headless", "--no-sdk", "--frames", "1", "--dump", "d.json"}, {{"XDG_DATA_HOME", file("xdg")}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("xdg/zephyrline/UserDefault.sqlite").substr(0, 15), "SQLite format 3");
}

}  // namespace
