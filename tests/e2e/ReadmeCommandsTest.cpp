// Every command block of the README runs as written, one test each: in a scratch folder whose
// build/ is the build under test and whose scripts/ are the tree's, for a player whose own profile
// (under HOME) holds progress that must survive the command. A window command plays in a real
// window of a virtual X server and is closed after a few seconds, as a player closes it.
//
// A block is a command block when it is indented four spaces after a blank line, or fenced without
// a language or as sh; a block fenced as `text` is a listing. A block is skipped only when the
// README marks it, in an HTML comment right before it, with a marker this test knows (kSkips):
//   <!-- readme-commands: skip NAME (why, for the reader) -->
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Program.hpp"
#include "tests/e2e/XServer.hpp"
#include "tests/support/TargetProgram.hpp"

namespace {

// The blocks the README may mark to be skipped, and why they are not run here.
const std::map<std::string, std::string> kSkips = {
    {"play",
     "scripts/play.sh installs, builds the tree and plays until the window is closed; the suite runs "
     "from that build, and the window's own commands run below"},
    {"suite", "it builds the tree or runs this suite (or tests of it), which runs these commands"},
    {"sanitizer-soak",
     "a sanitizer build of the whole tree and a soak of 10000 rounds take far longer than the "
     "suite; CI runs the suite under the sanitizers and the soak's tests play soaks"},
    {"web",
     "it needs emscripten and Chromium (not among the suite's packages) and minutes to build the web "
     "libraries; its server runs until stopped"},
    {"cross",
     "it installs Debian's cross toolchains and the ARM libraries, builds the whole tree for ARM and "
     "runs the suite under emulation; .ci/run runs it for arm64"},
};

// What a block must be marked for, never run from a test: installing packages, building the
// tree, running the suite.
const char* const kNeverRun[] = {"setup.sh", "play.sh", "test.sh", "apt-get", "ctest"};

// What the README says a command prints, by a part of the block: its output must hold it.
const struct {
  const char* block;
  const char* prints;
} kPrints[] = {
    {"--headless --renderer software --no-sdk --bot", "bot: round 1 over: score"},
    {"--soak 20 --seed 7", "soak: done: 20 of 20 rounds"},
    {"--video abort --script s.txt", "sdk: video abort"},
};

// Seconds a window command plays before it is closed, and that a whole block may take.
constexpr int kWindowSeconds = 4;
constexpr int kBlockSeconds = 240;

// The player's progress, in the profile of the default data folder.
constexpr const char* kProgress =
    R"({"xinshouguoguan": true, "maxScore": 99, "allScore": 512, "playGameCount": 20, "head_7": true})";

struct Block {
  int line = 0;          // of its first line in the README
  std::string commands;  // the block's text, without its indentation
  std::string skip;      // the marker's name, when marked
};

// Reads the README's command blocks.
std::vector<Block> readmeBlocks() {
  std::ifstream in(std::string(ZL_E2E_SOURCE_DIR) + "/README.md");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<Block> blocks;
  std::string marker;
  const std::string markerStart = "<!-- readme-commands: skip ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind(markerStart, 0) == 0) {
      const std::string rest = line.substr(markerStart.size());
      marker = rest.substr(0, rest.find(' '));
      continue;
    }
    const bool fenced = line.rfind("```", 0) == 0;
    const bool indented =
        line.rfind("    ", 0) == 0 && (i == 0 || lines[i - 1].empty() || lines[i - 1].rfind("<!--", 0) == 0);
    if (!fenced && !indented) {
      if (!line.empty()) marker.clear();  // a marker belongs to the block right after it
      continue;
    }
    Block block;
    block.line = static_cast<int>(i) + 1;
    block.skip = marker;
    marker.clear();
    if (fenced) {
      const std::string language = line.substr(3);
      for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i) block.commands += lines[i] + "\n";
      if (language != "" && language != "sh" && language != "bash") continue;  // a listing
    } else {
      for (; i < lines.size() && (lines[i].rfind("    ", 0) == 0 || lines[i].empty()); ++i) {
        if (lines[i].empty() && (i + 1 >= lines.size() || lines[i + 1].rfind("    ", 0) != 0)) break;
        block.commands += (lines[i].empty() ? "" : lines[i].substr(4)) + "\n";
      }
      --i;
    }
    blocks.push_back(block);
  }
  return blocks;
}

