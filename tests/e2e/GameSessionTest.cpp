// The game as the program starts it with no option but those of a headless run: the logo, then
// the main scene one second later; the day count over several starts on chosen dates; the main
// scene's layers by the tutorial flag; the background; the backdrop in the window's picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.hpp"
#include "engine/storage/UserDefault.hpp"
#include "tests/e2e/Program.hpp"

namespace {

using ZephyrlineGame = e2e::ProgramTest;

// The types of a dumped node's children, in drawing order.
std::vector<std::string> childTypes(const nlohmann::json& node) {
  std::vector<std::string> types;
  for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
    types.push_back(child["type"].get<std::string>());
  return types;
}

// The first child of that type, or null.
const nlohmann::json* childOfType(const nlohmann::json& node, const std::string& type) {
  const auto children = node.find("children");
  if (children == node.end()) return nullptr;
  for (const nlohmann::json& child : *children) {
    if (child["type"] == type) return &child;
  }
  return nullptr;
}

// Writes profile values into the data folder, as an earlier run would have left them.
void presetProfile(const std::string& dataDir, const std::vector<std::pair<const char*, bool>>& flags) {
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(dataDir));
  engine::UserDefault::resetInstance();
  for (const auto& [key, value] : flags) engine::UserDefault::getInstance()->setBoolForKey(key, value);
  engine::UserDefault::resetInstance();
}

