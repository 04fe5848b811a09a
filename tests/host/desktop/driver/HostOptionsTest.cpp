/*
 * Gives argument lists to the host's option parser and checks the status together with either the
 * parsed options or the error text. Accepted lists are compared field by field; refused ones only
 * by a part of the message, so the wording around it may change. The remaining tests call the
 * helpers for calendar dates, the data folder and the asset folder directly, and the last of them
 * builds real folders under /tmp.
 */
#include "host/desktop/driver/HostOptions.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using host::ParsedOptions;
using Status = ParsedOptions::Status;

// The list starts at the first option, with no program name in front.
ParsedOptions parse(std::vector<std::string> args) {
  return host::parseHostOptions(args);
}

// Options that were not given stay recognisable: the optionals are empty, and a window width of 0
// means that no size was asked for.
TEST(HostOptions, NoArgumentsOpenTheWindowWithDefaults) {
  const ParsedOptions r = parse({});
  ASSERT_EQ(r.status, Status::Run);
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.frames.has_value());
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_EQ(r.options.video, host::VideoOutcome::Finish);
  EXPECT_EQ(r.options.windowWidth, 0);
}

TEST(HostOptions, EveryOptionIsTaken) {
  // Both spellings are mixed here, a value as the next argument and, for the seed, after an equals
  // sign. One option name may begin another, as --gdpr does --gdpr-region, and each must set its
  // own field. A script may go with --record, though not with --replay.
  const ParsedOptions r =
      parse({"--headless",   "--frames",      "120",        "--script", "s.txt",    "--seed=1700000000",
             "--date",       "20240229",      "--data-dir", "/tmp/d",   "--assets", "/a",
             "--screenshot", "o.png",         "--dump",     "d.json",   "--tall",   "--no-sdk",
             "--record",     "r.txt",         "--window",   "800x600",  "--video",  "abort",
             "--gdpr",       "--gdpr-region", "--renderer", "software"});
  // The fields below are worth reading only after a successful parse; on a failure the parser's
  // own reason is printed.
  ASSERT_EQ(r.status, Status::Run) << r.error;
  const host::HostOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.seed, 1700000000);
  EXPECT_EQ(o.date, 20240229);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "/a");
  EXPECT_EQ(o.screenshotPath, "o.png");
  EXPECT_EQ(o.dumpPath, "d.json");
  EXPECT_TRUE(o.tall);
  EXPECT_TRUE(o.noSdk);
  EXPECT_EQ(o.recordPath, "r.txt");
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
  EXPECT_EQ(o.video, host::VideoOutcome::Abort);
  EXPECT_TRUE(o.gdpr);
  EXPECT_TRUE(o.gdprRegion);
  EXPECT_EQ(o.renderer, host::RendererChoice::Software);
}

TEST(HostOptions, ASoakTakesItsRoundsAndGoesWithTheSessionsOptions) {
  // A soak accepts options about how the session runs, such as its seed and frame count. Options
  // that supply the input, like --script, are refused with it further down.
  const ParsedOptions r = parse({"--soak", "25", "--headless", "--seed", "7", "--no-sdk", "--frames", "900"});
  ASSERT_EQ(r.status, Status::Run) << r.error;
  EXPECT_EQ(r.options.soakRounds, 25);
  EXPECT_EQ(r.options.seed, 7);
  EXPECT_FALSE(parse({}).options.soakRounds.has_value());
}

// Repeating an option is no error, even when the two spellings are mixed: 5 is replaced by 7.
TEST(HostOptions, ALaterRepetitionWins) {
  const ParsedOptions r = parse({"--frames", "5", "--frames=7", "--video", "none"});
  ASSERT_EQ(r.status, Status::Run);
  EXPECT_EQ(r.options.frames, 7);
  EXPECT_EQ(r.options.video, host::VideoOutcome::None);
}

