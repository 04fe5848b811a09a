// Rounds played by the program headless, on a fixed seed and date, checked through dumps: the
// first touch, the frame on which a held press and a tap end the round, points and speed-up at
// gates flown through by a planned hand, the burst, the shake and the game-over screen, the
// replay, and the continue after a finished rewarded video.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.hpp"
#include "engine/storage/UserDefault.hpp"
#include "tests/e2e/Program.hpp"

namespace {

constexpr const char* kSeed = "1767225600";
constexpr const char* kDate = "20260101";
constexpr int kMainSceneFrames = 95;  // the logo's second, then the main scene settles
constexpr float kHold = 1.1f;         // the push while holding, times gravity

class ZephyrlineRound : public e2e::ProgramTest {
 protected:
  ZephyrlineRound() {
    // A player who has passed the tutorial: the main scene holds the game layer and home screen.
    const std::string dataDir = file("data");
    engine::FileUtils::getInstance()->setWritablePath(dataDir + "/");
    EXPECT_TRUE(engine::FileUtils::getInstance()->createDirectories(dataDir));
    engine::UserDefault::resetInstance();
    engine::UserDefault::getInstance()->setBoolForKey("xinshouguoguan", true);
    engine::UserDefault::resetInstance();
  }

  // Runs the script headless without the SDK on the fixed seed and date, keeping the profile.
  e2e::ProgramRun play(const std::string& script) {
    write("s.txt", script);
    return run({"--headless", "--no-sdk", "--data-dir", file("data"), "--seed", kSeed, "--date", kDate,
                "--script", "s.txt"});
  }
  // The same with the SDK stand-in, whose rewarded videos are ready and finish, and the options.
  e2e::ProgramRun playWithSdk(const std::string& script, const std::vector<std::string>& options = {}) {
    write("s.txt", script);
    std::vector<std::string> args = {"--headless", "--data-dir", file("data"), "--seed", kSeed,
                                     "--date",     kDate,        "--script",   "s.txt"};
    args.insert(args.end(), options.begin(), options.end());
    return run(args, {{"ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"}});
  }
};

const nlohmann::json& world(const nlohmann::json& dump) {
  const nlohmann::json* node = e2e::findNode(dump["scene"], "root_game");
  EXPECT_NE(node, nullptr);
  static const nlohmann::json empty = nlohmann::json::object();
  return node != nullptr ? *node : empty;
}

// The hero: the world's child above the string and the course.
const nlohmann::json& hero(const nlohmann::json& dump) {
  for (const nlohmann::json& child : world(dump)["children"]) {
    if (child["z"] == 10) return child;
  }
  ADD_FAILURE() << "no hero";
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

float heroX(const nlohmann::json& dump) {
  return hero(dump)["position"][0].get<float>();
}
float heroY(const nlohmann::json& dump) {
  return hero(dump)["position"][1].get<float>();
}

// The walls and bars, in placing order.
std::vector<const nlohmann::json*> obstacles(const nlohmann::json& dump) {
  std::vector<const nlohmann::json*> found;
  for (const nlohmann::json& child : world(dump)["children"]) {
    if (child["type"] == "Sprite" && child["z"] == 0) found.push_back(&child);
  }
  return found;
}

std::vector<std::string> types(const nlohmann::json& node) {
  std::vector<std::string> found;
  for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
    found.push_back(child["type"].get<std::string>());
  return found;
}

bool hasType(const nlohmann::json& node, const std::string& type) {
  if (node.value("type", "") == type) return true;
  for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
    if (hasType(child, type)) return true;
  }
  return false;
}

// The round's motion, step for step as the game layer computes it (single precision, the same
// order of operations): each frame the hero moves speedX ÷ 60 to the right, the pass looks at
// the field and the gates, then the speed changes by dt × the acceleration and the height by
// dt × the speed.
struct Motion {
  float x = 0, y = 0, velocity = 0;
  float speedX = 500.0f, gravity = 1450.0f;
  int score = 0;
  std::vector<float> gates;  // not yet passed, in order

