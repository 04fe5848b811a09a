#pragma once
// What the soak of --soak expects of the player's profile at each game-over screen.

#include <map>
#include <set>
#include <string>

#include "host/desktop/driver/ProfileSeed.hpp"

namespace host {

/// The soak's bookkeeping of the profile across its rounds. It starts from the profile as it is
/// before the first round and is told of every game-over screen with the round's score; each
/// game-over screen adds the whole score of its round to "allScore", so a revived round, which
/// has two, counts twice. At each screen it checks that the counters ("maxScore", "allScore",
/// "playGameCount", "playGameTime") have not gone down since the screen before, that "allScore"
/// is the starting total plus every screen's score, that no unlocked head ("head_N" true) is
/// locked again, and that "maxScore" is the largest score seen (or the starting best).
class SoakLedger {
 public:
  /// Starts from the profile before the first round.
  explicit SoakLedger(const ProfileEntries& start);

  /// Counts a game-over screen whose round scored `score` and checks the profile as it is now
  /// (after the screen wrote its total and best): "" when everything holds, otherwise the first
  /// fault found, in words. The screen counts either way.
  std::string checkGameOver(int score, const ProfileEntries& now);

  /// The "allScore" the profile should hold now: the starting total plus every screen's score
  /// (held at the largest 32-bit value, as the game holds it).
  long long expectedAllScore() const { return m_expectedAllScore; }
  /// The "maxScore" the profile should hold now.
  long long expectedMaxScore() const { return m_expectedMaxScore; }
  /// Game-over screens counted so far.
  int screens() const { return m_screens; }

 private:
  std::map<std::string, long long> m_counters;  // each counter at the screen before
  std::set<std::string> m_unlocked;             // every "head_N" seen true
  long long m_expectedAllScore = 0;
  long long m_expectedMaxScore = 0;
  int m_screens = 0;
};

}  // namespace host
