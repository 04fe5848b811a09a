// The window's frame pacing on a clock of the test's: 60 frames a second of that clock whatever
// each frame takes and whatever the display's refresh rate, and a fresh start after a stall.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "host/desktop/driver/FramePacer.hpp"

namespace {

constexpr unsigned long long kFrequency = 1000000;  // microseconds

// A clock that moves only when the pacer sleeps or a frame does its work.
struct FakeClock {
  unsigned long long now = 0;
  host::FramePacer::Clock clock() {
    return {[this] { return now; }, kFrequency, [this](unsigned int ms) { now += ms * 1000ULL + 1; }};
  }
};

// Frames run in one second of the clock when each frame's work takes the given times in turn
// (microseconds): uneven frame times and a frame that waits for a display's next refresh alike.
int framesInOneSecond(const std::vector<unsigned long long>& workTimes) {
  FakeClock fake;
  host::FramePacer pacer(fake.clock());
  int frames = 0;
  for (std::size_t i = 0; fake.now < kFrequency; ++i) {
    fake.now += workTimes[i % workTimes.size()];
    ++frames;
    pacer.wait();
  }
  return frames;
}

TEST(FramePacer, RunsSixtyFramesASecondWhateverEachFrameTakes) {
  struct Case {
    const char* what;
    std::vector<unsigned long long> workTimes;
  };
  // A frame that ends on the refresh of a 144 Hz, 75 Hz or 30 Hz display takes up to one period.
  const std::vector<Case> cases = {
      {"instant frames", {0}},
      {"uneven frames", {1000, 12000, 3000, 15000, 500, 9000}},
      {"144 Hz display", {6944}},
      {"75 Hz display", {13333}},
      {"one slow frame in ten", {2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 30000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int frames = framesInOneSecond(c.workTimes);
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
  }
}

TEST(FramePacer, AfterAStallTheScheduleStartsAgainInsteadOfRushing) {
  FakeClock fake;
  host::FramePacer pacer(fake.clock());
  fake.now += 2 * kFrequency;  // two seconds without a frame
  pacer.wait();
  EXPECT_EQ(fake.now, 2 * kFrequency);  // late: no wait
  const unsigned long long afterStall = fake.now;
  pacer.wait();  // the next frame is one period after the stall, not at once
  EXPECT_GE(fake.now, afterStall + kFrequency / 60);
  EXPECT_LE(fake.now, afterStall + kFrequency / 60 + 2000);
}

}  // namespace
