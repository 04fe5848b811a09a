// Scripted sessions through the screens around a round: the tutorial of a first start, the home
// screen, the shop with its grid, scroll and choice of head, and the missions of locked heads.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.hpp"
#include "engine/storage/UserDefault.hpp"
#include "tests/e2e/Program.hpp"

namespace {

// Profile values as an earlier run would have left them in the data folder.
struct Preset {
  std::vector<std::pair<std::string, bool>> flags;
  std::vector<std::pair<std::string, int>> numbers;
};

class ZephyrlineScreens : public e2e::ProgramTest {
 protected:
  void preset(const Preset& values, const std::string& dataDir = "data") {
    const std::string dir = file(dataDir);
    engine::FileUtils::getInstance()->setWritablePath(dir);
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(dir));
    engine::UserDefault::resetInstance();
    engine::UserDefault* profile = engine::UserDefault::getInstance();
    for (const auto& [key, value] : values.flags) profile->setBoolForKey(key.c_str(), value);
    for (const auto& [key, value] : values.numbers) profile->setIntegerForKey(key.c_str(), value);
    engine::UserDefault::resetInstance();
  }

  // Headless with the SDK stand-in, which logs the pages it is asked to open.
  e2e::ProgramRun runWithSdk(const std::vector<std::string>& args, const std::string& dataDir = "data") {
    std::vector<std::string> all = {"--headless", "--data-dir", file(dataDir)};
    all.insert(all.end(), args.begin(), args.end());
    return run(all, {{"ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"}});
  }
};

// The types of the running scene's children, in drawing order.
std::vector<std::string> layerTypes(const nlohmann::json& dump) {
  std::vector<std::string> types;
  for (const nlohmann::json& child : dump["scene"].value("children", nlohmann::json::array()))
    types.push_back(child["type"].get<std::string>());
  return types;
}

// How many nodes of that type the dumped tree holds.
int countType(const nlohmann::json& node, const std::string& type) {
  int n = node.value("type", "") == type ? 1 : 0;
  for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
    n += countType(child, type);
  return n;
}

// Whether a layer of that type is on the running scene, or on the main scene's layer.
bool hasLayer(const nlohmann::json& dump, const std::string& type) {
  return countType(dump["scene"], type) > 0;
}

// Whether some node on screen (x not negative) shows text that begins with `start`.
bool textOnScreen(const nlohmann::json& node, const std::string& start) {
  const std::string text = node.value("text", "");
  if (text.rfind(start, 0) == 0 && node.contains("position") && node["position"][0].get<double>() >= 0)
    return true;
  for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
    if (textOnScreen(child, start)) return true;
  }
  return false;
}

// The tutorial's prompt in a dump: "hold" (the caption with the red word), "release" or "".
std::string prompt(const nlohmann::json& dump) {
  if (textOnScreen(dump["scene"], "TAP&") && textOnScreen(dump["scene"], "          HOLD")) return "hold";
  if (textOnScreen(dump["scene"], "RELEASE TO FALL DOWN")) return "release";
  return "";
}

// The text of the first node named `name` below `tree`.
std::string textBelow(const nlohmann::json& tree, const std::string& name) {
  const nlohmann::json* node = e2e::findNode(tree, name);
  return node != nullptr ? node->value("text", "<no text>") : "<no " + name + ">";
}

std::string textOf(const nlohmann::json& dump, const std::string& name) {
  return textBelow(dump["scene"], name);
}

// Centres of the shop's head buttons on the screen while the grid shows its top (design units):
// two columns 486 apart, rows 297 apart, the first row's centre at y 1461.5 (taken as 1461).
std::string headPoint(int head) {
  const int x = head % 2 == 0 ? 297 : 783;
  const int y = 1461 - 297 * (head / 2);
  return std::to_string(x) + " " + std::to_string(y);
}

TEST_F(ZephyrlineScreens, AFirstStartLeadsThroughTheTutorialToTheHomeScreen) {
  std::string script = "wait 100\n";
  for (int i = 0; i < 24; ++i) script += "dump p" + std::to_string(i) + ".json\nwait 15\n";
  script +=
      "tap 540 1385\n"  // OK
      "wait 10\n"
      "dump fade.json\n"
      "wait 80\n"
      "dump home.json\n";
  write("s.txt", script);
  const e2e::ProgramRun r = runHeadless({"--script", "s.txt", "--date", "20260101"});
  ASSERT_EQ(r.status, 0) << r.err;

  // The hero flies straight first, then the prompts alternate with his rise and fall.
  std::vector<std::string> prompts;
  for (int i = 0; i < 24; ++i) {
    const nlohmann::json dump = readJson("p" + std::to_string(i) + ".json");
    EXPECT_EQ(dump["gameState"], 4);  // Tutorial
    const std::string shown = prompt(dump);
    if (!shown.empty() && (prompts.empty() || prompts.back() != shown)) prompts.push_back(shown);
  }
  ASSERT_GE(prompts.size(), 3u);
  for (std::size_t i = 0; i < prompts.size(); ++i)
    EXPECT_EQ(prompts[i], i % 2 == 0 ? "hold" : "release") << i;

  // OK: the tutorial is passed, a fade covers it, and half a second later the round waits under
  // the home screen.
  const nlohmann::json fade = readJson("fade.json"), home = readJson("home.json");
  EXPECT_EQ(fade["profile"]["xinshouguoguan"], true);
  EXPECT_EQ(fade["gameState"], 2);
  EXPECT_TRUE(hasLayer(fade, "fadeoutLayer"));
  EXPECT_EQ(prompt(fade), "");
  EXPECT_EQ(layerTypes(home), (std::vector<std::string>{"MainScene", "gameLayer", "homeLayer"}));
  EXPECT_EQ(e2e::countNodes(home["scene"], "helpGameLayer"), 0);
  EXPECT_EQ(home["gameState"], 0);
}

