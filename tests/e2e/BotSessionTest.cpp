// The bot of --bot, headless from a first start: it passes the tutorial, starts rounds from the
// home screen, one after another, and scores in them, and says how each round ended.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/Program.hpp"

namespace {

class ZephyrlineBot : public e2e::ProgramTest {};

// Seed 200: the bot's first two rounds end within the session (the second at frame 6222, score 7).
// Nothing is drawn in a session with no picture or dump, so it is quick; a second session of one
// frame reads the profile back.
TEST_F(ZephyrlineBot, TheBotPassesTheTutorialAndScoresInItsRounds) {
  const e2e::ProgramRun r = runHeadless(
      {"--renderer", "software", "--bot", "--seed", "200", "--date", "20260101", "--frames", "6300"});
  ASSERT_EQ(r.status, 0) << r.err;
  // After a round the bot closes what the game opens over the home screen (the notices of the
  // heads unlocked by the round) and starts the next one.
  for (const std::string round : {"1", "2"}) {
    const std::string mark = "bot: round " + round + " over: score ";
    const std::size_t line = r.err.find(mark);
    ASSERT_NE(line, std::string::npos) << r.err;
    EXPECT_GT(std::stoi(r.err.substr(line + mark.size())), 0) << r.err.substr(line, 40);
  }
  const e2e::ProgramRun reopened =
      runHeadless({"--renderer", "software", "--date", "20260101", "--frames", "1", "--dump", "d.json"});
  ASSERT_EQ(reopened.status, 0) << reopened.err;
  const nlohmann::json profile = readJson("d.json")["profile"];
  EXPECT_EQ(profile["xinshouguoguan"], true);
  EXPECT_GE(profile.value("playGameCount", 0), 2);
  EXPECT_EQ(profile["head_12"], true);  // the first round's 5 points or more unlock it
}

}  // namespace
