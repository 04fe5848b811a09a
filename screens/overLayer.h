#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/Types.hpp"
#include "engine/scene/Layer.hpp"

namespace engine {
class Node;
class ProgressTimer;
class Widget;
}  // namespace engine
class waitAdLayer;

/// The screen between the end of a round and what follows it. It records the round (leaderboard,
/// total, best) and then offers a revive on a five-second ring, or replays at once when no revive
/// can be offered. The revive plays a rewarded video, after which the round continues; the ring
/// running out, a tap on the background or an unfinished video replays.
class overLayer : public engine::Layer {
 public:
  /// A new game-over screen, set up and autoreleased, or null.
  static overLayer* create();

  /// Unregisters its messages.
  ~overLayer() override;

  /// Registers the video's outcomes, submits the score, adds it to the total and builds the
  /// screen.
  bool init() override;
  /// Updates the best score, then offers the revive or replays at once.
  void onEnter() override;

  /// Builds the screen from "gameover.csb": score, blinking hint, background, revive button, ring.
  void initUI();
  /// Writes the round's score as the best when it beats it.
  void checkNewRecord();
  /// Starts the revive countdown when a video is ready and the round may still revive; otherwise
  /// replays.
  void checkIfShowBar();
  /// Runs the ring from `from` to `to` percent over `seconds`, then replays unless the revive
  /// button or the background was tapped meanwhile.
  void barStartToEnd(int from, int to, float seconds);
  /// Ends the screen: the waiting layer goes, the background steps its colour, the layer removes
  /// itself, and a fresh game layer and home screen replace the round.
  void replay();

  /// The revive button, on the touch's end while the countdown runs: asks for the video and
  /// shows the waiting layer.
  void btnBarTouch(engine::Ref* sender, int type);
  /// The background, on the touch's end: replays (skipping the revive offer).
  /// A tap where the revive button pops in while the entrance runs is left alone.
  void btnReplayTouch(engine::Ref* sender, int type);
  /// The video was watched: the round continues.
  void msgFuhuo(engine::Ref* sender);
  /// The video was not finished: replay.
  void msgNoFuhuo(engine::Ref* sender);

  engine::Node* layoutRoot = nullptr;            ///< root of "gameover.csb" (owned by the layer)
  bool replayEnabled = true;                     ///< a background tap replays; the ring moves
  bool barRunning = false;                       ///< the countdown runs and the revive button responds
  engine::Widget* reviveBar = nullptr;           ///< the revive button, "Panel_2"
  engine::ProgressTimer* reviveTimer = nullptr;  ///< the countdown ring inside "Panel_3"

 private:
  // The waiting layer the revive button opened. Once it has gone by its own count without an
  // outcome from the platform, a tap on the background replays, so the screen can always be left.
  bool m_videoAsked = false;
  engine::WeakRef<waitAdLayer> m_waitLayer;
  // While the entrance pops the revive button in, it is too small to take a tap that lands where
  // it is about to be; the background then leaves such a tap alone instead of replaying the offer
  // away. The button's place once it is in, in the layer's space.
  bool m_entranceRunning = false;
  engine::Rect m_reviveArea;
  void guardReviveAreaDuringEntrance();
};