  bool outOfField(float worldHeight) const { return y >= worldHeight || y <= 0; }
  void horizontal() { x = x + speedX / 60; }
  void points() {
    if (!gates.empty() && x > gates.front() + 10) {
      ++score;
      if (score <= 100) {
        speedX += 1;
        gravity += 1;
      }
      gates.erase(gates.begin());
    }
  }
  void vertical(bool holding) {
    const float dt = static_cast<float>(1.0 / 60.0);
    if (holding) {
      velocity += dt * gravity * kHold;
    } else {
      velocity -= dt * gravity;
    }
    y = y + dt * velocity;
  }
};

TEST_F(ZephyrlineRound, TheFirstTouchCountsTheRoundAndLaysTheFirstBatchOneScreenAhead) {
  std::ostringstream script;
  script << "wait " << kMainSceneFrames << "\ndump home.json\npress 540 1000\ndump touched.json\n";
  const e2e::ProgramRun r = play(script.str());
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json home = readJson("home.json"), touched = readJson("touched.json");
  EXPECT_EQ(home["gameState"], 0);
  EXPECT_TRUE(obstacles(home).empty());
  EXPECT_FALSE(home["profile"].contains("playGameCount"));
  EXPECT_EQ(touched["gameState"], 1);
  EXPECT_EQ(touched["profile"]["playGameCount"], 1);
  const std::vector<const nlohmann::json*> course = obstacles(touched);
  EXPECT_GE(course.size(), 14u);
  EXPECT_LE(course.size(), 30u);
  // The first wall pair stands one visible width ahead of where the hero was at the touch.
  ASSERT_FALSE(course.empty());
  const float atTouch = heroX(home) + 500.0f / 60;  // the frame of the touch moved him once
  EXPECT_FLOAT_EQ(heroX(touched), atTouch);
  EXPECT_FLOAT_EQ((*course[0])["position"][0].get<float>(), heroX(home) + 1080);
  EXPECT_FLOAT_EQ((*course[1])["position"][0].get<float>(), heroX(home) + 1080);
}

TEST_F(ZephyrlineRound, AHeldPressAndATapEndTheRoundOnTheFrameTheMotionGives) {
  struct Case {
    const char* what;
    const char* steps;  // the first touch, from the home screen
    int heldFrames;
  };
  for (const Case& c : {Case{"held", "press 540 1000\n", 100000}, Case{"tap", "tap 540 1000\n", 1}}) {
    SCOPED_TRACE(c.what);
    std::ostringstream probe;
    probe << "wait " << kMainSceneFrames << "\ndump home.json\n";
    ASSERT_EQ(play(probe.str()).status, 0);
    const nlohmann::json home = readJson("home.json");
    const float worldHeight = world(home)["size"][1].get<float>();
    Motion motion;
    motion.y = heroY(home);
    int over = 0;
    for (int frame = 1; frame < 1000 && over == 0; ++frame) {
      if (motion.outOfField(worldHeight)) over = frame;
      motion.vertical(frame <= c.heldFrames);
    }
    ASSERT_GT(over, 30);
    ASSERT_LT(over, 120);  // before the first wall pair, one screen ahead

    // The frame before: still flying; that frame: over.
    const int stepFrames = c.heldFrames == 1 ? 2 : 1;
    std::ostringstream script;
    script << "wait " << kMainSceneFrames << "\n"
           << c.steps << "wait " << (over - 1 - stepFrames) << "\n"
           << "dump before.json\nwait 1\ndump over.json\n";
    const e2e::ProgramRun r = play(script.str());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readJson("before.json")["gameState"], 1);
    EXPECT_EQ(readJson("over.json")["gameState"], 2);
  }
}

