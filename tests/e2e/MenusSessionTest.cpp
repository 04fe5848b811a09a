// Scripted sessions through the small screens around a round: the pause layer with its 3-2-1,
// the settings screen (sound switch kept across a restart, the pages, data deletion leading to a
// first start), and the consent dialog answered once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.hpp"
#include "engine/storage/UserDefault.hpp"
#include "tests/e2e/Program.hpp"

namespace {

// The settings screen's buttons, at the centres of their panels in the 1080 x 1920 design.
constexpr const char* kSound = "540 1456";
constexpr const char* kClose = "950 1690";
constexpr const char* kMail = "540 1152";
constexpr const char* kTwitter = "540 998";
constexpr const char* kFacebook = "540 845";
constexpr const char* kTerms = "540 691";
constexpr const char* kPrivacy = "540 538";
constexpr const char* kPrivacyCentre = "540 384";

// Every play() is a new start of the program on the same "data" folder, so a test that calls it
// twice checks what the first run left in the profile. passedTutorial() has to come before the
// first play(), because it writes the profile that the run then loads.
class ZephyrlineMenus : public e2e::ProgramTest {
 protected:
  // A player past the tutorial.
  void passedTutorial() {
    const std::string dataDir = file("data");
    engine::FileUtils::getInstance()->setWritablePath(dataDir + "/");
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(dataDir));
    // The instance is dropped after the writable path is set, so the flag goes into this test's
    // folder and not into a profile opened earlier in the same process. The second reset lets go
    // of the profile before the program opens it.
    engine::UserDefault::resetInstance();
    engine::UserDefault::getInstance()->setBoolForKey("xinshouguoguan", true);
    engine::UserDefault::resetInstance();
  }

