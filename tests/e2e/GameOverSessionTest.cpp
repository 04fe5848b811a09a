// Scripted sessions through the game-over screen with the SDK stand-in: what it records (the
// score shown, the total and the best kept), the revive ring running out, a tap on the background,
// the revive with a video watched to the end, closed early or never reported, no video ready,
// and the second death after a revive, which offers no continue.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.hpp"
#include "engine/storage/UserDefault.hpp"
#include "tests/e2e/Program.hpp"

namespace {

constexpr const char* kSeed = "1767225600";
constexpr const char* kDate = "20260101";
// The main scene settles, a held press flies the hero into the ceiling, and the game-over
// screen (1.25 s after the end) is up with its ring running.
constexpr const char* kToGameOver = "wait 95\npress 540 1000\nwait 200\nrelease\n";
constexpr int kBest = 7;
constexpr int kTotal = 30;

class ZephyrlineGameOver : public e2e::ProgramTest {
 protected:
  ZephyrlineGameOver() {
    // A player past the tutorial with a best score and a total from earlier rounds.
    const std::string dataDir = file("data");
    engine::FileUtils::getInstance()->setWritablePath(dataDir + "/");
    EXPECT_TRUE(engine::FileUtils::getInstance()->createDirectories(dataDir));
    engine::UserDefault::resetInstance();
    engine::UserDefault* profile = engine::UserDefault::getInstance();
    profile->setBoolForKey("xinshouguoguan", true);
    profile->setIntegerForKey("maxScore", kBest);
    profile->setIntegerForKey("allScore", kTotal);
    // The heads these totals earn are already unlocked, so no notice follows a replay.
    profile->setBoolForKey("head_12", true);
    profile->setBoolForKey("head_16", true);
    engine::UserDefault::resetInstance();
  }