// A planned flight through the first two wall pairs: the hand holds or lets go each frame to
// keep the hero a little below each pair's ceiling wall, passes both gates, then climbs until
// the round ends. The dumps show each point on the frame the motion gives, the speed-up, the
// burst, the shake, and the game-over screen, which with no rewarded video replays at once.
TEST_F(ZephyrlineRound, PointsSpeedUpAndTheEndOfTheRoundFollowAPlannedFlight) {
  std::ostringstream probe;
  probe << "wait " << kMainSceneFrames << "\ndump home.json\npress 540 1000\ndump course.json\n";
  ASSERT_EQ(play(probe.str()).status, 0);
  const nlohmann::json home = readJson("home.json"), first = readJson("course.json");
  const float worldHeight = world(home)["size"][1].get<float>();
  const std::vector<const nlohmann::json*> course = obstacles(first);
  ASSERT_GE(course.size(), 6u);
  // Pairs: a ceiling wall (its lower edge on the gap) then a floor wall at the same x.
  struct Pair {
    float x, gapTop;
  };
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i + 1 < course.size(); i += 2) {
    const float x = (*course[i])["position"][0].get<float>();
    if ((*course[i + 1])["position"][0].get<float>() != x || (*course[i + 1])["position"][1] != 0.0) break;
    pairs.push_back({x, (*course[i])["position"][1].get<float>()});
  }
  ASSERT_GE(pairs.size(), 3u);

  // The plan: aim 80 below a pair's ceiling wall (every gap is at least 160 high) until it is
  // passed, two pairs, then climb.
  Motion motion;
  motion.x = heroX(home);
  motion.y = heroY(home);
  motion.gates = {pairs[0].x, pairs[1].x, pairs[2].x};
  std::vector<bool> holding;
  std::vector<int> scoredAt;
  int over = 0;
  for (int frame = 1; frame < 2000 && over == 0; ++frame) {
    const std::size_t next = motion.x < pairs[0].x + 30 ? 0 : (motion.x < pairs[1].x + 30 ? 1 : 2);
    bool hold = true;  // the first touch holds in its own frame
    if (next < 2 && frame > 1) {
      const float target = pairs[next].gapTop - 80;
      hold = motion.y + motion.velocity * 0.3f < target;
    }
    motion.horizontal();
    if (motion.outOfField(worldHeight)) {
      over = frame;
    } else {
      for (std::size_t p = 0; p < pairs.size(); ++p) {
        const bool inWall = motion.x >= pairs[p].x && motion.x <= pairs[p].x + 30;
        if (!inWall) continue;
        if (motion.y >= pairs[p].gapTop) {
          over = frame;  // into the ceiling wall
        } else {
          ASSERT_LT(p, 2u) << "the plan climbs into the third pair's floor wall";
          ASSERT_GT(motion.y, pairs[p].gapTop - 150) << "the plan passes pair " << p << " too low";
          ASSERT_LT(motion.y, pairs[p].gapTop - 10) << "the plan passes pair " << p << " too high";
        }
      }
    }
    if (over != 0) break;
    const int before = motion.score;
    motion.points();
    if (motion.score != before) scoredAt.push_back(frame);
    holding.push_back(hold);
    motion.vertical(hold);
  }
  ASSERT_EQ(scoredAt.size(), 2u) << "the plan does not pass the first two pairs";
  ASSERT_GT(over, scoredAt[1]);
  ASSERT_LT(over - scoredAt[1], 200);

  // The session: the plan's hand, with dumps around each point and the end.
  std::ostringstream script;
  script << "wait " << kMainSceneFrames << "\n";
  const std::vector<std::pair<int, std::string>> checkpoints = {{scoredAt[0] - 1, "point0-before"},
                                                                {scoredAt[0], "point0"},
                                                                {scoredAt[1] - 1, "point1-before"},
                                                                {scoredAt[1], "point1"},
                                                                {scoredAt[1] + 60, "sped-up"},
                                                                {over, "over"},
                                                                {over + 3, "shaking"},
                                                                {over + 40, "shaken"},
                                                                {over + 74, "before-screen"},
                                                                {over + 77, "replayed"}};
  // Expand the hand into one line per frame, then insert the dumps after their frames.
  std::vector<std::string> perFrame;
  for (std::size_t i = 0; i < holding.size(); ++i) {
    if (i == 0) {
      perFrame.push_back("press 540 1000");
    } else if (holding[i] != holding[i - 1]) {
      perFrame.push_back(holding[i] ? "press 540 1000" : "release");
    } else {
      perFrame.push_back("wait 1");
    }
  }
  while (static_cast<int>(perFrame.size()) < over + 80) perFrame.push_back("wait 1");
  std::size_t checkpoint = 0;
  for (std::size_t i = 0; i < perFrame.size(); ++i) {
    script << perFrame[i] << "\n";
    while (checkpoint < checkpoints.size() && checkpoints[checkpoint].first == static_cast<int>(i) + 1) {
      script << "dump " << checkpoints[checkpoint].second << ".json\n";
      ++checkpoint;
    }
  }
  const e2e::ProgramRun r = play(script.str());
  ASSERT_EQ(r.status, 0) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);

  const nlohmann::json p0b = readJson("point0-before.json"), p0 = readJson("point0.json");
  const nlohmann::json p1b = readJson("point1-before.json"), p1 = readJson("point1.json");
  EXPECT_EQ(p0b["score"], 0);
  EXPECT_EQ(p0["score"], 1);
  EXPECT_EQ(p1b["score"], 1);
  EXPECT_EQ(p1["score"], 2);
  EXPECT_EQ(p1["gameState"], 1);
  // After two points the hero covers 502 ÷ 60 a frame: 60 frames later he is 502 further on.
  const nlohmann::json sped = readJson("sped-up.json");
  EXPECT_NEAR(heroX(sped) - heroX(p1), 502.0f, 0.05f);
  EXPECT_EQ(sped["score"], 2);

  // The end: the state, the burst at the hero, the hidden hero and course, the shake.
  const nlohmann::json end = readJson("over.json"), shaking = readJson("shaking.json");
  const nlohmann::json shaken = readJson("shaken.json");
  EXPECT_EQ(end["gameState"], 2);
  EXPECT_EQ(end["score"], 2);
  EXPECT_FALSE(hero(end)["visible"].get<bool>());
  for (const nlohmann::json* obstacle : obstacles(end)) EXPECT_FALSE((*obstacle)["visible"].get<bool>());
  EXPECT_TRUE(hasType(world(end), "MyParticleSystemQuad"));
  const nlohmann::json* rootBefore = e2e::findNode(p1["scene"], "gameLayer");
  const nlohmann::json* rootShaking = e2e::findNode(shaking["scene"], "gameLayer");
  const nlohmann::json* rootShaken = e2e::findNode(shaken["scene"], "gameLayer");
  ASSERT_TRUE(rootBefore && rootShaking && rootShaken);
  EXPECT_NE((*rootShaking)["position"], (*rootBefore)["position"]);
  EXPECT_NEAR((*rootShaken)["position"][0].get<double>(), (*rootBefore)["position"][0].get<double>(), 1e-3);
  EXPECT_NEAR((*rootShaken)["position"][1].get<double>(), (*rootBefore)["position"][1].get<double>(), 1e-3);

  // 1.25 s later the game-over screen records the round and, with no video to offer, replays:
  // a fresh game layer and home screen on the running scene, a new round waiting.
  const nlohmann::json waiting = readJson("before-screen.json"), replayed = readJson("replayed.json");
  EXPECT_EQ(types(waiting["scene"]), std::vector<std::string>{"MainScene"});
  EXPECT_FALSE(waiting["profile"].contains("allScore"));
  EXPECT_EQ(types(replayed["scene"]), (std::vector<std::string>{"MainScene", "gameLayer", "homeLayer"}));
  EXPECT_EQ(replayed["profile"]["allScore"], 2);
  EXPECT_EQ(replayed["profile"]["maxScore"], 2);
  EXPECT_EQ(replayed["gameState"], 0);
  EXPECT_EQ(e2e::countNodes(replayed["scene"], "root_game"), 1);
  EXPECT_TRUE(obstacles(replayed).empty());
}

