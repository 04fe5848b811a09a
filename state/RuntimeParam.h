#pragma once

#include <atomic>
#include <cstdint>

namespace engine {
class Node;
}

/// Where the game stands; the values are fixed (the state is compared and stored as these
/// numbers).
enum class GameState : std::int32_t {
  Home = 0,          ///< no round is running (also the initial value)
  Playing = 1,       ///< a round is running; only now does the background add the pause layer
  GameOver = 2,      ///< the round has ended
  Paused = 3,        ///< the pause layer is shown; the game layer's frame update does nothing
  Tutorial = 4,      ///< the tutorial round is running
  VideoPlaying = 5,  ///< a rewarded video is playing; the revive countdown stops counting
};

/// The state the layers share while the game runs and that is not saved: the game state, the
/// revive allowance, the round's score and one-shot flags through which platform callbacks hand
/// events to the frame loop. It also pauses and resumes a round and plays the game's sounds.
/// One instance, created on first use and never destroyed.
class RuntimeParam {
 public:
  /// Creates the layer that covers the running scene while a round is paused. The result is
  /// autoreleased (or otherwise owned by the reference counting); afterPause names it and adds
  /// it to the running scene.
  using PauseLayerFactory = engine::Node* (*)();

  /// The singleton, created on the first call. Creation sets the fields to their initial values
  /// and seeds the C library's random generator with engine::clock::now().
  static RuntimeParam* getInstance();

  /// Makes the pause layer for afterPause. The shell installs the pause screen's factory at
  /// start-up (this state sits below the screens); until then it makes a plain engine::Layer.
  static PauseLayerFactory pauseLayerFactory;

  // Set by the reward callbacks on the platform's threads; the main scene's frame update takes
  // each one (exchange(false)) and posts the revive or no-revive message. A flag, not a count:
  // two callbacks before a frame give one message.
  std::atomic<bool> rewardFinished{false};     ///< a rewarded video was watched to the end
  std::atomic<bool> rewardNotFinished{false};  ///< a rewarded video was closed early or failed
  GameState gameState = GameState::Home;       ///< the current state
  bool ifCanFuhuo = true;                      ///< the player may still revive in this round
  std::atomic<bool> canShowATT{false};         ///< the tracking explainer should be shown
  bool bgColorStep = false;                    ///< one-shot: the background steps to its next colour
  std::int32_t score = 0;                      ///< score of the current round

  /// The current game state.
  virtual GameState getGameState();
  /// Sets the game state.
  virtual void setGameState(GameState state);
  /// Whether the player may still revive in this round.
  virtual bool getIfCanFuhuo();
  /// Sets whether the player may still revive.
  virtual void setIfCanFuhuo(bool canFuhuo);
  /// Whether the tracking explainer should be shown.
  virtual bool getCanShowATT();
  /// Sets whether the tracking explainer should be shown.
  virtual void setCanShowATT(bool canShow);

  /// Pauses the round: adds a new pause layer, named "pauseLayer", to the running scene at the
  /// default order (above the main scene's layer) and sets the state to Paused. Without a running
  /// scene or when the layer cannot be made, nothing changes (log line).
  void afterPause();

  /// Ends the pause: removes the running scene's child named "pauseLayer" with clean-up, if
  /// there is one, and sets the state to Playing.
  void atterResume();

  /// The mission check after a replay: unlocks, in ascending head id, every head from 1 to 21
  /// whose mission is complete and that is still locked, each with its notice. The screens do
  /// it (Missions::checkAll), through the screen flow the shell installs (state/ScreenFlow.h).
  void checkMission();
  /// Unlocks head `tag`, flags it as new and adds its unlock notice to the running scene at
  /// order 999. Defined with the screens (screens/MissionCheck.cpp), which it opens; only the
  /// screens and what lies above them call it.
  void showUnMissionLayerByTag(int tag);

  /// Plays "OGG/audio_bgm.ogg" as looping background music.
  void playBgMusic();
  /// Pauses the background music if it is playing; otherwise does nothing. Any thread.
  void pauseBgMusic();
  /// Resumes the background music if it is not playing; otherwise does nothing. Any thread.
  void resumeBgMusic();

  // Effects play once at pitch 1, pan 0, gain 1; muting works through the volumes, so none of
  // them looks at the sound switch.

  /// The button click, "OGG/audio_click.ogg".
  void playBtnEffect();
  /// A point scored, "OGG/audio_addscore.ogg".
  void playAddScoreEffect();
  /// The end of a round: "OGG/audio_end_2.ogg" when the profile's "guanggaoCount" is even,
  /// "OGG/audio_end_3.ogg" when its remainder modulo 2 is 1 (a negative odd value plays nothing).
  void playEndEffect();

 protected:
  /// Sets the initial values and seeds the random generator (see getInstance).
  RuntimeParam();
  // Never destroyed through a base pointer: the singleton lives until the process ends.
  ~RuntimeParam() = default;

  RuntimeParam(const RuntimeParam&) = delete;
  RuntimeParam& operator=(const RuntimeParam&) = delete;
};