TEST(HostOptions, HelpWinsAndListsEveryOption) {
  EXPECT_EQ(parse({"--frames", "3", "--help"}).status, Status::Help);
  EXPECT_EQ(parse({"-h"}).status, Status::Help);
  const std::string text = host::helpText("zephyrline");
  for (const char* name :
       {"--headless",  "--frames",     "--script", "--seed", "--date",        "--data-dir",
        "--assets",    "--screenshot", "--dump",   "--tall", "--no-sdk",      "--record",
        "--replay",    "--window",     "--video",  "--gdpr", "--gdpr-region", "--show-skeleton",
        "--animation", "--frame",      "--soak",   "--help"}) {
    // The two blanks in front look for the name where the listing sets it off, not for a mention
    // after a single blank in running text.
    EXPECT_NE(text.find(std::string("  ") + name), std::string::npos) << name;
  }
}

TEST(HostOptions, ShowSkeletonTakesTheFileItsAtlasAnAnimationAndAFrame) {
  ParsedOptions r =
      parse({"--show-skeleton", "hero.json", "hero.atlas", "--animation=fly", "--frame", "12", "--headless"});
  ASSERT_EQ(r.status, Status::Run) << r.error;
  EXPECT_EQ(r.options.skeletonJson, "hero.json");
  EXPECT_EQ(r.options.skeletonAtlas, "hero.atlas");
  EXPECT_EQ(r.options.skeletonAnimation, "fly");
  EXPECT_EQ(r.options.previewFrame, 12);
  EXPECT_TRUE(r.options.headless);
  // With the equals sign only the skeleton file is attached to the option; the atlas is still the
  // next argument.
  r = parse({"--show-skeleton=hero.json", "hero.atlas"});
  ASSERT_EQ(r.status, Status::Run) << r.error;
  EXPECT_EQ(r.options.skeletonAtlas, "hero.atlas");
  EXPECT_TRUE(r.options.skeletonAnimation.empty());
  // Empty and not 0, so that leaving out --frame can be told from asking for frame 0.
  EXPECT_FALSE(r.options.previewFrame);
}

TEST(HostOptions, EachRendererIsChosenByItsName) {
  const std::pair<const char*, host::RendererChoice> cases[] = {
      {"auto", host::RendererChoice::Auto},
      {"opengl", host::RendererChoice::OpenGL},
      {"opengles2", host::RendererChoice::OpenGLES2},
      {"software", host::RendererChoice::Software},
  };
  EXPECT_EQ(parse({}).options.renderer, host::RendererChoice::Auto);
  for (const auto& [name, choice] : cases) {
    const ParsedOptions r = parse({"--renderer", name});
    ASSERT_EQ(r.status, Status::Run) << name << ": " << r.error;
    EXPECT_EQ(r.options.renderer, choice) << name;
    // Every name the parser takes here must also be in the help text, so a new renderer needs
    // both.
    EXPECT_NE(host::helpText("zephyrline").find(name), std::string::npos) << name << " is not in --help";
  }
}

struct Refused {
  std::vector<std::string> args;
  const char* mentions;  // what the message must name
};