  // The script headless with the SDK stand-in, whose rewarded videos do what `video` says.
  e2e::ProgramRun play(const std::string& script, const std::string& video) {
    write("s.txt", script);
    return run({"--headless", "--data-dir", file("data"), "--seed", kSeed, "--date", kDate, "--video", video,
                "--script", "s.txt"},
               {{"ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"}});
  }
};

std::vector<std::string> layerTypes(const nlohmann::json& dump) {
  std::vector<std::string> types;
  for (const nlohmann::json& child : dump["scene"].value("children", nlohmann::json::array()))
    types.push_back(child["type"].get<std::string>());
  return types;
}

int countType(const nlohmann::json& node, const std::string& type) {
  int n = node.value("type", "") == type ? 1 : 0;
  for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
    n += countType(child, type);
  return n;
}

const nlohmann::json* findType(const nlohmann::json& node, const std::string& type) {
  if (node.value("type", "") == type) return &node;
  if (!node.contains("children")) return nullptr;
  for (const nlohmann::json& child : node["children"]) {
    if (const nlohmann::json* found = findType(child, type)) return found;
  }
  return nullptr;
}

// A fresh round waits under a fresh home screen: the game-over screen has replayed.
void expectReplayed(const nlohmann::json& dump, const std::string& what) {
  EXPECT_EQ(layerTypes(dump), (std::vector<std::string>{"MainScene", "gameLayer", "homeLayer"})) << what;
  EXPECT_EQ(dump["gameState"], 0) << what;
  EXPECT_EQ(countType(dump["scene"], "overLayer"), 0) << what;
  EXPECT_EQ(countType(dump["scene"], "waitAdLayer"), 0) << what;
}

TEST_F(ZephyrlineGameOver, TheScreenShowsTheScoreKeepsTheTotalsAndReplaysWhenTheRingRunsOut) {
  const e2e::ProgramRun r = play(
      std::string(kToGameOver) + "dump over.json\nwait 200\ndump late.json\nwait 60\ndump replayed.json\n",
      "finish");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json over = readJson("over.json"), late = readJson("late.json");
  const nlohmann::json replayed = readJson("replayed.json");

  EXPECT_EQ(over["gameState"], 2);
  const nlohmann::json* screen = findType(over["scene"], "overLayer");
  ASSERT_NE(screen, nullptr);
  const nlohmann::json* score = e2e::findNode(*screen, "Text_1");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ((*score)["text"], std::to_string(over["score"].get<int>()));
  const nlohmann::json* bar = e2e::findNode(*screen, "Panel_2");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE((*bar)["visible"].get<bool>());
  EXPECT_NE(findType(*screen, "ProgressTimer"), nullptr);
  // The round's score went into the total and was measured against the best, which it did not
  // beat; the leaderboard got it.
  const int roundScore = over["score"].get<int>();
  EXPECT_LT(roundScore, kBest);
  EXPECT_EQ(over["profile"]["allScore"], kTotal + roundScore);
  EXPECT_EQ(over["profile"]["maxScore"], kBest);
  EXPECT_NE(r.err.find("sdk: score " + std::to_string(roundScore)), std::string::npos) << r.err;

  // The ring runs five seconds, then the screen replays by itself; the home screen shows the best.
  EXPECT_NE(findType(late["scene"], "overLayer"), nullptr);
  expectReplayed(replayed, "after the ring");
  const nlohmann::json* home = findType(replayed["scene"], "homeLayer");
  ASSERT_NE(home, nullptr);
  const nlohmann::json* best = e2e::findNode(*home, "Text_1");
  ASSERT_NE(best, nullptr);
  EXPECT_EQ((*best)["text"], "BEST " + std::to_string(kBest));
  EXPECT_EQ(replayed["profile"]["allScore"], kTotal + roundScore);
}

TEST_F(ZephyrlineGameOver, ATapOnTheBackgroundSkipsTheReviveOffer) {
  const e2e::ProgramRun r =
      play(std::string(kToGameOver) + "dump over.json\ntap 540 1800\nwait 2\ndump replayed.json\n", "finish");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(findType(readJson("over.json")["scene"], "overLayer"), nullptr);
  expectReplayed(readJson("replayed.json"), "after the tap");
  EXPECT_EQ(r.err.find("sdk: video show"), std::string::npos) << "no video was asked for";
}

// The revive button: the waiting layer covers everything while the stand-in plays the video.
TEST_F(ZephyrlineGameOver, AWatchedVideoContinuesTheRoundAndTheSecondDeathOffersNoContinue) {
  std::string script = std::string(kToGameOver) +
                       "dump over.json\ntap Panel_2\nwait 1\ndump waiting.json\nsdk await reward\nwait 2\n"
                       "dump continued.json\nwait 200\ndump going.json\npress 540 1000\n";
  for (int i = 0; i < 40; ++i) script += "wait 5\ndump d" + std::to_string(i) + ".json\n";
  const e2e::ProgramRun r = play(script, "finish");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json over = readJson("over.json"), waiting = readJson("waiting.json");
  const nlohmann::json continued = readJson("continued.json"), going = readJson("going.json");
  const int firstScore = over["score"].get<int>();

  const nlohmann::json* wait = findType(waiting["scene"], "waitAdLayer");
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ((*wait)["z"], 999);
  EXPECT_EQ(layerTypes(waiting).back(), "waitAdLayer");
  EXPECT_NE(findType(waiting["scene"], "overLayer"), nullptr);
  EXPECT_NE(r.err.find("sdk: video show finish"), std::string::npos) << r.err;

  EXPECT_EQ(countType(continued["scene"], "overLayer"), 0);
  EXPECT_EQ(countType(continued["scene"], "waitAdLayer"), 0);
  EXPECT_EQ(continued["gameState"], 2);  // the countdown before the round goes on
  EXPECT_EQ(going["gameState"], 1);

  // The hero dies again: the game-over screen records the round and replays at once, unseen.
  int replayedAt = -1;
  for (int i = 0; i < 40; ++i) {
    const nlohmann::json dump = readJson("d" + std::to_string(i) + ".json");
    EXPECT_EQ(countType(dump["scene"], "overLayer"), 0) << "dump " << i;
    if (replayedAt < 0 && layerTypes(dump).size() == 3 && dump["gameState"] == 0) replayedAt = i;
  }
  ASSERT_GE(replayedAt, 0) << "the second death did not replay";
  const nlohmann::json replayed = readJson("d" + std::to_string(replayedAt) + ".json");
  expectReplayed(replayed, "after the second death");
  // Both game-over screens added their score (the first death's and the round's final one).
  EXPECT_GE(replayed["profile"]["allScore"].get<int>(), kTotal + 2 * firstScore);
  EXPECT_EQ(r.err.find("sdk: video show finish", r.err.find("sdk: video show finish") + 1), std::string::npos)
      << "a second video was offered";
}

TEST_F(ZephyrlineGameOver, AVideoClosedEarlyReplays) {
  const e2e::ProgramRun r = play(std::string(kToGameOver) +
                                     "tap Panel_2\nwait 1\ndump waiting.json\nsdk await reward\nwait 2\n"
                                     "dump replayed.json\n",
                                 "abort");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(findType(readJson("waiting.json")["scene"], "waitAdLayer"), nullptr);
  expectReplayed(readJson("replayed.json"), "after the aborted video");
}

TEST_F(ZephyrlineGameOver, AVideoNeverReportedLeavesTheBackgroundToReplayOnceTheWaitingLayerHasGone) {
  const e2e::ProgramRun r = play(std::string(kToGameOver) +
                                     "tap Panel_2\nwait 60\ntap 540 1800\nwait 2\ndump waiting.json\n"
                                     "wait 300\ndump gone.json\ntap 540 1800\nwait 2\ndump replayed.json\n",
                                 "never");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json waiting = readJson("waiting.json"), gone = readJson("gone.json");
  EXPECT_NE(r.err.find("sdk: video show never"), std::string::npos) << r.err;
  // While the waiting layer is up, the background does nothing.
  EXPECT_NE(findType(waiting["scene"], "waitAdLayer"), nullptr);
  EXPECT_NE(findType(waiting["scene"], "overLayer"), nullptr);
  // About five seconds later the waiting layer has gone by its own count; the screen below
  // stays as the revive button left it (no ring, no button), and its background replays.
  EXPECT_EQ(countType(gone["scene"], "waitAdLayer"), 0);
  const nlohmann::json* screen = findType(gone["scene"], "overLayer");
  ASSERT_NE(screen, nullptr);
  const nlohmann::json* bar = e2e::findNode(*screen, "Panel_2");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE((*bar)["visible"].get<bool>());
  EXPECT_EQ(gone["gameState"], 2);
  expectReplayed(readJson("replayed.json"), "after the waiting layer had gone");
}

TEST_F(ZephyrlineGameOver, WithNoVideoReadyTheScreenReplaysAtOnceUnseen) {
  std::string script = "wait 95\npress 540 1000\n";
  for (int i = 0; i < 40; ++i) script += "wait 5\ndump d" + std::to_string(i) + ".json\n";
  const e2e::ProgramRun r = play(script, "none");
  ASSERT_EQ(r.status, 0) << r.err;
  int replayedAt = -1, overAt = -1;
  for (int i = 0; i < 40; ++i) {
    const nlohmann::json dump = readJson("d" + std::to_string(i) + ".json");
    EXPECT_EQ(countType(dump["scene"], "overLayer"), 0) << "dump " << i;
    if (overAt < 0 && dump["gameState"] == 2) overAt = i;
    if (overAt >= 0 && replayedAt < 0 && layerTypes(dump).size() == 3) replayedAt = i;
  }
  ASSERT_GE(overAt, 0);
  ASSERT_GE(replayedAt, 0);
  expectReplayed(readJson("d" + std::to_string(replayedAt) + ".json"), "with no video ready");
}

}  // namespace
