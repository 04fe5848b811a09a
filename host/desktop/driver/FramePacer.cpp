/*
 * Keeps a running due tick and waits for it, so a slightly late frame shortens the next wait
 * instead of shifting the schedule.
 */
#include "host/desktop/driver/FramePacer.hpp"

#include <utility>

namespace host {

FramePacer::FramePacer(Clock clock) : m_clock(std::move(clock)) {
  restart();
}

void FramePacer::restart() {
  m_next = m_clock.now();
}

void FramePacer::wait() {
  const unsigned long long frequency = m_clock.frequency;
  m_next += frequency / 60;
  unsigned long long now = m_clock.now();
  if (now > m_next + frequency / 4) {
    m_next = now;
    return;
  }
  while (now < m_next) {
    // Sleeps one millisecond less than remains, since a sleep may overrun: 16 ms left gives 15.
    // The rest passes in zero-length sleeps that read the clock again.
    const unsigned long long remainingMs = (m_next - now) * 1000 / frequency;
    m_clock.sleepMs(remainingMs > 1 ? static_cast<unsigned int>(remainingMs - 1) : 0);
    now = m_clock.now();
  }
}

}  // namespace host
