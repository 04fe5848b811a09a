/*
 * Checks that the clock reports real time until an instant or a local date is fixed, and that a
 * fixed date changes the day but not the time of day. These overrides and the TZ variable outlast
 * a single test, so the fixture puts them back after each one.
 */
#include "engine/platform/Clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/Log.hpp"

namespace {

namespace clock = engine::clock;

// Runs each test in a time zone of our choosing (POSIX TZ strings need no zone files) and
// leaves the clock real afterwards.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_hadTz = tz != nullptr;
    // Copied, because a later setenv may invalidate the pointer from getenv.
    if (tz) m_savedTz = tz;
  }
  void TearDown() override {
    clock::setFixedNow(std::nullopt);
    clock::setFixedLocalDate(std::nullopt);
    if (m_hadTz) {
      setenv("TZ", m_savedTz.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static void setZone(const char* tz) {
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again; changing the variable alone need not change the zone in
    // use.
    tzset();
  }

  bool m_hadTz = false;
  std::string m_savedTz;
};

// tm counts years from 1900 and months from 0, so 31 January 2024 becomes 20240131.
int ymd(const std::tm& t) {
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}
// Leading zeros vanish: 08:30:15 is 83015 and 00:15:15 is 1515.
int hms(const std::tm& t) {
  return t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
}

TEST_F(ClockTest, RealByDefaultFixedWhenSet) {
  // Reading the system time before and after brackets the result, so a second ticking over cannot
  // fail the test.
  const std::time_t before = std::time(nullptr);
  const std::time_t real = clock::now();
  EXPECT_GE(real, before);
  EXPECT_LE(real, std::time(nullptr));

  clock::setFixedNow(1234567);
  EXPECT_EQ(clock::now(), 1234567);
  EXPECT_EQ(clock::now(), 1234567);  // a fixed time does not advance
  clock::setFixedNow(std::nullopt);
  EXPECT_GE(clock::now(), before);
}

TEST_F(ClockTest, LocalNowBreaksDownInTheLocalZone) {
  // 2024-01-31 23:30:15 UTC.
  clock::setFixedNow(1706743815);
  struct Case {
    const char* tz;
    int date;
    int time;
  };
  // POSIX offsets are what is added to local time to get UTC, so a minus sign means east: JST-9 is
  // nine hours ahead.
  const Case cases[] = {
      {"UTC0", 20240131, 233015},
      {"JST-9", 20240201, 83015},  // already the next day east of Greenwich
      {"EST5", 20240131, 183015},
      {"XXX-0:45", 20240201, 1515},  // past local midnight by a quarter of an hour
  };
  for (const Case& c : cases) {
    setZone(c.tz);
    const std::tm local = clock::localNow();
    EXPECT_EQ(ymd(local), c.date) << c.tz;
    EXPECT_EQ(hms(local), c.time) << c.tz;
  }
}

TEST_F(ClockTest, FixedDateReplacesTheDayAndKeepsTheTimeOfDay) {
  setZone("UTC0");
  clock::setFixedNow(1706743815);  // 23:30:15
  ASSERT_TRUE(clock::setFixedLocalDate(20240229));
  const std::tm local = clock::localNow();
  EXPECT_EQ(ymd(local), 20240229);
  EXPECT_EQ(hms(local), 233015);
  // The fixed instant itself falls on a Wednesday, so the weekday must be worked out anew.
  EXPECT_EQ(local.tm_wday, 4);   // a Thursday
  EXPECT_EQ(local.tm_yday, 59);  // 31 days of January + 28

  ASSERT_TRUE(clock::setFixedLocalDate(std::nullopt));
  EXPECT_EQ(ymd(clock::localNow()), 20240131);
}

TEST_F(ClockTest, DatesThatAreNotOnTheCalendarAreRefused) {
  engine::setLogToStderr(false);
  ASSERT_TRUE(clock::setFixedLocalDate(20240101));
  // 1900 is no leap year, being divisible by 100 but not 400, while 2000 below is one. The last
  // value has a five-digit year.
  for (int bad :
       {20230229, 19000229, 20241301, 20240001, 20240100, 20240431, 20240132, 0, -20240101, 100000101}) {
    EXPECT_FALSE(clock::setFixedLocalDate(bad)) << bad;
    EXPECT_EQ(ymd(clock::localNow()), 20240101) << bad;  // unchanged
  }
  engine::setLogToStderr(true);
  for (int good : {20000229, 20241231, 19700101, 99991231}) {
    EXPECT_TRUE(clock::setFixedLocalDate(good)) << good;
    EXPECT_EQ(ymd(clock::localNow()), good);
  }
}

}  // namespace
