#pragma once

// The names of the messages the layers send one another through the notification centre. A
// message carries no data: the name alone is posted, and whoever is registered under it at that
// moment handles it. Every poster and every handler uses these constants.

/// The first touch of a round: the home screen leaves.
inline constexpr const char* MSG_REMOVE_HOME = "MSG_REMOVE_HOME";
/// The home screen's tutorial button: the game layer removes itself.
inline constexpr const char* MSG_REMOVE_GAME = "MSG_REMOVE_GAME";
/// Replay from the game-over screen: a fresh game layer and home screen replace the old ones.
inline constexpr const char* MSG_REMOVE_GAME_AND_ADDGAME = "MSG_REMOVE_GAME_AND_ADDGAME";
/// A revive was earned: the round continues from where the hero died.
inline constexpr const char* MSG_CONTINUE_GAME = "MSG_CONTINUE_GAME";
/// The shop closed: the hero takes the head now chosen.
inline constexpr const char* MSG_SHOPTOGAME = "MSG_SHOPTOGAME";
/// A rewarded video was watched to the end (posted by the main scene's frame update).
inline constexpr const char* MSG_FUHUO = "MSG_FUHUO";
/// A rewarded video was closed early or failed (posted by the main scene's frame update).
inline constexpr const char* MSG_NOFUHUO = "MSG_NOFUHUO";
/// The revive countdown stops and removes itself.
inline constexpr const char* MSG_REMOVE_WAITAD = "MSG_REMOVE_WAITAD";
/// The background starts scrolling.
inline constexpr const char* MSG_BG_MOVE_TRUE = "MSG_BG_MOVE_TRUE";
/// The background stops scrolling.
inline constexpr const char* MSG_BG_MOVE_FALSE = "MSG_BG_MOVE_FALSE";
/// The home screen shows or hides its new-head marker on the shop button.
inline constexpr const char* MSG_HOME_CHECK_NEWHERO = "MSG_HOME_CHECK_NEWHERO";
/// The shop refreshes its head buttons. Begins with N, not M, for poster and handler alike.
inline constexpr const char* NSG_SHOP_MISSION = "NSG_SHOP_MISSION";
/// The shop removes itself.
inline constexpr const char* MSG_REMOVE_SHOP = "MSG_REMOVE_SHOP";

/// Every message name above, in the order of the table of messages.
inline constexpr const char* kAllMessageNames[] = {
    MSG_REMOVE_HOME,   MSG_REMOVE_GAME,        MSG_REMOVE_GAME_AND_ADDGAME,
    MSG_CONTINUE_GAME, MSG_SHOPTOGAME,         MSG_FUHUO,
    MSG_NOFUHUO,       MSG_REMOVE_WAITAD,      MSG_BG_MOVE_TRUE,
    MSG_BG_MOVE_FALSE, MSG_HOME_CHECK_NEWHERO, NSG_SHOP_MISSION,
    MSG_REMOVE_SHOP,
};