TEST(HostOptions, BadOptionsAndValuesAreRefusedWithTheReason) {
  // Numbers must fill the whole word, so "1e3" and "12abc" fail although they start with digits,
  // and the long row of nines does not fit 64 bits. A date needs eight digits: "+2024011" has
  // eight characters but only seven digits. 20230229 has the right form but 2023 is no leap year,
  // and 20241301 names month 13. An argument that starts with dashes is not taken as the atlas, so
  // "--show-skeleton a.json --headless" still lacks one.
  const Refused cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--frames=1", "play"}, "unexpected argument 'play'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames 'ten'"},
      {{"--frames", "-1"}, "--frames '-1'"},
      {{"--frames", "1e3"}, "--frames"},
      {{"--frames", "999999999999999999999"}, "--frames"},
      {{"--seed", "-5"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--date", "20230229"}, "calendar date"},
      {{"--date", "20241301"}, "--date"},
      {{"--date", "2024011"}, "--date"},
      {{"--date", "+2024011"}, "--date"},
      {{"--window", "800"}, "WIDTHxHEIGHT"},
      {{"--window", "0x600"}, "--window"},
      {{"--window", "800x-1"}, "--window"},
      {{"--window", "20000x600"}, "--window"},
      {{"--video", "maybe"}, "finish, abort, never or none"},
      {{"--renderer", "vulkan"}, "--renderer"},
      {{"--renderer", "gles"}, "opengl, opengles2, software or auto"},
      {{"--tall=yes"}, "takes no value"},
      {{"--dump="}, "--dump"},
      {{"--script", "a", "--replay", "b"}, "cannot be used together"},
      {{"--show-skeleton", "a.json"}, "needs a skeleton file and its atlas"},
      {{"--show-skeleton", "a.json", "--headless"}, "needs a skeleton file and its atlas"},
      {{"--show-skeleton", "a.json", "a.atlas", "--frame", "-2"}, "--frame '-2'"},
      {{"--animation", "run"}, "go with --show-skeleton"},
      {{"--frame", "3"}, "go with --show-skeleton"},
      {{"--soak", "0"}, "--soak '0'"},
      {{"--soak", "many"}, "--soak 'many'"},
      {{"--soak", "5", "--bot"}, "--soak plays by itself"},
      {{"--soak", "5", "--script", "s.txt"}, "--soak plays by itself"},
      {{"--replay", "r.txt", "--soak", "5"}, "--soak plays by itself"},
  };
  for (const Refused& c : cases) {
    const ParsedOptions r = parse(c.args);
    EXPECT_EQ(r.status, Status::Error) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

// A date is packed as year, month and day, so 20240229 is 29 February 2024. 2000 is a leap year
// because 400 divides it; 1900 is not, being divisible by 100 but not by 400. April has 30 days,
// and month 0 and day 0 do not exist.
TEST(HostOptions, CalendarDates) {
  EXPECT_TRUE(host::isCalendarDate(20240229));
  EXPECT_TRUE(host::isCalendarDate(20000229));
  EXPECT_FALSE(host::isCalendarDate(19000229));
  EXPECT_FALSE(host::isCalendarDate(20240431));
  EXPECT_TRUE(host::isCalendarDate(20241231));
  EXPECT_FALSE(host::isCalendarDate(20240000));
}

// The first argument is used only if it is an absolute path; otherwise the folder lies below the
// home folder, and without a home below /tmp. The result ends in one slash whether or not the
// input did.
TEST(HostOptions, DefaultDataDirFollowsXdgThenHome) {
  EXPECT_EQ(host::defaultDataDir("/x/data", "/home/p"), "/x/data/zephyrline/");
  EXPECT_EQ(host::defaultDataDir("/x/data/", "/home/p"), "/x/data/zephyrline/");
  EXPECT_EQ(host::defaultDataDir("relative", "/home/p"), "/home/p/.local/share/zephyrline/");
  EXPECT_EQ(host::defaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/zephyrline/");
  EXPECT_EQ(host::defaultDataDir("", nullptr), "/tmp/zephyrline/");
}

TEST(HostOptions, AssetDirNextToTheProgramThenTheBuildTreeThenInstalled) {
  // A writable array, because mkdtemp replaces the six X characters in place.
  char pattern[] = "/tmp/zl-assetdir-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  // Two levels below build, so that "../../assets" seen from the program's folder is build/assets.
  const std::string program = root + "/build/host/desktop";
  ASSERT_EQ(std::system(("mkdir -p " + program).c_str()), 0);
  EXPECT_EQ(host::findAssetDir(program), "");
  ASSERT_EQ(mkdir((root + "/build/assets").c_str(), 0755), 0);
  // The path comes back as it was put together, with the ".." steps left in and a slash at the
  // end.
  EXPECT_EQ(host::findAssetDir(program), program + "/../../assets/");
  ASSERT_EQ(mkdir((program + "/assets").c_str(), 0755), 0);
  // Both folders exist now and the one next to the program wins. The slash added to the argument
  // must not show up twice in the result.
  EXPECT_EQ(host::findAssetDir(program + "/"), program + "/assets/");
  ASSERT_EQ(std::system(("rm -rf " + root).c_str()), 0);
}

}  // namespace
