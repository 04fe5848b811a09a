// The bot of --bot, headless from a first start: it passes the tutorial, starts rounds from the
// home screen and scores in them, and says how each round ended.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/Program.hpp"

namespace {

class ZephyrlineBot : public e2e::ProgramTest {};

// Seed 2: the bot's first round there ends within the session (at frame 1243, score 13).
TEST_F(ZephyrlineBot, TheBotPassesTheTutorialAndScoresInItsRounds) {
  const e2e::ProgramRun r = runHeadless({"--renderer", "software", "--bot", "--seed", "2", "--date",
                                         "20260101", "--frames", "1500", "--dump", "d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json dump = readJson("d.json");
  EXPECT_EQ(dump["profile"]["xinshouguoguan"], true);
  EXPECT_GE(dump["profile"].value("playGameCount", 0), 1);
  const std::size_t line = r.err.find("bot: round 1 over: score ");
  ASSERT_NE(line, std::string::npos) << r.err;
  EXPECT_GT(std::stoi(r.err.substr(line + 25)), 0) << r.err.substr(line, 40);
}

}  // namespace
