#pragma once

#include <functional>

namespace host {

/// Paces the window's frames at 60 a second by a counter clock, whatever the display's refresh
/// rate (the window draws without vsync). The game's clock is the frame count, so this decides
/// only when a frame runs, never what it does. After a stall of more than a quarter of a second
/// the schedule starts again from now instead of rushing to catch up.
class FramePacer final {
 public:
  /// The clock: its ticks so far, its ticks a second, and a wait of about that many milliseconds.
  struct Clock {
    std::function<unsigned long long()> now;
    unsigned long long frequency = 1;
    std::function<void(unsigned int)> sleepMs;
  };

  explicit FramePacer(Clock clock);

  /// Starts the schedule at the clock's present tick.
  void restart();
  /// Waits until the next frame is due (returns at once when it is late).
  void wait();

 private:
  Clock m_clock;
  unsigned long long m_next = 0;
};

}  // namespace host
