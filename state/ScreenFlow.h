#pragma once

/// Which screen follows which. The round and the tutorial sit below the screens, so they ask for
/// the screens they hand over to through these steps; the shell installs the game's own at
/// start-up (installScreenFlow in shell/GameScreens.h), as it installs the pause screen's factory
/// (RuntimeParam::pauseLayerFactory). A step that is not installed logs a line and does nothing,
/// so a layer tested on its own runs without the screens above it.
namespace ScreenFlow {

/// A step of the flow; it acts on the running scene.
using Step = void (*)();

/// The steps the shell installs; any may be null.
struct Steps {
  Step gameOver = nullptr;      ///< adds the game-over screen, at the end of a round
  Step freshRound = nullptr;    ///< adds a fresh game layer and, above it, a fresh home screen
  Step missionCheck = nullptr;  ///< the mission check after a replay (RuntimeParam::checkMission)
};

/// Installs `steps` in place of the current ones and returns those, so a test can put them back.
Steps install(const Steps& steps);

/// Adds the game-over screen to the running scene.
void gameOver();
/// Adds a fresh game layer and, above it, a fresh home screen to the running scene: the hand-over
/// after the tutorial and a replay.
void freshRound();
/// Unlocks every head whose mission is complete, each with its notice.
void missionCheck();

}  // namespace ScreenFlow
