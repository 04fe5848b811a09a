// The bot of --bot, headless from a first start: it passes the tutorial, starts rounds from the
// home screen, one after another, and scores in them, and says how each round ended.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/Program.hpp"

namespace {

class ZephyrlineBot : public e2e::ProgramTest {};

// Seed 29: the bot's first two rounds end within the session (the second at frame 1291, score 5).
// The small picture keeps the drawing of each frame cheap; the round does not depend on it.
TEST_F(ZephyrlineBot, TheBotPassesTheTutorialAndScoresInItsRounds) {
  const e2e::ProgramRun r = runHeadless({"--renderer", "software", "--window", "135x240", "--bot", "--seed",
                                         "29", "--date", "20260101", "--frames", "1400", "--dump", "d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json dump = readJson("d.json");
  EXPECT_EQ(dump["profile"]["xinshouguoguan"], true);
  EXPECT_GE(dump["profile"].value("playGameCount", 0), 2);
  EXPECT_EQ(dump["profile"]["head_12"], true);  // the first round's 5 points or more unlock it
  // After a round the bot closes what the game opens over the home screen (the notice of a head
  // unlocked by the round) and starts the next one.
  for (const std::string round : {"1", "2"}) {
    const std::string mark = "bot: round " + round + " over: score ";
    const std::size_t line = r.err.find(mark);
    ASSERT_NE(line, std::string::npos) << r.err;
    EXPECT_GT(std::stoi(r.err.substr(line + mark.size())), 0) << r.err.substr(line, 40);
  }
}

}  // namespace
