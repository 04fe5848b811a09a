/*
 * Works out what a profile should hold after each game-over screen and reports the first
 * difference. The constructor takes the starting counters, heads and totals; checkGameOver adds
 * the new score to its expectations, compares them with the given profile, and keeps what it saw
 * there for the next call. The calls must therefore come in the order of the screens, one for
 * each.
 */
#include "host/desktop/play/SoakLedger.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "state/ProfileKeys.h"

namespace host {

namespace {

// The counters the game only ever adds to.
const char* const kCounters[] = {ProfileKeys::maxScore, ProfileKeys::allScore, ProfileKeys::playGameCount,
                                 ProfileKeys::playGameTime};

constexpr long long kLargestTotal = std::numeric_limits<std::int32_t>::max();

// An integer's value, 0 when absent (as the game reads it).
long long integerOf(const ProfileEntries& profile, const std::string& key) {
  for (const engine::UserDefault::Entry& e : profile) {
    // A boolean entry under the same key is passed over, so it reads as absent.
    if (e.key == key && !e.isBool) return e.value;
  }
  return 0;
}

bool isUnlockFlag(const engine::UserDefault::Entry& e) {
  const std::string prefix = ProfileKeys::headPrefix;
  // The key must go on past the prefix; the bare prefix is no head.
  return e.isBool && e.key.size() > prefix.size() && e.key.compare(0, prefix.size(), prefix) == 0;
}

std::set<std::string> unlockedHeads(const ProfileEntries& profile) {
  std::set<std::string> heads;
  for (const engine::UserDefault::Entry& e : profile) {
    if (isUnlockFlag(e) && e.value != 0) heads.insert(e.key);
  }
  return heads;
}

}  // namespace

SoakLedger::SoakLedger(const ProfileEntries& start) {
  for (const char* key : kCounters) m_counters[key] = integerOf(start, key);
  m_unlocked = unlockedHeads(start);
  m_expectedAllScore = m_counters[ProfileKeys::allScore];
  m_expectedMaxScore = m_counters[ProfileKeys::maxScore];
}

std::string SoakLedger::checkGameOver(int score, const ProfileEntries& now) {
  // A starting total of 100 with screens of 30 and 50 makes 180, while 2147483640 plus 20 is held
  // at 2147483647.
  ++m_screens;
  // The game adds a non-negative score and holds the total at the largest value it can store.
  m_expectedAllScore = std::min(kLargestTotal, m_expectedAllScore + std::max(0, score));
  m_expectedMaxScore = std::max<long long>(m_expectedMaxScore, score);

  std::string fault;
  // Only the first note is kept, so the order of the checks matters: an "allScore" that fell is
  // reported as going down, not as a wrong total.
  auto note = [&fault](const std::string& what) {
    if (fault.empty()) fault = what;
  };
  for (const char* key : kCounters) {
    const long long value = integerOf(now, key);
    if (value < m_counters[key])
      note(std::string("\"") + key + "\" went down from " + std::to_string(m_counters[key]) + " to " +
           std::to_string(value));
    // Taken over even after a fall, so the next screen is compared with the lower value and the
    // same drop is not noted twice.
    m_counters[key] = value;
  }
  const long long total = integerOf(now, ProfileKeys::allScore);
  if (total != m_expectedAllScore)
    note("\"allScore\" is " + std::to_string(total) + ", but the start and the scores seen make " +
         std::to_string(m_expectedAllScore));
  const long long best = integerOf(now, ProfileKeys::maxScore);
  if (best != m_expectedMaxScore)
    note("\"maxScore\" is " + std::to_string(best) + ", but the largest score seen (or the start) is " +
         std::to_string(m_expectedMaxScore));
  const std::set<std::string> unlocked = unlockedHeads(now);
  for (const std::string& head : m_unlocked) {
    if (unlocked.count(head) == 0) note("\"" + head + "\" was unlocked and is locked again");
  }
  // Heads are only added, so one that was locked again is still looked for at later screens.
  m_unlocked.insert(unlocked.begin(), unlocked.end());
  return fault;
}

}  // namespace host
