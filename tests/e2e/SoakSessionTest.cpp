// A soak: many bot sessions in a row on one profile, some of them killed with SIGKILL at a random
// moment. After each session the profile is reopened and checked: the program never crashed, the
// counters never went down, "allScore" is the sum of every round's score the bot saw end, the
// unlocks stay unlocked, and a killed session lost none of what it had written before the kill.
// ZL_SOAK_ROUNDS sets how many rounds to play (two by default, so the suite stays quick; a
// headless frame with the software renderer costs about 20 ms here).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/Program.hpp"

namespace {

constexpr int kDefaultRounds = 2;
// The counters the game only ever adds to.
const std::vector<std::string> kCounters = {"maxScore", "allScore", "playGameCount", "playGameTime"};

// The scores of the rounds a bot session's log says were over.
std::vector<int> roundScores(const std::string& log) {
  std::vector<int> scores;
  const std::string mark = "over: score ";
  for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
    scores.push_back(std::atoi(log.c_str() + at + mark.size()));
  return scores;
}

class ZephyrlineSoak : public e2e::ProgramTest {
 protected:
  // The bot plays `frames` frames headless on the shared profile; killed after `killAfterMs` ms
  // when it is positive. Returns the session's log and whether it ran to its end.
  bool botSession(unsigned seed, int frames, int killAfterMs, std::string& log) {
    std::vector<std::string> args = {"--headless",          "--no-sdk",   "--renderer", "software",
                                     "--data-dir",          file("data"), "--bot",      "--seed",
                                     std::to_string(seed),  "--date",     "20260101",   "--frames",
                                     std::to_string(frames)};
    if (killAfterMs <= 0) {
      const e2e::ProgramRun r = run(args);
      log = r.err;
      EXPECT_EQ(r.status, 0) << "seed " << seed << ": " << r.err;
      return true;
    }
    const std::string errPath = file(".soak-stderr");
    const pid_t pid = fork();
    if (pid == 0) {
      if (!std::freopen(errPath.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout) ||
          chdir(m_dir.c_str()) != 0)
        _exit(127);
      std::vector<char*> argv = {const_cast<char*>(ZEPHYRLINE_PATH)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(ZEPHYRLINE_PATH, argv.data());
      _exit(127);
    }
    usleep(static_cast<useconds_t>(killAfterMs) * 1000);
    kill(pid, SIGKILL);
    int raw = 0;
    waitpid(pid, &raw, 0);
    log = read(".soak-stderr");
    if (WIFEXITED(raw)) {
      EXPECT_EQ(WEXITSTATUS(raw), 0) << "seed " << seed << ": " << log;
    }
    return WIFEXITED(raw);
  }

  // The profile as the program reopens it.
  nlohmann::json reopen() {
    const e2e::ProgramRun r = runHeadless(
        {"--renderer", "software", "--date", "20260101", "--frames", "1", "--dump", "reopened.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    return readJson("reopened.json")["profile"];
  }
};

TEST_F(ZephyrlineSoak, RoundsOnOneProfileKeepEveryCounterTotalAndUnlock) {
  const char* wanted = std::getenv("ZL_SOAK_ROUNDS");
  const int rounds = wanted != nullptr ? std::max(1, std::atoi(wanted)) : kDefaultRounds;
  std::mt19937 random(20260101);
  nlohmann::json before = nlohmann::json::object();
  long long seenTotal = 0;
  int played = 0;
  for (int session = 0; played < rounds && !HasFailure(); ++session) {
    const unsigned seed = random();
    const bool killed = random() % 4 == 0;
    std::string log;
    const bool finished = botSession(seed, 400 + static_cast<int>(random() % 800),
                                     killed ? 200 + static_cast<int>(random() % 1500) : 0, log);
    const std::vector<int> scores = roundScores(log);
    for (int s : scores) seenTotal += s;
    played += static_cast<int>(scores.size()) + (scores.empty() ? 1 : 0);

    const nlohmann::json after = reopen();
    for (const std::string& key : kCounters)
      EXPECT_GE(after.value(key, 0), before.value(key, 0)) << key << " went down, session " << session;
    for (const auto& [key, value] : before.items())
      if (key.rfind("head_", 0) == 0 && value == true) {
        EXPECT_EQ(after.value(key, false), true) << key << " undone, session " << session;
      }
    // The total grows when the game-over screen comes up, 1.25 s after the crash the bot saw:
    // a session may end (or be killed) in between, leaving out the last round's score.
    const long long total = after.value("allScore", 0);
    const long long lastScore = scores.empty() ? 0 : scores.back();
    if (finished) {
      EXPECT_TRUE(total == seenTotal || total == seenTotal - lastScore)
          << "allScore " << total << ", seen " << seenTotal << ", session " << session << ": " << log;
    } else {
      // Killed: every round whose game-over screen came up is kept; one more may be too.
      EXPECT_GE(total, seenTotal - lastScore) << "killed session " << session << ": " << log;
    }
    seenTotal = total;
    before = after;
  }
  std::printf("soak: %d rounds, allScore %lld\n", played, seenTotal);
}

}  // namespace
