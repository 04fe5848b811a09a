// Peak memory of a whole headless session of the program playing 10 rounds, each frame drawn: the
// zephyrline program is started as a child process, and its maximum resident set size (wait4) is
// the counter max_rss_MB. Two kinds of session:
//
// - scripted: from the home screen, the finger held until the hero flies into the ceiling, then
//   time for the next round, ten times. The player is past the tutorial with every head unlocked,
//   so no notice stops the rounds, and no rewarded video is ready, so each game over goes straight
//   back to the home screen. The dump after the last round must show exactly 10 rounds played
//   ("playGameCount").
// - soak (--soak 10, seed 7): a new player's tutorial, then ten rounds of the bot's play across
//   every screen (shop and settings visits, the background, revives with each video outcome). Its
//   log must end with all 10 rounds played and passed, and the dump show 10 rounds.
//
// Arguments: the kind (0 scripted, 1 soak), the renderer (0 OpenGL, 1 software) and the SDK
// stand-in (1 with its Java VM, as a player's session runs, 0 --no-sdk).
//
// BM_SessionPeakMemoryFloor runs zl_memory_floor (MemoryFloor.cpp) the same way: the same headless
// target and the 41 packaged pictures decoded, uploaded and drawn, with nothing else; the scripted
// sessions without the SDK stand-in are measured against it, renderer for renderer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 10;
constexpr int kHeadCount = 22;

// The scripted session: the main scene settles, then each round is a held press (the hero climbs
// into the ceiling), the release, and time for the game over to pass back to the home screen.
std::string tenRoundsScript() {
  std::ostringstream script;
  script << "wait 95\n";
  for (int round = 0; round < kRounds; ++round) script << "press 540 1000\nwait 200\nrelease\nwait 100\n";
  return script.str();
}

// A player past the tutorial with every head unlocked.
std::string playerProfile() {
  nlohmann::json profile = {{"xinshouguoguan", true}};
  for (int head = 0; head < kHeadCount; ++head) profile["head_" + std::to_string(head)] = true;
  return profile.dump();
}

bool writeText(const fs::path& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// What one child session left: its exit, its peak memory, the dump's rounds and its log.
struct SessionResult {
  bool exitedCleanly = false;
  long maxRssKilobytes = 0;
  long roundsPlayed = -1;
  std::string log;
};

// Runs the program with `args`, its output into `logPath`, and waits for it.
SessionResult runChild(const std::vector<std::string>& args, const fs::path& logPath,
                       const fs::path& dumpPath) {
  SessionResult result;
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return result;
  if (child == 0) {
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child) return result;
  result.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.maxRssKilobytes = usage.ru_maxrss;
  std::ifstream dump(dumpPath);
  const nlohmann::json parsed = nlohmann::json::parse(dump, nullptr, false);
  if (!parsed.is_discarded() && parsed.contains("profile"))
    result.roundsPlayed = parsed["profile"].value("playGameCount", 0L);
  std::ifstream log(logPath);
  result.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  return result;
}

void BM_SessionPeakMemory10Rounds(benchmark::State& state) {
  const bool soak = state.range(0) != 0;
  const bool software = state.range(1) != 0;
  const bool withSdk = state.range(2) != 0;
  const fs::path folder = fs::temp_directory_path() / ("bench-session-" + std::to_string(::getpid()));
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path dump = folder / "end.json";
  if (!writeText(folder / "rounds.txt", tenRoundsScript()) ||
      !writeText(folder / "profile.json", playerProfile())) {
    state.SkipWithError("cannot write the script or the profile");
    return;
  }
  double peakMegabytes = 0;
  for (auto _ : state) {
    fs::remove_all(folder / "data", error);
    fs::remove(dump, error);
    std::vector<std::string> args = {ZEPHYRLINE_PATH, "--headless",
                                     "--renderer",    software ? "software" : "opengl",
                                     "--data-dir",    (folder / "data").string(),
                                     "--dump",        dump.string()};
    if (soak) {
      args.insert(args.end(), {"--soak", std::to_string(kRounds), "--seed", "7"});
    } else {
      args.insert(args.end(),
                  {"--seed", "1767225600", "--date", "20260101", "--profile",
                   (folder / "profile.json").string(), "--script", (folder / "rounds.txt").string()});
      if (withSdk) args.insert(args.end(), {"--video", "none"});
    }
    if (!withSdk) args.push_back("--no-sdk");
    const SessionResult result = runChild(args, folder / "session.log", dump);
    if (!result.exitedCleanly) {
      state.SkipWithError(("the session failed; see " + (folder / "session.log").string()).c_str());
      return;  // the folder stays for a look
    }
    const std::string soakDone =
        "soak: done: " + std::to_string(kRounds) + " of " + std::to_string(kRounds) + " rounds";
    if (soak && (result.log.find(soakDone) == std::string::npos ||
                 result.log.find(": passed") == std::string::npos)) {
      state.SkipWithError(
          ("the soak did not play and pass 10 rounds; see " + (folder / "session.log").string()).c_str());
      return;
    }
    if (result.roundsPlayed != kRounds) {
      state.SkipWithError(
          ("the session played " + std::to_string(result.roundsPlayed) + " rounds, not 10").c_str());
      return;
    }
    peakMegabytes = std::max(peakMegabytes, static_cast<double>(result.maxRssKilobytes) / 1024.0);
  }
  state.counters["max_rss_MB"] = peakMegabytes;
  state.counters["rounds"] = kRounds;
  state.SetLabel(std::string(soak ? "soak, " : "scripted, ") + (software ? "software" : "opengl") +
                 (withSdk ? ", SDK stand-in" : ", no SDK"));
  fs::remove_all(folder, error);
}

void BM_SessionPeakMemoryFloor(benchmark::State& state) {
  const bool software = state.range(0) != 0;
  const fs::path folder = fs::temp_directory_path() / ("bench-floor-" + std::to_string(::getpid()));
  std::error_code error;
  fs::create_directories(folder, error);
  double peakMegabytes = 0;
  for (auto _ : state) {
    const SessionResult result =
        runChild({MEMORY_FLOOR_PATH, software ? "software" : "opengl", ZL_BUILD_ASSET_DIR "/temp/challenge"},
                 folder / "floor.log", folder / "none.json");
    if (!result.exitedCleanly) {
      state.SkipWithError(
          ("the floor did not show every picture; see " + (folder / "floor.log").string()).c_str());
      return;
    }
    peakMegabytes = std::max(peakMegabytes, static_cast<double>(result.maxRssKilobytes) / 1024.0);
  }
  state.counters["max_rss_MB"] = peakMegabytes;
  state.SetLabel(software ? "floor, software" : "floor, opengl");
  fs::remove_all(folder, error);
}

BENCHMARK(BM_SessionPeakMemoryFloor)
    ->ArgName("software")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

BENCHMARK(BM_SessionPeakMemory10Rounds)
    ->ArgNames({"soak", "software", "sdk"})
    ->Args({0, 0, 1})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 0, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