// The countdown: the labels of the game layer.
std::vector<const nlohmann::json*> countdownLabels(const nlohmann::json& dump) {
  std::vector<const nlohmann::json*> labels;
  std::vector<const nlohmann::json*> stack = {&dump["scene"]};
  while (!stack.empty()) {
    const nlohmann::json* node = stack.back();
    stack.pop_back();
    if (!node->contains("children")) continue;
    for (const nlohmann::json& child : (*node)["children"]) {
      if ((*node)["type"] == "gameLayer" && child["type"] == "Label") labels.push_back(&child);
      stack.push_back(&child);
    }
  }
  return labels;
}

// The text and visibility of the one countdown label.
std::pair<std::string, bool> countdown(const nlohmann::json& dump) {
  const std::vector<const nlohmann::json*> labels = countdownLabels(dump);
  EXPECT_EQ(labels.size(), 1u);
  if (labels.size() != 1) return {"", false};
  return {(*labels[0])["text"].get<std::string>(), (*labels[0])["visible"].get<bool>()};
}

// A round that ends, a rewarded video watched to the end while the game-over screen offers it,
// and the round going on after the countdown from where the hero fell.
TEST_F(ZephyrlineRound, AContinueAfterAFinishedVideoCountsDownAndGoesOn) {
  std::ostringstream script;
  script << "wait " << kMainSceneFrames << "\npress 540 1000\nwait 150\ndump over.json\n";
  script << "callback reward finished\nwait 1\ndump continued.json\n";
  script << "wait 65\ndump two.json\nwait 65\ndump one.json\nwait 70\ndump going.json\n";
  const e2e::ProgramRun r = playWithSdk(script.str());
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json over = readJson("over.json"), continued = readJson("continued.json");
  const nlohmann::json two = readJson("two.json"), one = readJson("one.json"), going = readJson("going.json");
  EXPECT_EQ(over["gameState"], 2);
  EXPECT_TRUE(hasType(over["scene"], "overLayer"));

  // The game-over screen has gone; the hero is back at mid height with the way ahead cleared.
  EXPECT_FALSE(hasType(continued["scene"], "overLayer"));
  EXPECT_TRUE(hero(continued)["visible"].get<bool>());
  EXPECT_EQ(heroY(continued), 960.0f);
  const float x = heroX(continued);
  EXPECT_EQ(x, heroX(over));
  for (const nlohmann::json* obstacle : obstacles(continued)) {
    EXPECT_GE((*obstacle)["position"][0].get<float>() - x, 500.0f);
    EXPECT_TRUE((*obstacle)["visible"].get<bool>());
  }
  EXPECT_EQ(countdown(continued), std::make_pair(std::string("3"), true));
  EXPECT_EQ(countdown(two), std::make_pair(std::string("2"), true));
  EXPECT_EQ(countdown(one), std::make_pair(std::string("1"), true));
  EXPECT_EQ(one["gameState"], 2);
  EXPECT_EQ(heroX(one), x);  // still waiting

  EXPECT_FALSE(countdown(going).second);
  EXPECT_EQ(going["gameState"], 1);
  EXPECT_GT(heroX(going), x);
  EXPECT_EQ(going["score"], 0);
}

