#pragma once

#include <string>

// The heads the hero can wear and the mission that unlocks each one: its condition on the
// player's progress, the text that describes it while the head is locked and the text of the
// notice shown when it is unlocked. Head 0 is free; heads 1 to 21 belong to missions (the heads
// themselves: state/Heads.h).
namespace Missions {

/// The mission text of head `id`, shown in the mission dialog while the head is locked
/// ("Play 3 games"); "" for an id that names no head.
const char* missionText(int id);

/// The text of head `id`'s unlock notice ("You've played 3 games"); "" for an id that names no
/// head.
const char* unlockText(int id);

/// Whether the mission of head `id` (1 to 21) is complete now, read from the profile: a counter
/// at or above its threshold, or, for heads 5 and 6, its flag set. False for head 0 (the shop
/// gives it) and for ids that name no head.
bool isComplete(int id);

/// The mission check after a replay: unlocks, in ascending head id, every head from 1 to 21
/// whose mission is complete and that is still locked, each with its notice
/// (RuntimeParam::showUnMissionLayerByTag). RuntimeParam::checkMission runs it.
void checkAll();

}  // namespace Missions
