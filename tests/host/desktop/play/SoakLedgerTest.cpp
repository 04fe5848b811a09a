/*
 * Runs game-over screens through a SoakLedger and compares the fault text it returns with the text
 * each case expects. Profiles are written as JSON and parsed by one helper, both for the start and
 * for the screens. A ledger lives through a whole case, so each screen is judged against the
 * total, best and unlocks gathered before it, and the order of the screens matters.
 */
#include "host/desktop/play/SoakLedger.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parse failure is recorded but doesn't stop the test, since gtest's fatal assertions need a
// function that returns void; the caller then goes on with whatever entries were filled in.
host::ProfileEntries profile(const std::string& json) {
  host::ProfileEntries entries;
  std::string error;
  EXPECT_TRUE(host::parseProfileJson(json, entries, error)) << error << " in " << json;
  return entries;
}

// A game-over screen: the round's score and the profile once the screen has written to it.
struct Screen {
  // Added to the expected total, and raises the expected best when larger. A revived round gives
  // two of these: 4, then 9, make a total of 13 while the play count stays at 1.
  int score;
  // A number left out counts as 0: `{}` after a "playGameTime" of 3 is reported as going down from
  // 3 to 0.
  const char* profile;
};

// Each case: the profile at the start, then game-over screens; every screen but the last must
// pass, the last must give a fault with `fault` in it ("" when it must pass too).
struct Case {
  const char* name;
  const char* start;
  std::vector<Screen> screens;
  // Looked for as a substring, so a case may give just the telling part of the message.
  const char* fault;
};

TEST(SoakLedger, EachGameOverScreenIsCheckedAgainstTheStartAndTheScoresSeen) {
  // Worked through for the first case: 10 + 3 = 13, then 13 + 7 = 20, while the best stays 5 after
  // the 3 and becomes 7. In the last case 2147483640 + 20 would pass 2147483647, so the expected
  // total stops there and a further 3 leaves it unchanged.
  const Case cases[] = {
      {"rounds add up from the starting total and best",
       R"({"allScore": 10, "maxScore": 5, "playGameCount": 2})",
       {{3, R"({"allScore": 13, "maxScore": 5, "playGameCount": 3})"},
        {7, R"({"allScore": 20, "maxScore": 7, "playGameCount": 4})"}},
       ""},
      {"a revived round counts at both of its game-over screens",
       "{}",
       {{4, R"({"allScore": 4, "maxScore": 4, "playGameCount": 1})"},
        {9, R"({"allScore": 13, "maxScore": 9, "playGameCount": 1})"}},
       ""},
      {"a revived round whose first screen was not counted",
       "{}",
       {{4, R"({"allScore": 4, "maxScore": 4})"}, {9, R"({"allScore": 9, "maxScore": 9})"}},
       "\"allScore\" is 9, but the start and the scores seen make 13"},
      {"a score of 0 changes nothing",
       R"({"allScore": 6, "maxScore": 6})",
       {{0, R"({"allScore": 6, "maxScore": 6})"}},
       ""},
      {"a score equal to the best keeps it",
       R"({"maxScore": 6})",
       {{6, R"({"allScore": 6, "maxScore": 6})"}},
       ""},
      {"a new best that was not written",
       R"({"maxScore": 5})",
       {{8, R"({"allScore": 8, "maxScore": 5})"}},
       "\"maxScore\" is 5, but the largest score seen (or the start) is 8"},
      {"a best above every score seen",
       "{}",
       {{3, R"({"allScore": 3, "maxScore": 4})"}},
       "\"maxScore\" is 4"},
      {"a total that went down",
       R"({"allScore": 30, "maxScore": 9})",
       {{2, R"({"allScore": 2, "maxScore": 9})"}},
       "\"allScore\" went down from 30 to 2"},
      {"rounds played that went down",
       R"({"playGameCount": 5})",
       {{1, R"({"allScore": 1, "maxScore": 1, "playGameCount": 6})"},
        {1, R"({"allScore": 2, "maxScore": 1, "playGameCount": 4})"}},
       "\"playGameCount\" went down from 6 to 4"},
      {"days played deleted",
       R"({"playGameTime": 3})",
       {{0, R"({})"}},
       "\"playGameTime\" went down from 3 to 0"},
      {"a head unlocked at the start and locked again",
       R"({"head_7": true})",
       {{1, R"({"allScore": 1, "maxScore": 1, "head_7": true})"},
        {1, R"({"allScore": 2, "maxScore": 1, "head_7": false})"}},
       "\"head_7\" was unlocked and is locked again"},
      {"a head unlocked during the soak and then gone",
       "{}",
       {{5, R"({"allScore": 5, "maxScore": 5, "head_12": true, "newhead12": true})"},
        {0, R"({"allScore": 5, "maxScore": 5})"}},
       "\"head_12\" was unlocked"},
      {"new-head flags, the head worn and the sound switch move both ways",
       R"({"newhead7": true, "headId": 7, "shengyin": true})",
       {{2, R"({"allScore": 2, "maxScore": 2, "newhead7": false, "headId": 0, "shengyin": false})"}},
       ""},
      {"the total stops at the largest value the store holds",
       R"({"allScore": 2147483640})",
       {{20, R"({"allScore": 2147483647, "maxScore": 20})"},
        {3, R"({"allScore": 2147483647, "maxScore": 20})"}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh ledger for each case, so no total or unlock carries over from the one before.
    host::SoakLedger ledger(profile(c.start));
    for (std::size_t i = 0; i < c.screens.size(); ++i) {
      const std::string fault = ledger.checkGameOver(c.screens[i].score, profile(c.screens[i].profile));
      // With two screens and a fault expected, screen 0 must still come back empty (1 < 2); only
      // screen 1 reaches the else branch.
      if (i + 1 < c.screens.size() || c.fault[0] == '\0') {
        EXPECT_EQ(fault, "") << "screen " << i + 1;
      } else {
        EXPECT_NE(fault.find(c.fault), std::string::npos) << "screen " << i + 1 << " gave: " << fault;
      }
    }
    // The screen that gave the fault is counted as well.
    EXPECT_EQ(ledger.screens(), static_cast<int>(c.screens.size()));
  }
}

TEST(SoakLedger, ExpectsTheTotalAndTheBestOfEveryScreenSoFar) {
  host::SoakLedger ledger(profile(R"({"allScore": 100, "maxScore": 12})"));
  // Before any screen, the expectations are the start's own values.
  EXPECT_EQ(ledger.expectedAllScore(), 100);
  EXPECT_EQ(ledger.expectedMaxScore(), 12);
  (void)ledger.checkGameOver(15, profile(R"({"allScore": 115, "maxScore": 15})"));
  (void)ledger.checkGameOver(4, profile(R"({"allScore": 119, "maxScore": 15})"));
  // 100 + 15 + 4 = 119, and the best is the largest of 12, 15 and 4.
  EXPECT_EQ(ledger.expectedAllScore(), 119);
  EXPECT_EQ(ledger.expectedMaxScore(), 15);
}

}  // namespace
