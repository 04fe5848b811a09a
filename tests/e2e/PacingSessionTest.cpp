// The game's speed does not hang on the display: a recorded round replays to the same dump in the
// window, whose frames are paced by the clock at 60 a second, as headless, where they run as fast
// as they go. The window runs on SDL's dummy video driver, so no display is needed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/Program.hpp"

namespace {

class ZephyrlinePacing : public e2e::ProgramTest {
 protected:
  // A small picture keeps the software drawing of each frame well inside its 1/60 s, so the window
  // really waits on its clock between frames; the game's coordinates do not depend on it.
  static constexpr const char* kPicture = "135x240";
};

// The game's part of a dump: the frame, the game's state, the score, the profile and the tree.
nlohmann::json gamePart(const nlohmann::json& dump) {
  nlohmann::json part;
  for (const char* key : {"frame", "gameState", "score", "profile", "scene"}) part[key] = dump[key];
  return part;
}

// Where two dumps differ, as the first few steps of a patch from one to the other ("" when alike).
std::string differences(const nlohmann::json& from, const nlohmann::json& to) {
  const nlohmann::json patch = nlohmann::json::diff(from, to);
  std::string out;
  for (std::size_t i = 0; i < patch.size() && i < 5; ++i) out += patch[i].dump() + "\n";
  if (patch.size() > 5) out += "... " + std::to_string(patch.size()) + " differences in all\n";
  return out;
}

TEST_F(ZephyrlinePacing, ARecordedRoundGivesTheSameDumpInThePacedWindowAsHeadless) {
  // The bot plays 300 frames of a round (its holds and releases change every few frames) from a
  // player who has passed the tutorial; the recording keeps the seed, the date and the profile.
  write("p.json", R"({"xinshouguoguan": true})");
  const e2e::ProgramRun recorded = runHeadless(
      {"--renderer", "software", "--window", kPicture, "--bot", "--seed", "3", "--date", "20260101",
       "--profile", "p.json", "--frames", "300", "--record", "r.rec", "--dump", "recorded.json"},
      "recording");
  ASSERT_EQ(recorded.status, 0) << recorded.err;

  const e2e::ProgramRun headless = runHeadless(
      {"--renderer", "software", "--window", kPicture, "--replay", "r.rec", "--dump", "headless.json"},
      "headless");
  ASSERT_EQ(headless.status, 0) << headless.err;
  // The window, without the SDK and with SDL's silent sound driver so that nothing plays aloud.
  const e2e::ProgramRun window = run({"--no-sdk", "--data-dir", file("window"), "--renderer", "software",
                                      "--window", kPicture, "--replay", "r.rec", "--dump", "window.json"},
                                     {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_EQ(window.status, 0) << window.err;
  EXPECT_NE(window.err.find("drawing with the software renderer, "), std::string::npos)
      << "not a window: " << window.err;

  const nlohmann::json dump = readJson("recorded.json");
  // The round is under way, with points scored and the bot's input in it.
  EXPECT_EQ(dump["frame"], 300);
  EXPECT_EQ(dump["gameState"], 1);
  EXPECT_GT(dump["score"].get<int>(), 0);
  EXPECT_EQ(dump["profile"]["playGameCount"], 1);
  const std::string recording = read("r.rec");
  int presses = 0;
  for (std::size_t at = recording.find(" touch-began "); at != std::string::npos;
       at = recording.find(" touch-began ", at + 1))
    ++presses;
  EXPECT_GE(presses, 10) << recording;

  const nlohmann::json expected = gamePart(dump);
  EXPECT_EQ(differences(expected, gamePart(readJson("headless.json"))), "");
  EXPECT_EQ(differences(expected, gamePart(readJson("window.json"))), "");
}

// The walls and bars of a dumped round: each obstacle sprite's distance from the first one, its
// height and its stretch. Where the course starts hangs on how long the home screen was up (the
// world scrolls under it); what follows is the course generator's alone.
std::vector<std::array<double, 4>> course(const nlohmann::json& dump) {
  std::vector<std::array<double, 4>> walls;
  const nlohmann::json* world = e2e::findNode(dump["scene"], "root_game");
  if (world == nullptr) return walls;
  double firstX = 0;
  for (const nlohmann::json& child : (*world)["children"]) {
    if (child.value("frame", "") != "ROLE/obstacles.png") continue;
    const double x = child["position"][0].get<double>();
    if (walls.empty()) firstX = x;
    walls.push_back({x - firstX, child["position"][1].get<double>(), child["scale"][0].get<double>(),
                     child["scale"][1].get<double>()});
  }
  return walls;
}

// Whether two courses are the same, up to the rounding of where each starts.
bool sameCourse(const std::vector<std::array<double, 4>>& a, const std::vector<std::array<double, 4>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      if (std::abs(a[i][k] - b[i][k]) > 0.05) return false;
    }
  }
  return true;
}

TEST_F(ZephyrlinePacing, TheSeededClockKeepsGameTimeSoTheNextRoundLaysOutAnotherCourse) {
  // A round seeds its course with the clock's seconds: held up, the hero meets the ceiling, the
  // game-over screen (no video without the SDK) gives a fresh round, which starts 3 s later.
  write("p.json", R"({"xinshouguoguan": true})");
  write("s.txt",
        "wait 95\npress 540 1000\nwait 5\ndump first.json\nwait 60\nrelease\nwait 150\n"
        "press 540 1000\nwait 5\ndump second.json\nrelease\n");
  const e2e::ProgramRun r =
      runHeadless({"--seed", "1767225600", "--date", "20260101", "--profile", "p.json", "--script", "s.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json first = readJson("first.json"), second = readJson("second.json");
  ASSERT_EQ(first["gameState"], 1);
  ASSERT_EQ(second["gameState"], 1);
  EXPECT_EQ(second["profile"]["playGameCount"], 2);
  const std::vector<std::array<double, 4>> walls = course(first);
  ASSERT_GE(walls.size(), 6u) << first["scene"].dump().substr(0, 400);
  EXPECT_FALSE(sameCourse(course(second), walls)) << "the second round laid out the first one's course";
}

}  // namespace