// On a phone the facade reports as notched, the game layer's four bands move out by 200, the
// lower two down and the upper two up; elsewhere they stay where the layout puts them.
TEST_F(ZephyrlineRound, OnANotchedScreenTheBandsMoveOutward) {
  std::ostringstream script;
  script << "wait " << kMainSceneFrames << "\ndump d.json\n";
  auto bandsY = [](const nlohmann::json& dump) {
    const nlohmann::json* game = nullptr;
    for (const nlohmann::json& layer : dump["scene"]["children"][0]["children"]) {
      if (layer["type"] == "gameLayer") game = &layer;
    }
    std::vector<double> y;
    EXPECT_NE(game, nullptr);
    if (game == nullptr) return y;
    for (const char* name : {"root_1", "root_1_0", "root_2", "root_2_0"}) {
      const nlohmann::json* band = e2e::findNode(*game, name);
      EXPECT_NE(band, nullptr) << name;
      y.push_back(band != nullptr ? (*band)["position"][1].get<double>() : 0.0);
    }
    return y;
  };
  ASSERT_EQ(playWithSdk(script.str()).status, 0);
  const std::vector<double> plain = bandsY(readJson("d.json"));
  ASSERT_EQ(playWithSdk(script.str(), std::vector<std::string>{"--tall"}).status, 0);
  const std::vector<double> tall = bandsY(readJson("d.json"));
  ASSERT_EQ(plain.size(), 4u);
  ASSERT_EQ(tall.size(), 4u);
  EXPECT_DOUBLE_EQ(tall[0], plain[0] - 200);
  EXPECT_DOUBLE_EQ(tall[1], plain[1] - 200);
  EXPECT_DOUBLE_EQ(tall[2], plain[2] + 200);
  EXPECT_DOUBLE_EQ(tall[3], plain[3] + 200);
}

}  // namespace