void PrintTo(const Block& block, std::ostream* out) {
  *out << "README.md:" << block.line;
}

class ReadmeCommand : public e2e::ProgramTest, public testing::WithParamInterface<Block> {
 protected:
  // Makes the scratch folder look like the tree with a build: build/ holds the build's folders and
  // files, except that its program is closed after a few seconds when it opens a window.
  void setUpTree() {
    const std::string build = ZL_E2E_BUILD_DIR;
    linkEntries(build, file("build"), "host");
    linkEntries(build + "/host", file("build/host"), "desktop");
    linkEntries(build + "/host/desktop", file("build/host/desktop"), "zephyrline");
    write("build/host/desktop/zephyrline",
          "#!/bin/sh\n"
          "case \" $* \" in *\" --headless \"*) exec '" ZEPHYRLINE_PATH
          "' \"$@\";; esac\n"
          "exec timeout --preserve-status -s TERM " +
              std::to_string(kWindowSeconds) + " '" ZEPHYRLINE_PATH "' \"$@\"\n");
    ::chmod(file("build/host/desktop/zephyrline").c_str(), 0755);
    ASSERT_EQ(::symlink((std::string(ZL_E2E_SOURCE_DIR) + "/scripts").c_str(), file("scripts").c_str()), 0);
    // A page a command opens goes to a stand-in for the desktop's opener.
    ::mkdir(file("bin").c_str(), 0755);
    write("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + file("opened.txt") + "'\n");
    ::chmod(file("bin/xdg-open").c_str(), 0755);
    ::mkdir(file("home").c_str(), 0755);
    ::mkdir(file("tmp").c_str(), 0755);
  }

  // Links every entry of `from` into the new folder `to`, except `except` (made as a folder).
  void linkEntries(const std::string& from, const std::string& to, const std::string& except) {
    ASSERT_EQ(::mkdir(to.c_str(), 0755), 0) << to;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(from.c_str()), &::closedir);
    ASSERT_NE(dir, nullptr) << from;
    while (const dirent* entry = ::readdir(dir.get())) {
      const std::string name = entry->d_name;
      if (name == "." || name == ".." || name == except) continue;
      ASSERT_EQ(::symlink((from + "/" + name).c_str(), (to + "/" + name).c_str()), 0) << name;
    }
  }

  std::string playersFolder() const { return file("home/.local/share/zephyrline"); }

