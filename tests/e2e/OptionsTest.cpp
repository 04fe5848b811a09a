// What the program says and how it exits before any session runs.
#include <unistd.h>

#include "tests/e2e/Program.hpp"

namespace {

using e2e::ProgramTest;

using ZephyrlineOptions = ProgramTest;

// The names are searched for one by one in standard output, so their order and the text around
// them may change, but help printed to standard error would fail.
TEST_F(ZephyrlineOptions, HelpListsTheOptionsAndExitsZero) {
  const e2e::ProgramRun r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  // The value word keeps neighbours apart: "--frame N" is not part of "--frames N", so neither
  // entry can stand in for the other.
  for (const char* name : {"--headless",
                           "--frames N",
                           "--script FILE",
                           "--seed N",
                           "--date YYYYMMDD",
                           "--data-dir DIR",
                           "--assets DIR",
                           "--screenshot FILE",
                           "--dump FILE",
                           "--tall",
                           "--no-sdk",
                           "--record FILE",
                           "--replay FILE",
                           "--window WxH",
                           "--video",
                           "--gdpr",
                           "--gdpr-region",
                           "--profile FILE",
                           "--show-layout FILE",
                           "--frame N",
                           "tap X Y | tap PATH",
                           "Panel_5/Button_5",
                           "profile set KEY VALUE",
                           "profile delete KEY"}) {
    EXPECT_NE(r.out.find(name), std::string::npos) << name;
  }
}

TEST_F(ZephyrlineOptions, UnknownOptionsAndBadValuesExitTwoWithTheReason) {
  // Each case pairs a command line with a piece of the message it must cause on standard error.
  // 20230229 has eight digits, but 2023 is no leap year, so the date must be checked against the
  // calendar and not just for its shape. The missing files are looked for in the scratch folder,
  // where this test writes nothing, and "." is that folder itself.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--headless", "--frames", "many"}, "--frames 'many'"},
      {{"--date", "20230229"}, "--date '20230229'"},
      {{"--window", "big"}, "--window 'big'"},
      {{"--headless", "--seed"}, "--seed needs a value"},
      {{"--headless", "--script", "missing.txt"}, "cannot read the script missing.txt"},
      {{"--headless", "--script", "."}, "cannot read the script .: a folder"},
      {{"--headless", "--replay", "missing.rec"}, "cannot read the recording missing.rec"},
      {{"--headless", "--replay", "."}, "cannot read the recording .: a folder"},
      // What is echoed of a bad word is printable and at most a line's worth.
      {{"--frames", "1\x1b[2J" + std::string(5000, '9')}, "--frames '1\\x1B[2J9999"},
      {{"--headless", "--frame", "3"},
       "options --animation and --frame go with --show-skeleton (and --frame with --show-layout)"},
      {{"--headless", "--show-layout", "l.csb", "--show-skeleton", "a.json", "a.atlas"},
       "options --show-skeleton and --show-layout cannot be used together"},
      {{"--headless", "--show-layout", "l.csb", "--frame", "-1"}, "--frame '-1': wants a whole frame number"},
      {{"--headless", "--profile"}, "--profile needs a value"},
  };
  for (const auto& c : cases) {
    const e2e::ProgramRun r = run(c.args);
    // Exit 2 marks a command line refused as given. A program killed by a signal gives -1 and one
    // that could not be started 127, so neither passes for a refusal.
    EXPECT_EQ(r.status, 2) << c.args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(ZephyrlineOptions, FoldersAndFilesThatCannotBeUsedExitOneWithTheReason) {
  // A well-formed command line that cannot be carried out: exit 1, whichever folder it is.
  write("plain-file", "not a folder");
  // The two links point at each other, so resolving either one, or a path below it such as
  // loop-a/data, fails with ELOOP however the folder is created.
  ASSERT_EQ(::symlink(file("loop-b").c_str(), file("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink(file("loop-a").c_str(), file("loop-b").c_str()), 0);
  // A single name of 300 characters is over the 255 that common Linux file systems allow, so
  // creating it fails even though its parent folder is writable.
  const std::string longName = file(std::string(300, 'n'));
  const struct {
    std::vector<std::string> args;
    std::map<std::string, std::optional<std::string>> env;
    std::string says;
  } cases[] = {
      {{"--assets", "/nonexistent/assets"}, {}, "--assets '/nonexistent/assets': not a folder"},
      {{"--assets", file("plain-file")}, {}, "not a folder"},
      {{"--data-dir", file("plain-file")}, {}, "cannot create the data folder"},
      {{"--data-dir", file("loop-a/data")}, {}, "cannot create the data folder"},
      {{"--data-dir", longName}, {}, "cannot create the data folder"},
      {{}, {{"XDG_DATA_HOME", file("loop-a")}}, "cannot create the data folder"},
      {{"--record", "/nonexistent/r.rec"}, {}, "cannot write the recording /nonexistent/r.rec"},
      {{"--record", "/dev/full"}, {}, "cannot write the recording /dev/full"},
      {{"--screenshot", "/dev/full"}, {}, "cannot write the screenshot /dev/full"},
      {{"--dump", "/dev/full"}, {}, "cannot write the dump /dev/full"},
  };
  for (const auto& c : cases) {
    // One frame without a window lets a run end by itself, and is enough to reach the files
    // written at the end, such as the screenshot and the dump.
    std::vector<std::string> args = {"--headless", "--no-sdk", "--frames", "1"};
    // The default goes in before the case's own arguments, so a case with --data-dir gives the
    // option twice and expects the later one to count. The XDG_DATA_HOME case must go without it,
    // because the variable only matters when no folder is named.
    if (c.env.empty()) args.insert(args.end(), {"--data-dir", file("data")});  // the case may name another
    args.insert(args.end(), c.args.begin(), c.args.end());
    const e2e::ProgramRun r = run(args, c.env);
    // The case that works through the environment has no arguments, and back() on an empty vector
    // is undefined, so it is labelled by its variable instead.
    EXPECT_EQ(r.status, 1) << (c.args.empty() ? "XDG_DATA_HOME" : c.args.back()) << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(ZephyrlineOptions, WithoutADisplayTheWindowIsRefusedWithAHintAtHeadless) {
  // X11 named explicitly, and no display for it: SDL must not settle for an invisible window.
  const e2e::ProgramRun r =
      run({}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}});
  // Status 1 and not 2: the empty command line is valid, and it is carrying it out that fails.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(ZephyrlineOptions, TheDataFolderDefaultsToXdgDataHome) {
  const e2e::ProgramRun r =
      run({"--headless", "--no-sdk", "--frames", "1", "--dump", "d.json"}, {{"XDG_DATA_HOME", file("xdg")}});
  ASSERT_EQ(r.status, 0) << r.err;
  // An SQLite database starts with these 15 characters and a NUL, which is left out of the
  // comparison. If the file was not created, read gives an empty string and the check fails
  // without an exception.
  EXPECT_EQ(read("xdg/zephyrline/UserDefault.sqlite").substr(0, 15), "SQLite format 3");
}

}  // namespace
