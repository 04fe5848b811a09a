// Soaks. The soak of --soak: rounds across every screen (the bot's play mixed with random taps,
// the background and back, shop and settings visits, revives with every video outcome of the SDK
// stand-in), checked by the program at each game-over screen; and killed with SIGKILL at a
// random moment, after which the reopened profile holds every value the soak logged before.
// And bot sessions in a row on one profile, some of them killed: after each the reopened profile
// keeps every counter, "allScore" is the sum of every round's score the bot saw end, the unlocks
// stay unlocked. ZL_SOAK_ROUNDS sets how many bot rounds to play (two by default, so the suite
// stays quick).
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/FileUtils.hpp"
#include "engine/storage/UserDefault.hpp"
#include "tests/e2e/Program.hpp"
#include "tests/support/TargetProgram.hpp"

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

// The profiles a soak's log says it saw, in order ("soak: profile {...}" lines).
std::vector<nlohmann::json> loggedProfiles(const std::string& log) {
  std::vector<nlohmann::json> profiles;
  std::istringstream lines(log);
  const std::string mark = "soak: profile ";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(mark, 0) == 0) profiles.push_back(nlohmann::json::parse(line.substr(mark.size())));
  }
  return profiles;
}

int countLines(const std::string& log, const std::string& part) {
  int n = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

class ZephyrlineSoak : public e2e::ProgramTest {
 protected:
  // The soak with the SDK stand-in: under the sanitizers the JVM keeps its own SIGSEGV handling,
  // and LeakSanitizer checks the run with the VM's own lifetime allocations set aside.
  e2e::ProgramRun soakWithSdk(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--headless", "--renderer", "software", "--data-dir",
                                    file("data"), "--date",     "20260101"};
    all.insert(all.end(), args.begin(), args.end());
    return run(all, {{"ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=1"},
                     {"LSAN_OPTIONS", "suppressions=" ZL_LSAN_JVM_SUPPRESSIONS}});
  }

  // Starts a soak without the SDK on the shared profile and kills it with SIGKILL once it has
  // logged its first profile and a random while more has passed. Returns its log.
  std::string killedSoak(unsigned seed, int extraMs) {
    const std::string errPath = file(".soak-stderr");
    std::vector<std::string> args = {"--headless", "--no-sdk",           "--renderer", "software",
                                     "--data-dir", file("data"),         "--date",     "20260101",
                                     "--seed",     std::to_string(seed), "--soak",     "100000"};
    std::remove(errPath.c_str());  // the log of the soak before must not pass for this one's
    const pid_t pid = fork();
    if (pid == 0) {
      if (!std::freopen(errPath.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout) ||
          chdir(m_dir.c_str()) != 0)
        _exit(127);
      zltest::execTarget(ZEPHYRLINE_PATH, args);
      _exit(127);
    }
    // Until the first check is logged (or the program has ended by itself, which the log shows).
    int raw = 0;
    bool ended = false;
    while (read(".soak-stderr").find("soak: profile ") == std::string::npos) {
      if (waitpid(pid, &raw, WNOHANG) == pid) {
        ended = true;
        break;
      }
      usleep(20000);
    }
    if (!ended) {
      usleep(static_cast<useconds_t>(extraMs) * 1000);
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
    }
    const std::string log = read(".soak-stderr");
    EXPECT_FALSE(ended) << "the soak ended by itself: " << log;
    return log;
  }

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
      zltest::execTarget(ZEPHYRLINE_PATH, args);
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

namespace {

// Twelve rounds: the soak deals each round's first game-over screen its ending from a deck of
// eleven, so it revives with a video that finishes, one that is closed early and one that
// arrives late, and meets a screen with no video ready; it visits the shop and the settings and
// goes to the background and back.
TEST_F(ZephyrlineSoak, ASoakWithTheStandInCoversEveryScreenAndVideoOutcome) {
  const e2e::ProgramRun r = soakWithSdk({"--soak", "12", "--seed", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(countLines(r.err, "soak: done: 12 of 12 rounds"), 1) << r.err;
  EXPECT_EQ(countLines(r.err, "FAILED"), 0) << r.err;
  for (const char* seen :
       {": video finish", ": video abort", ": video late ", "no video ready", ", revived", "shop visit",
        "shop: head ", "settings visit", "settings closed, sound ", ": background", ": foreground after "}) {
    EXPECT_GE(countLines(r.err, seen), 1) << "missing: " << seen << "\n" << r.err;
  }
  // One checked line per game-over screen, each followed by the profile it saw; the last
  // profile is the one the program leaves.
  const std::vector<nlohmann::json> profiles = loggedProfiles(r.err);
  EXPECT_EQ(static_cast<int>(profiles.size()), countLines(r.err, " game over: score "));
  ASSERT_FALSE(profiles.empty());
  const e2e::ProgramRun reopened = runHeadless(
      {"--renderer", "software", "--date", "20260101", "--frames", "1", "--dump", "reopened.json"});
  ASSERT_EQ(reopened.status, 0) << reopened.err;
  EXPECT_EQ(readJson("reopened.json")["profile"]["allScore"], profiles.back()["allScore"]);
}

// Killed at random moments, three soaks in a row on one profile: each reopened profile holds
// every value the killed soak logged (the counters at least as high, every unlock and the passed
// tutorial still true, no key gone). Without the SDK the soak says so once and offers no revive.
TEST_F(ZephyrlineSoak, AKilledSoakLosesNoValueItLogged) {
  std::mt19937 random(20260101);
  for (int session = 0; session < 3 && !HasFailure(); ++session) {
    const std::string log =
        killedSoak(static_cast<unsigned>(random() % 1000), static_cast<int>(random() % 800));
    EXPECT_EQ(countLines(log, "soak: the SDK stand-in is not running: the soak plays with no videos"), 1)
        << log;
    EXPECT_EQ(countLines(log, "revive tapped"), 0) << log;
    const std::vector<nlohmann::json> logged = loggedProfiles(log);
    ASSERT_FALSE(logged.empty()) << log;
    const nlohmann::json after = reopen();
    for (const nlohmann::json& seen : logged) {
      for (const auto& [key, value] : seen.items()) {
        ASSERT_TRUE(after.contains(key)) << key << " gone, session " << session << ": " << log;
        const bool counter = std::find(kCounters.begin(), kCounters.end(), key) != kCounters.end();
        if (counter) {
          EXPECT_GE(after[key].get<long long>(), value.get<long long>()) << key << ", session " << session;
        }
        const bool keepsTrue = key.rfind("head_", 0) == 0 || key == "xinshouguoguan";
        if (keepsTrue && value == true) {
          EXPECT_EQ(after[key], true) << key << ", session " << session;
        }
      }
    }
  }
}

}  // namespace

namespace {

// Headless nothing reads the window's events, where SDL turns Ctrl-C and SIGTERM into a quit
// request: a long soak still ends at the next frame, with its summary, when either arrives.
TEST_F(ZephyrlineSoak, AnInterruptedSoakEndsAtOnceWithItsSummary) {
  constexpr int kFramesAtMost = 200000;  // where a soak that ignored the signal would stop
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    const std::string errPath = file(".soak-stderr");
    std::remove(errPath.c_str());
    std::vector<std::string> args = {
        "--headless", "--no-sdk", "--renderer", "software", "--data-dir",
        file("data"), "--soak",   "1000000",    "--frames", std::to_string(kFramesAtMost)};
    const pid_t pid = fork();
    if (pid == 0) {
      if (!std::freopen(errPath.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(127);
      zltest::execTarget(ZEPHYRLINE_PATH, args);
      _exit(127);
    }
    // Once the sound is open, SDL handles the signals.
    while (read(".soak-stderr").find("audio: ") == std::string::npos) usleep(20000);
    kill(pid, signal);
    int raw = 0;
    waitpid(pid, &raw, 0);
    const std::string log = read(".soak-stderr");
    ASSERT_TRUE(WIFEXITED(raw)) << log;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << log;
    const std::size_t done = log.find("soak: done: ");
    ASSERT_NE(done, std::string::npos) << log;
    EXPECT_NE(log.find("ended early, passed so far", done), std::string::npos) << log.substr(done);
    const std::size_t frames = log.find(" frames in ", done);
    ASSERT_NE(frames, std::string::npos) << log.substr(done);
    const std::size_t from = log.rfind(' ', frames - 1) + 1;
    EXPECT_LT(std::stoll(log.substr(from, frames - from)), kFramesAtMost) << log.substr(done);
  }
}

// A profile that holds a key that is not UTF-8 (an older build let one in) does not stop a soak:
// its profile lines show the key escaped.
TEST_F(ZephyrlineSoak, ASoakGoesOnWithAProfileKeyThatIsNotUtf8) {
  engine::FileUtils::getInstance()->setWritablePath(file("data"));
  ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectories(file("data")));
  engine::UserDefault::resetInstance();
  engine::UserDefault::getInstance()->setIntegerForKey("best\xff", 41);
  engine::UserDefault::resetInstance();
  const e2e::ProgramRun r =
      runHeadless({"--renderer", "software", "--soak", "1", "--seed", "5", "--date", "20260101"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(countLines(r.err, "soak: done: 1 of 1 rounds"), 1) << r.err;
  const std::vector<nlohmann::json> profiles = loggedProfiles(r.err);
  ASSERT_FALSE(profiles.empty()) << r.err;
  EXPECT_EQ(profiles.back()["best\\xFF"], 41) << profiles.back();
}

}  // namespace
