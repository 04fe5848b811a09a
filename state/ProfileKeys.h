#pragma once

#include <string>

// The keys of the player profile in the persistent key-value store. Each constant is spelled as
// its key; values are bools or 32-bit integers only, and an absent key reads false or 0.
namespace ProfileKeys {

/// integer: best score of any round.
inline constexpr const char* maxScore = "maxScore";
/// integer: sum of the scores of every round that reached the game-over screen.
inline constexpr const char* allScore = "allScore";
/// integer: number of rounds started.
inline constexpr const char* playGameCount = "playGameCount";
/// integer: number of calendar days on which the game was started.
inline constexpr const char* playGameTime = "playGameTime";
/// integer (yyyymmdd, local): the last day counted in playGameTime.
inline constexpr const char* STR_BEFORE_TIME = "STR_BEFORE_TIME";
/// integer (yyyymmdd, local): the day of the latest start.
inline constexpr const char* STR_NOW_TIME = "STR_NOW_TIME";
/// integer: id of the head the hero wears.
inline constexpr const char* headId = "headId";
/// integer: index (0 to 3) of the background colour now shown.
inline constexpr const char* colorId = "colorId";
/// bool: condition of the mission of head 5.
inline constexpr const char* dianzan = "dianzan";
/// bool: condition of the mission of head 6.
inline constexpr const char* guanzhu = "guanzhu";
/// bool: the tutorial has been passed.
inline constexpr const char* xinshouguoguan = "xinshouguoguan";
/// bool: sound is off (true) or on (false).
inline constexpr const char* shengyin = "shengyin";
/// bool: the music is not resumed when an advertisement or the local video closes.
inline constexpr const char* bgmusic = "bgmusic";
/// integer: chooses the end-of-round sound (even one, odd the other).
inline constexpr const char* guanggaoCount = "guanggaoCount";
/// no type: read and written by nothing, removed by the data deletion.
inline constexpr const char* money = "money";

/// Prefix of the unlock flags; see headKey.
inline constexpr const char* headPrefix = "head_";
/// Prefix of the new-head flags; see newheadKey.
inline constexpr const char* newheadPrefix = "newhead";

/// bool key "head_" + id in decimal without leading zeros ("head_7"): the head is unlocked.
std::string headKey(int id);

/// bool key "newhead" + id in decimal, no separator ("newhead7"): the head was unlocked and not
/// yet tapped in the shop.
std::string newheadKey(int id);

}  // namespace ProfileKeys