TEST_F(ZephyrlineScreens, TheHomeScreenShowsTheBestScoreTheNewHeadMarkerAndStartsTheTutorial) {
  preset({{{"xinshouguoguan", true}, {"head_7", true}, {"newhead7", true}}, {{"maxScore", 42}}});
  write("s.txt", "wait 200\ndump home.json\ntap Button_2\nwait 40\ndump tutorial.json\n");
  const e2e::ProgramRun r = runHeadless({"--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json home = readJson("home.json"), tutorial = readJson("tutorial.json");
  EXPECT_EQ(textOf(home, "Text_1"), "BEST 42");
  const nlohmann::json* marker = e2e::findNode(home["scene"], "Image_1");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ((*marker)["visible"], true);

  EXPECT_FALSE(hasLayer(tutorial, "homeLayer"));
  EXPECT_FALSE(hasLayer(tutorial, "gameLayer"));
  EXPECT_TRUE(hasLayer(tutorial, "helpGameLayer"));
  EXPECT_EQ(tutorial["gameState"], 4);
  EXPECT_EQ(tutorial["profile"]["xinshouguoguan"], true);
}

TEST_F(ZephyrlineScreens, TheFirstTouchOfARoundSendsTheHomeScreenAwayIn085Seconds) {
  preset({{{"xinshouguoguan", true}}, {}});
  write("s.txt",
        "wait 200\n"
        "press 540 1000\n"  // beside the buttons: the round starts
        "release\n"
        "tap Button_3\n"  // the buttons no longer respond
        "wait 44\n"
        "dump leaving.json\n"
        "wait 10\n"
        "dump gone.json\n");
  const e2e::ProgramRun r = runHeadless({"--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json leaving = readJson("leaving.json"), gone = readJson("gone.json");
  EXPECT_EQ(leaving["profile"]["playGameCount"], 1);
  EXPECT_EQ(leaving["gameState"], 1);           // Playing
  EXPECT_TRUE(hasLayer(leaving, "homeLayer"));  // 48 frames after the touch
  EXPECT_FALSE(hasLayer(leaving, "shopLayer"));
  EXPECT_FALSE(hasLayer(gone, "homeLayer"));  // 58 frames after it
}

TEST_F(ZephyrlineScreens, ARoundThatCrossesThresholdsUnlocksExactlyThoseHeadsWithStackedNotices) {
  // One step short of heads 2 (three days), 8 (ten rounds), 12 (best 5) and 16 (total 25); heads
  // 1 and 7 are already unlocked. A round without a point on the next day crosses the first two.
  preset({{{"xinshouguoguan", true}, {"head_0", true}, {"head_1", true}, {"head_7", true}},
          {{"STR_BEFORE_TIME", 20260101},
           {"playGameTime", 2},
           {"playGameCount", 9},
           {"maxScore", 4},
           {"allScore", 24}}});
  write("s.txt",
        "wait 200\n"
        "tap 540 1000\n"
        "wait 300\n"  // the hero falls, the round ends, the game-over screen replays at once
        "dump notices.json\n"
        "screenshot unlock.png\n"
        "tap Button_1_0_0\n"
        "wait 2\n"
        "dump one.json\n"
        "tap Button_1_0_0\n"
        "wait 2\n"
        "dump none.json\n");
  const e2e::ProgramRun r = runHeadless({"--script", "s.txt", "--date", "20260102"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json notices = readJson("notices.json"), one = readJson("one.json"),
                       none = readJson("none.json");
  // The notices lie on the running scene above the fresh home screen, ascending by head.
  std::vector<std::string> texts;
  for (const nlohmann::json& layer : notices["scene"]["children"]) {
    if (layer["type"] == "unlockMissionLayer") {
      EXPECT_EQ(layer["z"], 999);
      texts.push_back(textBelow(layer, "Text_4_0_0"));
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"The game you play for three days", "You've played 10 games"}));
  EXPECT_TRUE(hasLayer(notices, "homeLayer"));
  const nlohmann::json& profile = notices["profile"];
  for (int head = 0; head < 22; ++head) {
    const bool expected = head == 0 || head == 1 || head == 2 || head == 7 || head == 8;
    EXPECT_EQ(profile.value("head_" + std::to_string(head), false), expected) << head;
    EXPECT_EQ(profile.value("newhead" + std::to_string(head), false), head == 2 || head == 8) << head;
  }
  // Each closes by its own button, the top one (head 8) first.
  EXPECT_EQ(countType(one["scene"], "unlockMissionLayer"), 1);
  EXPECT_EQ(textOf(one, "Text_4_0_0"), "The game you play for three days");
  EXPECT_EQ(countType(none["scene"], "unlockMissionLayer"), 0);
}

TEST_F(ZephyrlineScreens, TheShopShowsTheGridAndScrollsToTheFirstNewHead) {
  preset({{{"xinshouguoguan", true}, {"head_14", true}, {"newhead14", true}}, {}});
  write("s.txt", "wait 200\ntap Button_3\nwait 30\ndump shop.json\nscreenshot shop.png\n");
  const e2e::ProgramRun r = runHeadless({"--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json shop = readJson("shop.json");
  ASSERT_TRUE(hasLayer(shop, "shopLayer"));
  EXPECT_EQ(e2e::countNodes(shop["scene"], "Button_7"), 22);
  EXPECT_EQ(textOf(shop, "txt_openCount"), "2");
  EXPECT_EQ(textOf(shop, "Text_20_0"), "22");
  EXPECT_EQ(shop["profile"]["head_0"], true);
  // Head 14 lies in row 7: its place, 74.4 percent, is raised to 94.4.
  const nlohmann::json* view = e2e::findNode(shop["scene"], "scrollView");
  ASSERT_NE(view, nullptr);
  const nlohmann::json& content = (*view)["children"][0];
  EXPECT_EQ(content["size"][1], 3485.5);
  const double percent = 2594.5 * 100.0 / 3485.5 + 20.0;
  EXPECT_NEAR(content["position"][1].get<double>(), -1775.5 * (1.0 - percent / 100.0), 0.5);
}

TEST_F(ZephyrlineScreens, InTheShopAnUnlockedHeadIsChosenAndAPlayMissionLeadsBackHome) {
  preset({{{"xinshouguoguan", true}, {"head_3", true}, {"newhead3", true}}, {}});
  write("s.txt",
        "wait 200\n"
        "tap Button_3\n"
        "wait 30\n"
        "tap " +
            headPoint(9) +
            "\n"  // locked: "Play 50 games"
            "wait 30\n"
            "dump mission.json\n"
            "tap Button_1_0\n"  // the action: back to play
            "wait 5\n"
            "dump back.json\n"
            "tap Button_3\n"
            "wait 30\n"
            "tap " +
            headPoint(3) +
            "\n"
            "wait 2\n"
            "dump chosen.json\n"
            "tap btn_return\n"
            "wait 5\n"
            "dump closed.json\n");
  const e2e::ProgramRun r = runHeadless({"--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json mission = readJson("mission.json"), back = readJson("back.json"),
                       chosen = readJson("chosen.json"), closed = readJson("closed.json");
  ASSERT_TRUE(hasLayer(mission, "missionLayer"));
  EXPECT_EQ(textOf(mission, "Text_4_0_0"), "Play 50 games");
  EXPECT_FALSE(hasLayer(back, "missionLayer"));
  EXPECT_FALSE(hasLayer(back, "shopLayer"));
  EXPECT_TRUE(hasLayer(back, "homeLayer"));

  EXPECT_EQ(chosen["profile"]["headId"], 3);
  EXPECT_EQ(chosen["profile"]["newhead3"], false);
  EXPECT_TRUE(hasLayer(chosen, "shopLayer"));
  EXPECT_FALSE(hasLayer(closed, "shopLayer"));
  EXPECT_EQ(closed["profile"]["headId"], 3);
}

TEST_F(ZephyrlineScreens, TheFollowMissionsOpenTheirPageAndUnlockTheirHead) {
  const struct {
    int head;
    const char* text;
    const char* page;
  } missions[] = {{5, "Facebook fans", "sdk: page facebook "}, {6, "Like us", "sdk: page instagram "}};
  for (const auto& m : missions) {
    const std::string dir = "data" + std::to_string(m.head);
    preset({{{"xinshouguoguan", true}}, {}}, dir);
    write("s.txt", "wait 200\ntap Button_3\nwait 30\ntap " + headPoint(m.head) +
                       "\nwait 30\ndump mission.json\ntap Button_1_0\nwait 5\ndump after.json\n");
    const e2e::ProgramRun r = runWithSdk({"--script", "s.txt"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json mission = readJson("mission.json"), after = readJson("after.json");
    EXPECT_EQ(textOf(mission, "Text_4_0_0"), m.text) << m.head;
    EXPECT_EQ(textOf(mission, "Button_1_0"), m.text) << m.head;  // the button's title
    EXPECT_NE(r.err.find(m.page), std::string::npos) << r.err;
    const std::string head = std::to_string(m.head);
    EXPECT_EQ(after["profile"]["head_" + head], true);
    EXPECT_EQ(after["profile"]["newhead" + head], true);
    EXPECT_FALSE(hasLayer(after, "missionLayer"));
    EXPECT_TRUE(hasLayer(after, "shopLayer"));  // refreshed, still open
  }
}

}  // namespace
