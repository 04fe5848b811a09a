/*
 * Checks the helpers of CommUtils that turn numbers, text and times into one another, largely by
 * tables of inputs and expected results whose loops print the input of a failing row. The text and
 * number helpers depend on their arguments alone and run as plain tests. The date helpers also
 * depend on state of the whole process, the TZ variable and the engine's clock, so they run in a
 * fixture that puts both back. A date test picks a zone, fixes the clock and then reads the date.
 */
#include "state/CommUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/platform/Clock.hpp"

namespace {

using Pieces = std::vector<std::string>;

// Six digits are kept after rounding, and the exponent then picks the form. 999999.5 rounds to
// 1000000, whose exponent 6 no longer fits six digits, so it turns into 1e+06, while 999999 stays
// plain. At the small end 0.0001 is the last power of ten written out.
TEST(CommUtilsTest, FloatToStringWritesSixSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},           {1.0f, "1"},           {42.0f, "42"},
      {100000.0f, "100000"}, {999999.0f, "999999"}, {999999.5f, "1e+06"},
      {1000000.0f, "1e+06"}, {1000001.0f, "1e+06"}, {1234567.0f, "1.23457e+06"},
      {-3.0f, "-3"},         {0.5f, "0.5"},         {0.1f, "0.1"},
      {0.0001f, "0.0001"},   {0.00001f, "1e-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommUtils::floatToString(c.value), c.text) << c.value;
}

TEST(CommUtilsTest, NumbersToAndFromText) {
  EXPECT_EQ(CommUtils::intToString(0), "0");
  EXPECT_EQ(CommUtils::intToString(-5), "-5");
  // The smallest int is built by subtraction because 2147483648 does not fit an int, so a minus
  // sign before it would act on a wider type.
  EXPECT_EQ(CommUtils::intToString(-2147483647 - 1), "-2147483648");

  struct IntCase {
    const char* text;
    int value;
  };
  // Leading blanks are skipped and parsing stops at the first character that does not fit, so
  // "3.9" is cut to 3, not rounded. Text without a number gives 0 and cannot be told from a real
  // "0".
  const IntCase ints[] = {{"42", 42}, {"  42abc", 42}, {"-7", -7}, {"3.9", 3}, {"abc", 0}, {"", 0}};
  for (const auto& c : ints) EXPECT_EQ(CommUtils::stringToInt(c.text), c.value) << '"' << c.text << '"';

  struct FloatCase {
    const char* text;
    float value;
  };
  // The expected values are exact in binary, which is why a plain equality check is enough here.
  const FloatCase floats[] = {{"2.5x", 2.5f}, {"1e3", 1000.0f}, {"-0.25", -0.25f}, {"x1", 0.0f}, {"", 0.0f}};
  for (const auto& c : floats) EXPECT_EQ(CommUtils::stringToFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(CommUtilsTest, InsertStringGoesAfterTheCharacterAtIndexN) {
  struct Case {
    const char* text;
    int n;
    const char* result;
  };
  // Index 2 is the last character of "abc", so the text lands at the end. No index puts it in
  // front: -1 changes nothing, nor does an index at or past the length, and an empty text has no
  // character 0 to follow.
  const Case cases[] = {
      {"abc", 0, "aXYbc"}, {"abc", 1, "abXYc"}, {"abc", 2, "abcXY"}, {"abc", 3, "abc"},
      {"abc", 9, "abc"},   {"", 0, ""},         {"abc", -1, "abc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommUtils::insertString(c.text, "XY", c.n), c.result) << c.text << ' ' << c.n;
}

TEST(CommUtilsTest, ReplaceStringReplacesTheFirstCharacterOfEachOccurrence) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    const char* result;
  };
  // In "abab" the search "ab" matches at 0, its "a" becomes "x" and its "b" stays, then the match
  // at 2 does the same: "xbxb". With "abc" inserted the text is first "abcbab"; the search resumes
  // at index 3, finds "ab" at 4 and ends with "abcbabcb".
  const Case cases[] = {
      {"a-b-c", "-", "+", "a+b+c"},
      {"a-b", "-", "", "ab"},
      {"abab", "ab", "x", "xbxb"},  // only the first character of an occurrence is replaced
      {"abc", "z", "y", "abc"},
      {"", "a", "b", ""},
      // These never ended before: the replacement holds the search string, or the search is
      // empty. The search now goes on after the inserted text.
      {"aa", "a", "aa", "aaaa"},
      {"x-y", "-", "--", "x--y"},
      {"abab", "ab", "abc", "abcbabcb"},
      {"abc", "", "z", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommUtils::replaceString(c.text, c.search, c.replacement), c.result)
        << '"' << c.text << "\" \"" << c.search << "\" \"" << c.replacement << '"';
  }
}

TEST(CommUtilsTest, PaddingFillsUpToTheWidth) {
  struct Case {
    const char* text;
    const char* pad;
    int width;
    const char* left;
    const char* right;
  };
  // The whole pad string is added once for each missing character, so "7" padded with "ab" to 3
  // gets two copies and ends up five characters long. A width at or below the length adds nothing.
  // The negative width matters because comparing it with an unsigned length would make it huge.
  const Case cases[] = {
      {"7", "0", 2, "07", "70"},  {"123", "0", 2, "123", "123"},    {"12", "0", 2, "12", "12"},
      {"", "0", 3, "000", "000"}, {"7", "ab", 3, "abab7", "7abab"}, {"7", "0", 0, "7", "7"},
      {"7", "0", -4, "7", "7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommUtils::paddingLeft(c.text, c.pad, c.width), c.left) << c.text << ' ' << c.width;
    EXPECT_EQ(CommUtils::paddingRight(c.text, c.pad, c.width), c.right) << c.text << ' ' << c.width;
  }
}

TEST(CommUtilsTest, GetTimeShowsHoursOnlyWhenThereAreAny) {
  struct Case {
    int seconds;
    const char* text;
  };
  // 3725 is 1 × 3600 + 2 × 60 + 5. Hours neither wrap into days nor stop at two digits: 360000 /
  // 3600 gives 100.
  const Case cases[] = {{0, "00:00"},       {59, "00:59"},      {60, "01:00"},        {3599, "59:59"},
                        {3600, "01:00:00"}, {3725, "01:02:05"}, {360000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(CommUtils::getTime(c.seconds), c.text) << c.seconds;
}

TEST(CommUtilsTest, ConvertSecondToMinuteRoundsUp) {
  struct Case {
    const char* seconds;
    const char* minutes;
  };
  const Case cases[] = {{"0", "0"},  {"1", "1"},   {"59", "1"}, {"60", "1"},
                        {"61", "2"}, {"120", "2"}, {"abc", "0"}};
  for (const auto& c : cases) EXPECT_EQ(CommUtils::convertSecondToMinute(c.seconds), c.minutes) << c.seconds;
}

TEST(CommUtilsTest, SplitYieldsOnlyNonEmptyPieces) {
  struct Case {
    const char* text;
    const char* delimiters;
    Pieces pieces;
  };
  // The delimiters are a set of single characters: " ;" cuts at a blank or at a semicolon, not
  // just at the pair. With no delimiters the whole text is one piece.
  const Case cases[] = {
      {"a,b,c", ",", {"a", "b", "c"}},
      {",a,,b,", ",", {"a", "b"}},
      {",,,", ",", {}},
      {"", ",", {}},
      {"abc", ",", {"abc"}},
      {"a b;;c d", " ;", {"a", "b", "c", "d"}},
      {"abc", "", {"abc"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommUtils::split(c.text, c.delimiters), c.pieces) << '"' << c.text << '"';
}

TEST(CommUtilsTest, SaturatingAddStopsAtTheEndsOfTheRange) {
  struct Case {
    int value;
    int amount;
    int sum;
  };
  // INT_MIN + 1 - 5 would lie four below the range and stops at INT_MIN. Signed overflow is
  // undefined in C++, so the limit has to be found without forming the int sum first. Operands of
  // opposite sign cannot overflow, as the last row shows.
  const Case cases[] = {
      {41, 1, 42},
      {-5, 3, -2},
      {INT_MAX - 1, 1, INT_MAX},
      {INT_MAX, 1, INT_MAX},
      {INT_MAX - 10, INT_MAX, INT_MAX},
      {INT_MIN + 1, -5, INT_MIN},
      {INT_MAX, INT_MIN, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommUtils::saturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}

// The local-date functions with a fixed clock and a chosen time zone. POSIX zone strings need no
// zone database. The previous TZ and the real clock come back after each test.
class CommUtilsDateTest : public ::testing::Test {
 protected:
  // 2024-03-04 23:30:00 UTC.
  static constexpr std::time_t kLateMarch4Utc = 1709595000;
  // 2024-03-04 14:59:59 UTC, one second before midnight in UTC+9.
  static constexpr std::time_t kBeforeTokyoMidnight = 1709564399;

  // The value is copied because a later setenv may invalidate the pointer that getenv returned.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) m_savedTz = tz;
  }

  // The variable is restored before tzset, which reads it. The log sink is dropped as well, since
  // a test's sink may refer to local variables that are gone by now.
  void TearDown() override {
    if (m_savedTz) {
      setenv("TZ", m_savedTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    engine::clock::setFixedNow(std::nullopt);
    engine::clock::setFixedLocalDate(std::nullopt);
    engine::setLogSink({});
    engine::setLogToStderr(true);
  }

  // Changing TZ is not enough by itself: tzset makes the C library take over the new zone.
  static void useZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  // Stays empty when TZ was not set, so that TearDown removes the variable instead of leaving it
  // set to an empty text.
  std::optional<std::string> m_savedTz;
};

TEST_F(CommUtilsDateTest, DateAndTimeFollowTheLocalZone) {
  struct Case {
    const char* tz;
    int ymd;
    int hms;
  };
  // POSIX zone strings count hours west of Greenwich, so "JST-9" is ahead of UTC and "<-12>12" is
  // twelve hours behind: 23:30 becomes 11:30. The results are plain ints, so 08:30:00 loses its
  // leading zero and reads 83000.
  const Case cases[] = {
      {"UTC0", 20240304, 233000},
      {"JST-9", 20240305, 83000},  // UTC+9: already the next day
      {"EST5", 20240304, 183000},  // UTC-5
      {"<-12>12", 20240304, 113000},
  };
  engine::clock::setFixedNow(kLateMarch4Utc);
  for (const auto& c : cases) {
    useZone(c.tz);
    EXPECT_EQ(CommUtils::getcurrTime_ymd(), c.ymd) << c.tz;
    EXPECT_EQ(CommUtils::getcurrTime_hms(), c.hms) << c.tz;
  }
}

TEST_F(CommUtilsDateTest, DayChangesAtLocalMidnight) {
  useZone("JST-9");
  engine::clock::setFixedNow(kBeforeTokyoMidnight);
  EXPECT_EQ(CommUtils::getcurrTime_ymd(), 20240304);
  EXPECT_EQ(CommUtils::getcurrTime_hms(), 235959);
  engine::clock::setFixedNow(kBeforeTokyoMidnight + 1);
  EXPECT_EQ(CommUtils::getcurrTime_ymd(), 20240305);
  EXPECT_EQ(CommUtils::getcurrTime_hms(), 0);

  // In UTC the same instants are the same day.
  useZone("UTC0");
  EXPECT_EQ(CommUtils::getcurrTime_ymd(), 20240304);
}

TEST_F(CommUtilsDateTest, GetcurrTimeGivesFourteenDigitsAndLogsTheFields) {
  std::mutex mutex;
  std::vector<std::string> lines;
  engine::setLogToStderr(false);
  engine::setLogSink([&](engine::LogPriority, const std::string&, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(text);
  });
  useZone("JST-9");
  engine::clock::setFixedNow(kLateMarch4Utc + 5);

  EXPECT_EQ(CommUtils::getcurrTime(), "20240305083005");
  // 23:30:05 UTC is 08:30:05 on the next day in UTC+9. The logged fields are not padded and the
  // month counts from 1, while the returned text pads each field to two digits.
  const Pieces expected = {"year = 2024", "month = 3", "day = 5", "hour = 8", "min = 30", "20240305083005"};
  EXPECT_EQ(lines, expected);
}

TEST_F(CommUtilsDateTest, AFixedDateReplacesTheLocalDay) {
  useZone("UTC0");
  engine::clock::setFixedNow(kLateMarch4Utc);
  ASSERT_TRUE(engine::clock::setFixedLocalDate(20240229));
  engine::setLogToStderr(false);

  EXPECT_EQ(CommUtils::getcurrTime_ymd(), 20240229);
  EXPECT_EQ(CommUtils::getcurrTime_hms(), 233000);  // the time of day stays
  EXPECT_EQ(CommUtils::getcurrTime(), "20240229233000");

  // The fixed day holds whatever the zone.
  useZone("JST-9");
  EXPECT_EQ(CommUtils::getcurrTime_ymd(), 20240229);
}

}  // namespace