TEST_F(ZephyrlineGame, TheLogoComesFirstAndTheMainSceneOneSecondLater) {
  write("s.txt", "wait 59\ndump logo.json\nwait 1\ndump main.json\nwait 30\n");
  const e2e::ProgramRun r = runHeadless({"--script", "s.txt", "--dump", "end.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json logo = readJson("logo.json"), main = readJson("main.json"), end = readJson("end.json");
  EXPECT_EQ(childTypes(logo["scene"]), std::vector<std::string>{"LogoScene"});
  EXPECT_EQ(logo["gameState"], 0);  // Home
  EXPECT_EQ(logo["score"], 0);
  EXPECT_TRUE(logo["profile"].empty()) << logo["profile"];  // the logo touches no key
  // The 60th frame's timer brings the main scene, which then fades in.
  EXPECT_EQ(childTypes(main["scene"]), std::vector<std::string>{"MainScene"});
  EXPECT_EQ(main["scene"]["size"], nlohmann::json::array({1080.0, 1920.0}));
  EXPECT_EQ(childTypes(end["scene"]), std::vector<std::string>{"MainScene"});
  // The 1080 x 1920 design on the 540 x 960 screen takes "logo/Default@2x.png", which is there:
  // nothing is logged about it.
  EXPECT_EQ(r.err.find("logo/Default@2x.png"), std::string::npos) << r.err;
}

TEST_F(ZephyrlineGame, PlayDaysAreCountedOncePerCalendarDay) {
  struct Start {
    const char* date;
    int playGameTime;
    int before;  // "STR_BEFORE_TIME" afterwards
  };
  const Start starts[] = {
      {"20260101", 1, 20260101},  // first start ever
      {"20260101", 1, 20260101},  // same day
      {"20260105", 2, 20260105},  // a later day, whatever lies between
      {"20260103", 2, 20260105},  // the date set back: nothing counts
      {"20260105", 2, 20260105},  // the stored day again
      {"20260106", 3, 20260106},  // past it
  };
  for (const Start& s : starts) {
    const e2e::ProgramRun r = runHeadless({"--date", s.date, "--frames", "62", "--dump", "d.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json profile = readJson("d.json")["profile"];
    EXPECT_EQ(profile["playGameTime"], s.playGameTime) << s.date;
    EXPECT_EQ(profile["STR_BEFORE_TIME"], s.before) << s.date;
    EXPECT_EQ(profile["STR_NOW_TIME"], std::stoi(s.date)) << s.date;
  }
}

TEST_F(ZephyrlineGame, TheMainScenesLayersFollowTheTutorialFlag) {
  const e2e::ProgramRun first = runHeadless({"--frames", "62", "--dump", "tutorial.json"}, "fresh");
  ASSERT_EQ(first.status, 0) << first.err;
  presetProfile(file("passed"), {{"xinshouguoguan", true}});
  const e2e::ProgramRun passed = runHeadless({"--frames", "62", "--dump", "game.json"}, "passed");
  ASSERT_EQ(passed.status, 0) << passed.err;

  const nlohmann::json tutorialDump = readJson("tutorial.json"), gameDump = readJson("game.json");
  const nlohmann::json* tutorial = childOfType(tutorialDump["scene"], "MainScene");
  const nlohmann::json* game = childOfType(gameDump["scene"], "MainScene");
  ASSERT_TRUE(tutorial && game);
  EXPECT_EQ(childTypes(*tutorial), (std::vector<std::string>{"bgLayer", "helpGameLayer"}));
  EXPECT_EQ(childTypes(*game), (std::vector<std::string>{"bgLayer", "gameLayer", "homeLayer"}));
  for (const nlohmann::json* scene : {tutorial, game}) {
    for (const nlohmann::json& layer : (*scene)["children"]) EXPECT_EQ(layer["z"], 0) << layer["type"];
  }

  // The background: the backdrop, then the container of the three strips side by side.
  const nlohmann::json& background = (*game)["children"][0];
  EXPECT_EQ(childTypes(background), (std::vector<std::string>{"MyGradient", "Node"}));
  EXPECT_EQ(background["children"][0]["size"], nlohmann::json::array({1440.0, 1920.0}));
  const nlohmann::json& strips = background["children"][1];
  ASSERT_EQ(strips["children"].size(), 3u);
  // Side by side; the game layer has set the background scrolling, so they have moved on a little.
  const double x[] = {0, 1440, 2880};
  const double width[] = {1440, 1440, 720};
  const double firstX = strips["children"][0]["position"][0].get<double>();
  EXPECT_LE(firstX, 0.0);
  EXPECT_GT(firstX, -100.0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(strips["children"][i]["position"], nlohmann::json::array({firstX + x[i], 0.0})) << i;
    EXPECT_EQ(strips["children"][i]["size"], nlohmann::json::array({width[i], 1920.0})) << i;
  }
}

TEST_F(ZephyrlineGame, TheBackgroundColourIsChosenByTheSeedAndKeptInTheProfile) {
  // The same seed gives the same colour; the profile holds the index the backdrop shows.
  const e2e::ProgramRun a = runHeadless({"--seed", "1700000000", "--frames", "62", "--dump", "a.json"}, "a");
  const e2e::ProgramRun b = runHeadless({"--seed", "1700000000", "--frames", "62", "--dump", "b.json"}, "b");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const int colorId = readJson("a.json")["profile"]["colorId"];
  EXPECT_GE(colorId, 0);
  EXPECT_LE(colorId, 3);
  EXPECT_EQ(readJson("b.json")["profile"]["colorId"], colorId);
}

TEST_F(ZephyrlineGame, GoingToTheBackgroundAtHomeStopsFramesAndAddsNoPauseLayer) {
  presetProfile(file("data"), {{"xinshouguoguan", true}});
  write("s.txt", "wait 70\nbackground\nwait 10\ndump away.json\nforeground\nwait 1\n");
  const e2e::ProgramRun r = runHeadless({"--script", "s.txt", "--dump", "back.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json away = readJson("away.json"), back = readJson("back.json");
  EXPECT_EQ(away["frame"], 80);
  EXPECT_EQ(away["engineFrames"], 70);
  EXPECT_EQ(back["engineFrames"], 71);
  EXPECT_EQ(away["gameState"], 0);
  EXPECT_EQ(childTypes(back["scene"]), std::vector<std::string>{"MainScene"});
  EXPECT_EQ(e2e::countNodes(back["scene"], "pauseLayer"), 0);
}

TEST_F(ZephyrlineGame, GoingToTheBackgroundDuringARoundAddsOnePauseLayer) {
  presetProfile(file("data"), {{"xinshouguoguan", true}});
  // The first touch (once the main scene's fade is over and input is on) starts the round; going
  // away pauses it once, however often it goes away.
  write("s.txt",
        "wait 90\ntap 540 900\nwait 3\ndump playing.json\nbackground\nwait 3\ndump away.json\n"
        "foreground\nwait 2\nbackground\nwait 2\nforeground\nwait 2\n");
  const e2e::ProgramRun r = runHeadless({"--seed", "1700000000", "--script", "s.txt", "--dump", "back.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json playing = readJson("playing.json"), away = readJson("away.json"),
                       back = readJson("back.json");
  EXPECT_EQ(playing["gameState"], 1);  // Playing
  EXPECT_EQ(e2e::countNodes(playing["scene"], "pauseLayer"), 0);
  EXPECT_EQ(away["gameState"], 3);  // Paused
  EXPECT_EQ(away["engineFrames"], playing["engineFrames"]);
  for (const nlohmann::json* dump : {&away, &back}) {
    const std::vector<std::string> types = childTypes((*dump)["scene"]);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], "MainScene");
    EXPECT_EQ(types[1], "pauseLayer");  // above the main scene, on the scene itself
    EXPECT_EQ((*dump)["scene"]["children"][1]["name"], "pauseLayer");
  }
  EXPECT_EQ(back["gameState"], 3);  // the round waits for the pause layer's button
}

TEST_F(ZephyrlineGame, TheMainSceneShowsTheBackdropInItsPaletteColour) {
  const e2e::ProgramRun r =
      runHeadless({"--seed", "1700000000", "--frames", "90", "--dump", "d.json", "--screenshot", "s.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  const int colorId = readJson("d.json")["profile"]["colorId"];
  const int palette[4][3] = {{0, 124, 202}, {0, 138, 134}, {132, 0, 184}, {152, 17, 114}};
  const e2e::Picture shot = readPicture("s.png");
  // Between the dots of the grid (design (176, 226) and its like, pixel = design / 2, y down):
  // at least one such point shows the backdrop alone.
  int matches = 0;
  for (const auto& [x, y] :
       {std::pair{88, 847}, std::pair{180, 755}, std::pair{364, 571}, std::pair{456, 387}}) {
    const e2e::Picture::Pixel p = shot.at(x, y);
    if (std::abs(p.r - palette[colorId][0]) <= 3 && std::abs(p.g - palette[colorId][1]) <= 3 &&
        std::abs(p.b - palette[colorId][2]) <= 3)
      ++matches;
  }
  EXPECT_GT(matches, 0) << "colour " << colorId;
}

// An asset folder whose font file is empty plays as one without the font: the texts take a font
// of the machine (one line says which), the round's layer is set up and the first touch starts it.
TEST_F(ZephyrlineGame, AnEmptyFontFileFallsBackAsAMissingOneAndARoundStarts) {
  const std::string font = "font/ClearSans-Bold.ttf";
  for (const char* change : {"empty", "missing"}) {
    SCOPED_TRACE(change);
    const std::string assets = file(std::string("assets-") + change);
    std::filesystem::copy(ZL_E2E_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
    if (std::string(change) == "empty") {
      std::filesystem::resize_file(assets + "/" + font, 0);
    } else {
      std::filesystem::remove(assets + "/" + font);
    }
    const std::string data = std::string("data-") + change;
    presetProfile(file(data), {{"xinshouguoguan", true}});
    write("s.txt", "wait 90\ntap 540 900\nwait 3\n");
    const e2e::ProgramRun r =
        runHeadless({"--assets", assets, "--script", "s.txt", "--dump", "d.json"}, data);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json dump = readJson("d.json");
    EXPECT_EQ(dump["gameState"], 1);  // Playing
    EXPECT_EQ(e2e::countNodes(dump["scene"], "text_score"), 1);
    EXPECT_EQ(r.err.find("no round"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("font 'font/ClearSans-Bold.ttf'"), std::string::npos) << r.err;
  }
}

TEST_F(ZephyrlineGame, ARecordedGameSessionReplaysToTheSameDump) {
  presetProfile(file("data1"), {{"xinshouguoguan", true}});
  presetProfile(file("data2"), {{"xinshouguoguan", true}});
  write("s.txt", "wait 90\ntap 540 900\nwait 10\npress 540 900\nwait 20\nrelease\nback\nwait 30\n");
  const std::vector<std::string> clock = {"--seed", "1700000000", "--date", "20240131"};
  std::vector<std::string> recordArgs = {"--script", "s.txt", "--record", "r.rec", "--dump", "recorded.json"};
  recordArgs.insert(recordArgs.end(), clock.begin(), clock.end());
  ASSERT_EQ(runHeadless(recordArgs, "data1").status, 0);
  std::vector<std::string> replayArgs = {"--replay", "r.rec", "--dump", "replayed.json"};
  replayArgs.insert(replayArgs.end(), clock.begin(), clock.end());
  ASSERT_EQ(runHeadless(replayArgs, "data2").status, 0);
  const std::string a = read("recorded.json");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, read("replayed.json"));
  // A round was played: counted, and on its course or over by then.
  const nlohmann::json dump = readJson("recorded.json");
  EXPECT_EQ(dump["profile"]["playGameCount"], 1);
  EXPECT_NE(dump["gameState"], 0);
}

}  // namespace
