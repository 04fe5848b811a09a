/*
 * Keeps one table row per head and answers questions about it by using the head id as the array
 * index. Each public function checks the id with Heads::isHeadId before it touches the table.
 * Completion is worked out from the profile at the time of the call and nothing is stored, so a
 * caller that wants to act once per head has to check for itself whether the head is already
 * unlocked.
 */
#include "screens/Missions.h"

#include "engine/storage/UserDefault.hpp"
#include "state/Heads.h"
#include "state/ProfileKeys.h"

namespace {

// One head's mission. A counter mission is complete when the profile integer `counter` is
// greater than `threshold` − 1; a flag mission when the profile bool `flag` is true.
struct Mission {
  // Each row sets either counter or flag, except head 0, which sets neither.
  const char* counter;
  // Read only when counter is set; flag rows leave it at 0.
  int threshold;
  const char* flag;
  const char* missionText;
  const char* unlockText;
};

// By head id. Head 0 has no condition: the shop unlocks it when it is first opened.
const Mission kMissions[Heads::kCount] = {
    {nullptr, 0, nullptr, "Play 1 day in a row", "The game you play for one day"},
    {ProfileKeys::playGameTime, 2, nullptr, "Play 2 day in a row", "The game you play for two days"},
    {ProfileKeys::playGameTime, 3, nullptr, "Play 3 day in a row", "The game you play for three days"},
    {ProfileKeys::playGameTime, 5, nullptr, "Play 5 day in a row", "The game you play for five days"},
    {ProfileKeys::playGameTime, 7, nullptr, "Play 7 day in a row", "The game you play for seven days"},
    {nullptr, 0, ProfileKeys::dianzan, "Facebook fans", "Facebook fans"},
    {nullptr, 0, ProfileKeys::guanzhu, "Like us", "Like us"},
    {ProfileKeys::playGameCount, 3, nullptr, "Play 3 games", "You've played 3 games"},
    {ProfileKeys::playGameCount, 10, nullptr, "Play 10 games", "You've played 10 games"},
    {ProfileKeys::playGameCount, 50, nullptr, "Play 50 games", "You've played 50 games"},
    {ProfileKeys::playGameCount, 100, nullptr, "Play 100 games", "You've played 100 games"},
    {ProfileKeys::playGameCount, 250, nullptr, "Play 250 games", "You've played 250 games"},
    {ProfileKeys::maxScore, 5, nullptr, "Get more than 5 points in a game",
     "You have scored 5 or higher in a game"},
    {ProfileKeys::maxScore, 25, nullptr, "Get more than 25 points in a game",
     "You have scored 25 or higher in a game"},
    {ProfileKeys::maxScore, 50, nullptr, "Get more than 50 points in a game",
     "You have scored 50 or higher in a game"},
    {ProfileKeys::maxScore, 100, nullptr, "Get more than 100 points in a game",
     "You have scored 100 or higher in a game"},
    {ProfileKeys::allScore, 25, nullptr, "Get more than 25 points in total",
     "You have scored 25 or higher in total"},
    {ProfileKeys::allScore, 100, nullptr, "Get more than 100 points in total",
     "You have scored 100 or higher in total"},
    {ProfileKeys::allScore, 500, nullptr, "Get more than 500 points in total",
     "You have scored 500 or higher in total"},
    {ProfileKeys::allScore, 1000, nullptr, "Get more than 1000 points in total",
     "You have scored 1000 or higher in total"},
    {ProfileKeys::allScore, 2500, nullptr, "Get more than 2500 points in total",
     "You have scored 2500 or higher in total"},
    {ProfileKeys::allScore, 5000, nullptr, "Get more than 5000 points in total",
     "You have scored 5000 or higher in total"},
};

}  // namespace

namespace Missions {

// The pointer refers to a string literal in the table, so it stays valid for the whole run and
// must not be freed.
const char* missionText(int id) {
  return Heads::isHeadId(id) ? kMissions[id].missionText : "";
}

const char* unlockText(int id) {
  return Heads::isHeadId(id) ? kMissions[id].unlockText : "";
}

bool isComplete(int id) {
  if (!Heads::isHeadId(id)) return false;
  const Mission& mission = kMissions[id];
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  // A flag decides alone: when it is set, the counter is not looked at.
  if (mission.flag != nullptr) return profile->getBoolForKey(mission.flag);
  // For whole numbers this means "at least threshold". Head 7 has threshold 3: with 2 games
  // played, 2 > 2 is false; with 3, 3 > 2 is true. The smallest threshold in the table is 2, so a
  // counter reading 0 completes nothing.
  if (mission.counter != nullptr) return profile->getIntegerForKey(mission.counter) > mission.threshold - 1;
  // Reached only by head 0, whose row has no condition.
  return false;
}

}  // namespace Missions
