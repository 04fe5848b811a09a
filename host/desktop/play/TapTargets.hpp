#pragma once

#include "engine/base/Types.hpp"

/// Where the bot and the soak touch the game's screens: node paths of the widgets as the game's
/// layouts name them (searched below the screen's layer, as a script's paths are), and the points
/// in design units that stand for a finger away from every button. One list, so a widget renamed
/// in a layout fails its test (tests/host/desktop/play/TapTargetsTest.cpp) at once.
namespace host::taps {

// The home screen ("homepage.csb").
inline constexpr const char* kHomeShop = "Panel_4/Button_3";
inline constexpr const char* kHomeSettings = "Panel_7/btn_help";
inline constexpr const char* kHomeTutorial = "Panel_3/Button_2";
/// The point a round is started from: below the home screen's buttons, on none of them.
inline constexpr engine::Vec2 kPlayPoint{540.0f, 1000.0f};

// The tutorial: its OK button appears at this point.
inline constexpr engine::Vec2 kTutorialOk{540.0f, 1385.0f};

// The shop ("shop.csb", one "RoleItem.csb" a head).
inline constexpr const char* kShopClose = "btn_return";
inline constexpr const char* kShopGrid = "Panel_1/scrollView";
inline constexpr const char* kShopHead = "Button_7";

// The settings screen ("Setting.csb").
inline constexpr const char* kSoundSwitch = "Panel_5/Button_5";
inline constexpr const char* kSettingsClose = "Panel_6/Button_6";
/// The buttons that open the game's pages (and the privacy centre's deletion).
inline constexpr const char* kSettingsPages[] = {"Panel_2/Button_2",     "Panel_3/Button_3",
                                                 "Panel_4/Button_4",     "Panel_5_0/Button_5",
                                                 "Panel_5_0_0/Button_5", "Panel_delete/Button_5"};

// The mission dialog ("missionLayer.csb") and the unlock notice ("unlockMissionLayer.csb").
inline constexpr const char* kMissionButtons[] = {"Button_3", "Button_1_0_0", "Button_1_0"};
inline constexpr const char* kNoticeClose = "Button_1_0_0";

// The game-over screen ("gameover.csb"): the revive button and the panel that holds it.
inline constexpr const char* kReviveButton = "Panel_1/Panel_2";
inline constexpr const char* kReviveHolder = "Panel_1";

// The pause layer ("pauseLayer.csb").
inline constexpr const char* kResumeButton = "btn_resume";

}  // namespace host::taps
