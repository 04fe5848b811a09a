// Sessions that replace the profile or play a recording back leave the player's own profile in the
// default data folder as it is, unless the command line names that folder.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/e2e/Program.hpp"

namespace {

class ZephyrlineDataFolder : public e2e::ProgramTest {
 protected:
  // The player's folder under XDG_DATA_HOME, and the temporary folders' parent.
  std::map<std::string, std::optional<std::string>> env() const {
    return {{"XDG_DATA_HOME", file("xdg")}, {"TMPDIR", file("tmp")}};
  }
  std::string playersFolder() const { return file("xdg/zephyrline"); }

  // The player's profile as a dump shows it (the demo keeps nothing in the profile itself).
  nlohmann::json playersProfile() {
    const e2e::ProgramRun r = run({"--headless", "--no-sdk", "--demo", "--data-dir", playersFolder(),
                                   "--frames", "1", "--dump", "players.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    return readJson("players.json")["profile"];
  }

  // Names in the temporary folders' parent.
  // Through std::filesystem: on armv7 readdir() ends at once where an inode number does not fit
  // its 32 bits, and the folder looked empty.
  std::vector<std::string> leftInTmp() const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(file("tmp"), error), end; !error && it != end;
         it.increment(error))
      names.push_back(it->path().filename().string());
    return names;
  }
};

TEST_F(ZephyrlineDataFolder, ProfileRunsAndReplaysLeaveThePlayersProfileAsItIs) {
  // A player with progress, in the default folder.
  const nlohmann::json progress =
      nlohmann::json::parse(R"({"xinshouguoguan": true, "maxScore": 99, "allScore": 512, "head_7": true})");
  write("progress.json", progress.dump());
  ASSERT_EQ(run({"--headless", "--no-sdk", "--demo", "--data-dir", playersFolder(), "--profile",
                 "progress.json", "--frames", "1"})
                .status,
            0);
  ASSERT_EQ(playersProfile(), progress);
  ASSERT_EQ(::mkdir(file("tmp").c_str(), 0755), 0);

  // A round from a fresh profile, recorded, then the recording played back, then a recording made in
  // the player's own folder played back: none of them names a folder.
  write("fresh.json", "{}");
  write("round.txt", "wait 200\npress 540 900\nwait 30\nrelease\nwait 30\n");
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* because;  // the option the run's line names, or null for a run in the player's folder
  } runs[] = {
      {"a fresh profile, recorded",
       {"--profile", "fresh.json", "--seed", "7", "--script", "round.txt", "--record", "fresh.rec", "--dump",
        "fresh-recorded.json"},
       "--profile"},
      {"its replay", {"--replay", "fresh.rec", "--dump", "fresh-replayed.json"}, "--replay"},
      {"a profile and a replay", {"--profile", "fresh.json", "--replay", "fresh.rec"}, "--replay"},
      {"a round on the player's profile, recorded",
       {"--seed", "8", "--script", "round.txt", "--record", "own.rec", "--dump", "own.json"},
       nullptr},
      {"its replay", {"--replay", "own.rec", "--dump", "own-replayed.json"}, "--replay"},
  };
  nlohmann::json expected = progress;
  for (const auto& r : runs) {
    std::vector<std::string> args = {"--headless", "--no-sdk"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    const e2e::ProgramRun ran = run(args, env());
    ASSERT_EQ(ran.status, 0) << r.what << "\n" << ran.err;
    if (r.because != nullptr) {
      EXPECT_NE(ran.err.find(std::string(r.because) + " plays in a fresh data folder, " + file("tmp") +
                             "/zephyrline-data-"),
                std::string::npos)
          << r.what << "\n"
          << ran.err;
      EXPECT_NE(ran.err.find("--data-dir names the folder to use"), std::string::npos) << ran.err;
      EXPECT_EQ(leftInTmp(), std::vector<std::string>()) << r.what << ": the fresh folder stays";
    } else {
      expected = readJson("own.json")["profile"];  // the player played a round
      EXPECT_EQ(expected["playGameCount"], 1);
      EXPECT_EQ(ran.err.find("fresh data folder"), std::string::npos) << ran.err;
    }
    EXPECT_EQ(playersProfile(), expected) << r.what;
  }

  // The recordings start from the profile their sessions started from, so each replay ends as its
  // session did: the fresh player's tutorial, and the player's own round.
  const nlohmann::json freshRecorded = readJson("fresh-recorded.json"), ownRecorded = readJson("own.json");
  EXPECT_EQ(freshRecorded["gameState"], 4);
  EXPECT_EQ(readJson("fresh-replayed.json")["profile"], freshRecorded["profile"]);
  EXPECT_EQ(readJson("fresh-replayed.json")["gameState"], freshRecorded["gameState"]);
  EXPECT_NE(read("own.rec").find("\"maxScore\":99"), std::string::npos) << read("own.rec").substr(0, 300);
  EXPECT_EQ(readJson("own-replayed.json")["profile"], ownRecorded["profile"]);
  EXPECT_EQ(readJson("own-replayed.json")["score"], ownRecorded["score"]);
}

TEST_F(ZephyrlineDataFolder, ASessionThatFailsKeepsItsFreshFolderAndSaysWhere) {
  // A script that fails at a step: what it left in the folder may tell why.
  write("fresh.json", "{}");
  write("bad.txt", "wait 2\ntap NoSuchNode\n");
  ASSERT_EQ(::mkdir(file("tmp").c_str(), 0755), 0);
  const e2e::ProgramRun r =
      run({"--headless", "--no-sdk", "--profile", "fresh.json", "--script", "bad.txt"}, env());
  EXPECT_EQ(r.status, 2) << r.err;
  const std::vector<std::string> left = leftInTmp();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(r.err.find("the data folder " + file("tmp/" + left[0]) + "/ is kept"), std::string::npos)
      << r.err;
}

}  // namespace