  // The player's profile as a dump shows it.
  nlohmann::json playersProfile() {
    const e2e::ProgramRun r = run({"--headless", "--no-sdk", "--demo", "--data-dir", playersFolder(),
                                   "--frames", "1", "--dump", "players.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    return readJson("players.json")["profile"];
  }

  // Runs the block with bash in the scratch folder; its status (-1 when it had to be stopped) and
  // what it wrote.
  int runBlock(const std::string& commands, const std::string& display, std::string& output) {
    const std::string log = file(".block-output");
    const pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || chdir(m_dir.c_str()) != 0) _exit(127);
      dup2(out, 1);
      dup2(out, 2);
      setenv("HOME", file("home").c_str(), 1);
      setenv("TMPDIR", file("tmp").c_str(), 1);
      setenv("PATH", (file("bin") + ":/usr/local/bin:/usr/bin:/bin").c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // The SDK stand-in's VM keeps its own signal handling and lifetime allocations.
      setenv("ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0", 1);
      for (const char* name : {"XDG_DATA_HOME", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "ZL_BUILD_DIR",
                               "ZL_SCREENSHOT_DIR", "ZL_RENDERER"})
        unsetenv(name);
      if (display.empty())
        unsetenv("DISPLAY");
      else
        setenv("DISPLAY", display.c_str(), 1);
      execl("/bin/bash", "bash", "-euo", "pipefail", "-c", commands.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int raw = 0, status = -1;
    pid_t ended = 0;
    for (int waited = 0; waited < kBlockSeconds * 20 && ended == 0; ++waited) {
      ended = waitpid(pid, &raw, WNOHANG);
      if (ended == 0) usleep(50000);
    }
    if (ended == 0) {
      kill(-pid, SIGKILL);
      waitpid(pid, &raw, 0);
    } else if (WIFEXITED(raw)) {
      status = WEXITSTATUS(raw);
    }
    output = read(".block-output");
    return status;
  }
};

TEST_P(ReadmeCommand, RunsAsWrittenAndLeavesThePlayersProgress) {
  // The README's commands start the machine's own build by its path, which a cross build's
  // programs are not: the machine runs those only through the emulator.
  if (zltest::underEmulation()) GTEST_SKIP() << "the README's commands are the machine's own build's";
  const Block& block = GetParam();
  if (!block.skip.empty()) {
    const auto known = kSkips.find(block.skip);
    ASSERT_NE(known, kSkips.end()) << "README.md:" << block.line << " is marked with an unknown skip marker '"
                                   << block.skip << "'; add it to kSkips with the reason";
    GTEST_SKIP() << "marked '" << block.skip << "': " << known->second;
  }
  for (const char* never : kNeverRun) {
    ASSERT_EQ(block.commands.find(never), std::string::npos)
        << "README.md:" << block.line << " calls " << never << ", which a test must not run: mark it";
  }
  ASSERT_NO_FATAL_FAILURE(setUpTree());
  write("progress.json", kProgress);
  ASSERT_EQ(run({"--headless", "--no-sdk", "--demo", "--data-dir", playersFolder(), "--profile",
                 "progress.json", "--frames", "1"})
                .status,
            0);
  const nlohmann::json before = playersProfile();

  // A window command needs a display: a virtual X server with a window manager.
  std::unique_ptr<e2e::XServer> x;
  const bool opensAWindow = block.commands.find("build/host/desktop/zephyrline") != std::string::npos;
  if (opensAWindow) {
    x = std::make_unique<e2e::XServer>(1366, 768);
    if (!x->error().empty()) {
      bool headlessOnly = true;
      std::istringstream lines(block.commands);
      for (std::string line; std::getline(lines, line);) {
        if (line.find("build/host/desktop/zephyrline") != std::string::npos &&
            line.find("--headless") == std::string::npos)
          headlessOnly = false;
      }
      if (!headlessOnly) GTEST_SKIP() << "no virtual X server for its window: " << x->error();
      x.reset();
    }
  }

  std::string output;
  const int status = runBlock(block.commands, x ? x->display() : "", output);
  ASSERT_EQ(status, 0) << "README.md:" << block.line << ":\n" << block.commands << "--- output:\n" << output;
  for (const auto& p : kPrints) {
    if (block.commands.find(p.block) != std::string::npos) {
      EXPECT_NE(output.find(p.prints), std::string::npos) << "prints no '" << p.prints << "':\n" << output;
    }
  }

  // The player's progress survives: no count lower, no head locked again, the tutorial passed.
  const nlohmann::json after = playersProfile();
  for (const auto& [key, value] : before.items()) {
    ASSERT_TRUE(after.contains(key)) << key << " is gone from the player's profile: " << after.dump();
    if (value.is_boolean()) {
      EXPECT_EQ(after[key], value) << key;
    } else {
      EXPECT_GE(after[key].get<long long>(), value.get<long long>()) << key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeCommand, testing::ValuesIn(readmeBlocks()),
                         [](const testing::TestParamInfo<Block>& info) {
                           return "line_" + std::to_string(info.param.line);
                         });

TEST(ReadmeBlocks, TheReadmeHasItsTwoCommandsAndEveryMarkerIsKnown) {
  const std::vector<Block> blocks = readmeBlocks();
  int commands = 0;
  for (const Block& block : blocks) {
    if (block.commands == "./scripts/play.sh\n" || block.commands == "./scripts/test.sh\n") ++commands;
    if (!block.skip.empty()) {
      EXPECT_EQ(kSkips.count(block.skip), 1u) << "README.md:" << block.line;
    }
  }
  EXPECT_EQ(commands, 2);
}

}  // namespace