  // Headless with the SDK stand-in in the data folder "data", on a fixed seed and date.
  e2e::ProgramRun play(const std::string& script, std::vector<std::string> extra = {}) {
    // Each call overwrites s.txt, while the dumps of an earlier call stay unless the new script
    // uses their names again.
    write("s.txt", script);
    std::vector<std::string> args = {"--headless", "--data-dir", file("data"), "--seed", "1767225600",
                                     "--date",     "20260101",   "--script",   "s.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    // AddressSanitizer leaves segmentation faults to the program's own handler, and leaks are not
    // reported at exit, where they would change the status the tests check.
    return run(args, {{"ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"}});
  }
};

std::vector<std::string> layerTypes(const nlohmann::json& dump) {
  std::vector<std::string> types;
  // Only the scene's direct children are listed, in drawing order, so back() is the layer on top.
  // A scene without children gives an empty list.
  for (const nlohmann::json& child : dump["scene"].value("children", nlohmann::json::array()))
    types.push_back(child["type"].get<std::string>());
  return types;
}

// Searches depth first, the node itself before its children. The result points into the caller's
// json, so the dump must outlive it; a temporary from readJson() will do only when the pointer is
// compared with null in the same expression.
const nlohmann::json* findType(const nlohmann::json& node, const std::string& type) {
  if (node.value("type", "") == type) return &node;
  if (!node.contains("children")) return nullptr;
  // The children are reached by reference here. value("children", ...) would return a copy, and
  // the pointer found in it would dangle after the return.
  for (const nlohmann::json& child : node["children"]) {
    if (const nlohmann::json* found = findType(child, type)) return found;
  }
  return nullptr;
}

int occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  // The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
  // twice in "aaa".
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The countdown label the resume button put on the pause layer ("" when there is none).
std::string pauseCountdown(const nlohmann::json& dump) {
  const nlohmann::json* pause = findType(dump["scene"], "pauseLayer");
  if (pause == nullptr) return "";
  // The label is recognised by its z order of 11, not by a name or type.
  for (const nlohmann::json& child : pause->value("children", nlohmann::json::array())) {
    if (child["z"] == 11) return child.value("text", "");
  }
  return "";
}

// The background strips' positions (they stand still while the pause layer exists).
nlohmann::json strips(const nlohmann::json& dump) {
  const nlohmann::json* background = findType(dump["scene"], "bgLayer");
  // The second child of the background is the strips' container; the first strip's position stands
  // for all of them. Without a background the result is a null json.
  return background != nullptr ? (*background)["children"][1]["children"][0]["position"] : nlohmann::json();
}

TEST_F(ZephyrlineMenus, BackgroundDuringARoundPausesItAndResumeCountsThreeTwoOne) {
  passedTutorial();
  // The press is still held when the game goes to the background and is released under the pause
  // layer, which must not resume the round. At 60 frames a second the countdown dumps fall 30, 90
  // and 150 frames after the tap, in the middle of each second, and resumed.json at 190, just past
  // the three seconds.
  const e2e::ProgramRun r = play(
      "wait 95\npress 540 1000\nwait 3\nbackground\nwait 5\nforeground\nwait 2\ndump paused.json\nwait 30\n"
      "release\ndump still.json\ntap btn_resume\nwait 30\ndump three.json\nwait 60\ndump two.json\nwait 60\n"
      "dump one.json\nwait 40\ndump resumed.json\nwait 10\ndump moving.json\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json paused = readJson("paused.json"), still = readJson("still.json");
  const nlohmann::json three = readJson("three.json"), two = readJson("two.json"), one = readJson("one.json");
  const nlohmann::json resumed = readJson("resumed.json"), moving = readJson("moving.json");

  EXPECT_EQ(paused["gameState"], 3);
  EXPECT_EQ(layerTypes(paused).back(), "pauseLayer");
  EXPECT_EQ(strips(paused), strips(still)) << "the background moves under the pause layer";
  EXPECT_EQ(still["gameState"], 3);

  EXPECT_EQ(pauseCountdown(three), "3");
  EXPECT_EQ(pauseCountdown(two), "2");
  EXPECT_EQ(pauseCountdown(one), "1");
  for (const nlohmann::json* dump : {&three, &two, &one}) EXPECT_EQ((*dump)["gameState"], 3);
  const nlohmann::json* button = e2e::findNode(three["scene"], "btn_resume");
  ASSERT_NE(button, nullptr);
  // The button stays in the tree during the countdown and is only hidden, so its visibility is
  // checked and not its absence.
  EXPECT_FALSE((*button)["visible"].get<bool>());

  EXPECT_EQ(findType(resumed["scene"], "pauseLayer"), nullptr);
  EXPECT_EQ(resumed["gameState"], 1);
  EXPECT_NE(strips(resumed), strips(moving)) << "the background stays still after the pause";
}

TEST_F(ZephyrlineMenus, TheSoundSwitchFlipsTwiceOpensThePagesAndIsKeptAcrossARestart) {
  passedTutorial();
  std::string script = "wait 200\ntap btn_help\nwait 30\ndump open.json\n";
  script +=
      std::string("tap ") + kSound + "\nwait 2\ndump off.json\ntap " + kSound + "\nwait 2\ndump on.json\n";
  for (const char* page : {kMail, kTwitter, kFacebook, kTerms, kPrivacy})
    script += std::string("tap ") + page + "\nwait 2\n";
  // The third tap on the switch leaves it at true, which differs from the initial state, so the
  // restart below can tell a kept value from a default.
  script += std::string("dump pages.json\ntap ") + kSound + "\nwait 2\ntap " + kClose +
            "\nwait 2\ndump closed.json\n";
  const e2e::ProgramRun r = play(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json open = readJson("open.json"), off = readJson("off.json"), on = readJson("on.json");
  const nlohmann::json pages = readJson("pages.json"), closed = readJson("closed.json");

  ASSERT_NE(findType(open["scene"], "settingLayer"), nullptr);
  // True means the sound is off. The key may not exist before the first tap, hence the default;
  // the taps then take it through true, false and true again.
  EXPECT_FALSE(open["profile"].value("shengyin", false));
  EXPECT_EQ(off["profile"]["shengyin"], true);
  EXPECT_EQ(on["profile"]["shengyin"], false);

  EXPECT_EQ(occurrences(r.err, "sdk: mail "), 1) << r.err;
  EXPECT_EQ(occurrences(r.err, "sdk: page twitter "), 1) << r.err;
  EXPECT_EQ(occurrences(r.err, "sdk: page facebook "), 1) << r.err;
  EXPECT_EQ(occurrences(r.err, "url: "), 2) << r.err;  // the terms and the privacy policy
  EXPECT_EQ(pages["profile"]["head_2"], true);
  EXPECT_NE(findType(pages["scene"], "settingLayer"), nullptr);

  EXPECT_EQ(findType(closed["scene"], "settingLayer"), nullptr);
  EXPECT_EQ(closed["profile"]["shengyin"], true);

  // A new start keeps the switch off, and the settings screen shows it so.
  const e2e::ProgramRun again = play("wait 200\ntap btn_help\nwait 30\ndump reopened.json\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readJson("reopened.json")["profile"]["shengyin"], true);
}

TEST_F(ZephyrlineMenus, DataDeletionEndsTheGameAndTheNextStartIsAFirstStart) {
  passedTutorial();
  const e2e::ProgramRun r =
      play(std::string("wait 200\ntap btn_help\nwait 30\ntap ") + kSound + "\nwait 2\ntap " + kPrivacyCentre +
           "\nwait 2\ndump before.json\ncallback privacy deletedata player\nwait 60\n");
  // This dump is taken before the callback and shows that there was a profile to delete.
  const nlohmann::json before = readJson("before.json");
  EXPECT_EQ(before["profile"]["xinshouguoguan"], true);
  EXPECT_EQ(before["profile"]["shengyin"], true);
  EXPECT_NE(r.err.find("sdk: data cleared"), std::string::npos) << r.err;

  // passedTutorial() is not called again, so the tutorial can only come back because the flag has
  // gone from the same folder.
  const e2e::ProgramRun next = play("wait 100\ndump first.json\n");
  ASSERT_EQ(next.status, 0) << next.err;
  const nlohmann::json first = readJson("first.json");
  EXPECT_EQ(first["gameState"], 4);  // the tutorial
  EXPECT_NE(findType(first["scene"], "helpGameLayer"), nullptr);
  // The keys must be absent altogether; one reset to false or 0 would still fail.
  for (const char* key : {"xinshouguoguan", "shengyin", "maxScore", "allScore", "playGameCount", "head_2"})
    EXPECT_FALSE(first["profile"].contains(key)) << key;
}

TEST_F(ZephyrlineMenus, TheConsentDialogComesOnceAndAnswersOnce) {
  passedTutorial();
  // The up and down buttons open one link each and leave the dialog standing; only the continue
  // button answers and closes it. The last dump, 120 frames on, would catch the dialog coming
  // back.
  const e2e::ProgramRun r = play(
      "sdk await gdpr\nwait 90\ndump asked.json\ntap btn_up\nwait 2\ntap btn_down\nwait 2\ndump links.json\n"
      "tap btn_continue\nwait 2\ndump answered.json\nwait 120\ndump later.json\n",
      {"--gdpr"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(findType(readJson("asked.json")["scene"], "gdprLayer"), nullptr);
  EXPECT_NE(findType(readJson("links.json")["scene"], "gdprLayer"), nullptr);
  EXPECT_EQ(occurrences(r.err, "url: "), 2) << r.err;
  EXPECT_EQ(occurrences(r.err, "sdk: privacy gdpr-result 1"), 1) << r.err;
  for (const char* name : {"answered.json", "later.json"})
    EXPECT_EQ(findType(readJson(name)["scene"], "gdprLayer"), nullptr) << name;
}

}  // namespace
