#pragma once
// The soak's rewarded videos: what each round's first game-over screen meets, the SDK stand-in's
// video drawn for it, and the wait for the video's outcome as it is due.

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "host/desktop/play/SoakDeck.hpp"
#include "state/RuntimeParam.h"

namespace host {

class ScriptTarget;
class SoakFinger;

/// What a round's first game-over screen meets: the revive tapped with each outcome of the video,
/// no video ready, the screen's background tapped, the ring left to run out.
enum class Ending { ReviveFinish, ReviveAbort, ReviveLate, NoVideo, Elsewhere, RunOut };

/// The stand-in's video for a revive: watched to the end, closed early, none ready, or an outcome
/// that comes after the waiting layer has left by itself.
enum class Video { Finish, Abort, None, Late };

/// The video side of the soak. At each round's end it deals the round's ending and sets the
/// stand-in's video for it ("sdk video OUTCOME MILLIS"); when a waiting layer shows, a video was
/// asked for; before each frame it awaits the video's outcome when it is due, tapping the
/// game-over screen's background where a late or missing outcome leaves the screen waiting.
class SoakVideos {
 public:
  /// How the videos report: a fault of the game (the soak stops), a line of the soak's log and a
  /// line of the round's.
  struct Report {
    std::function<void(const std::string&)> fail;
    std::function<void(const std::string&)> log;
    std::function<void(const std::string&)> logRound;
  };

  SoakVideos(ScriptTarget& target, std::mt19937& random, SoakFinger& finger, Report report);

  /// Asks once whether the stand-in runs; without it no video is ever drawn.
  void askForSdk();
  /// Whether it was asked.
  bool askedForSdk() const { return m_sdkAsked; }

  /// Reads the game state and the layers before a frame: a round that has just ended draws its
  /// video (none once the round was revived), a new waiting layer means a video was asked for.
  void observe(bool revivedThisRound);
  /// Awaits the outcome of the video asked for, as it is due.
  void settle();
  /// The main scene has turned an outcome into a message.
  void outcomeTaken() { ++m_outcomesTaken; }

  /// Whether a video was asked for and its outcome not yet awaited.
  bool onItsWay() const { return m_videoOnItsWay; }
  /// The round's ending as dealt when it ended, if it was.
  std::optional<Ending> ending() const { return m_ending; }
  /// Whether the game-over screen waits for an outcome it was given.
  bool screenAwaitsOutcome() const { return m_expectedEnd.has_value(); }

  /// A game-over screen ends (revived: the round goes on). Logs a screen that replayed at once
  /// for want of a video; returns the fault when the end contradicts the video's outcome (a
  /// round that goes on after a video closed early, or not after one watched), else "".
  std::string screenEnded(bool revived, bool revivedBefore);

 private:
  void drawVideo(bool revivedThisRound);
  void videoAsked();
  bool awaitOutcome();

  ScriptTarget& m_target;
  std::mt19937& m_random;
  SoakFinger& m_finger;
  Report m_report;
  SoakDeck<Ending> m_endings;

  bool m_sdkAsked = false;
  bool m_sdk = false;
  GameState m_lastState = GameState::Home;
  std::optional<Ending> m_ending;  // dealt at the round's first end
  std::optional<Video> m_drawn;    // drawn at the round's end
  bool m_lateFinishes = false;     // a late video's outcome
  bool m_waitingSeen = false;      // a waiting layer was up before the frame before
  bool m_videoOnItsWay = false;    // asked for, its outcome not yet awaited
  Video m_video = Video::Finish;
  bool m_lateTapDecided = false;
  bool m_arrivedEarly = false;
  long long m_outcomesTaken = 0;      // outcomes the main scene has turned into messages
  long long m_awaits = 0;             // arrivals of outcomes awaited
  std::optional<bool> m_expectedEnd;  // an outcome the screen awaits: true, the round goes on
};

}  // namespace host
