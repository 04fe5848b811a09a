#include "host/desktop/play/SoakVideos.hpp"

#include <utility>
#include <vector>

#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "host/desktop/driver/ScriptRunner.hpp"
#include "host/desktop/play/SoakFinger.hpp"
#include "host/desktop/play/SoakRandom.hpp"
#include "host/desktop/play/SoakScene.hpp"

namespace host {

namespace {

// The stand-in's videos: an outcome in time arrives within this many milliseconds, while the
// waiting layer is up; a late one after the waiting layer has left by itself (about 5 s).
constexpr int kInTimeMillisMost = 150;
constexpr int kLateMillisLeast = 5100;
constexpr int kLateMillisMost = 5600;
constexpr const char* kAwaitSeconds = "30";

// One late video in a deck of eleven: each takes more than five seconds of real time.
const std::vector<Ending> kEndings = {Ending::ReviveFinish, Ending::ReviveAbort, Ending::ReviveLate,
                                      Ending::NoVideo,      Ending::Elsewhere,   Ending::RunOut,
                                      Ending::ReviveFinish, Ending::ReviveAbort, Ending::NoVideo,
                                      Ending::Elsewhere,    Ending::RunOut};

const char* videoName(Video v) {
  switch (v) {
    case Video::Finish:
      return "finish";
    case Video::Abort:
      return "abort";
    case Video::None:
      return "none";
    case Video::Late:
      return "late";
  }
  return "?";
}

}  // namespace

SoakVideos::SoakVideos(ScriptTarget& target, std::mt19937& random, SoakFinger& finger, Report report)
    : m_target(target),
      m_random(random),
      m_finger(finger),
      m_report(std::move(report)),
      m_endings(kEndings) {}

void SoakVideos::askForSdk() {
  m_sdkAsked = true;
  m_sdk = m_target.sdkCall("video", {"finish", "0"}).empty();
  if (!m_sdk) m_report.log("the SDK stand-in is not running: the soak plays with no videos");
}

// Reads the state and the layers before the frame: a round's end draws the video's outcome,
// a new waiting layer means a video was asked for.
void SoakVideos::observe(bool revivedThisRound) {
  const GameState state = RuntimeParam::getInstance()->getGameState();
  if (state == GameState::GameOver && m_lastState == GameState::Playing) drawVideo(revivedThisRound);
  m_lastState = state;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  const bool waiting = scene != nullptr && findLayer(*scene, "waitAdLayer") != nullptr;
  if (waiting && !m_waitingSeen) videoAsked();
  m_waitingSeen = waiting;
}

std::string SoakVideos::screenEnded(bool revived, bool revivedBefore) {
  if (!revived && !revivedBefore && m_drawn == Video::None)
    m_report.logRound("no video ready: the game-over screen replayed at once");
  std::string fault;
  if (m_expectedEnd && *m_expectedEnd != revived)
    fault = revived ? "the round went on although its video was closed early"
                    : "the round did not go on although its video was watched to the end";
  m_expectedEnd.reset();
  m_drawn.reset();
  m_ending.reset();
  return fault;
}

// The round has ended: the outcome of a revive's video, before the game-over screen asks whether
// one is ready.
void SoakVideos::drawVideo(bool revivedThisRound) {
  m_drawn.reset();
  m_ending.reset();
  if (!m_sdk || revivedThisRound) return;
  const Ending ending = m_endings.deal(m_random);
  const Video video = ending == Ending::ReviveAbort  ? Video::Abort
                      : ending == Ending::ReviveLate ? Video::Late
                      : ending == Ending::NoVideo    ? Video::None
                                                     : Video::Finish;
  m_lateFinishes = soakChance(m_random, 0.5);
  std::vector<std::string> args;
  switch (video) {
    case Video::Finish:
    case Video::Abort:
      args = {videoName(video), std::to_string(soakBetween(m_random, 0, kInTimeMillisMost))};
      break;
    case Video::None:
      args = {"none"};
      break;
    case Video::Late:
      args = {m_lateFinishes ? "finish" : "abort",
              std::to_string(soakBetween(m_random, kLateMillisLeast, kLateMillisMost))};
      break;
  }
  const std::string error = m_target.sdkCall("video", args);
  if (!error.empty()) return m_report.fail("cannot set the stand-in's video: " + error);
  m_drawn = video;
  m_ending = ending;
}

void SoakVideos::videoAsked() {
  if (m_videoOnItsWay) return m_report.fail("a second video was asked for while one was on its way");
  if (m_sdk && m_drawn == Video::None) return m_report.fail("a revive was offered with no video ready");
  m_videoOnItsWay = true;
  m_video = m_sdk && m_drawn ? *m_drawn : Video::None;
  m_lateTapDecided = false;
  m_arrivedEarly = false;
  m_report.logRound(std::string("revive tapped, video ") + (m_sdk ? videoName(m_video) : "(no SDK)"));
}

// Waits for the outcome of the video asked for, as it is due: one in time while the waiting layer
// is up, a late one once it has gone. A video whose outcome never comes leaves the game-over
// screen to a tap on its background.
void SoakVideos::settle() {
  if (!m_videoOnItsWay && m_outcomesTaken > m_awaits) {
    // A video asked for and answered within one frame: its waiting layer came and went unseen.
    // Its arrival is awaited all the same, so the next video's await waits for that one's.
    if (awaitOutcome()) m_report.logRound("a video's outcome came within the frame of the revive tap");
    return;
  }
  if (!m_videoOnItsWay) return;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  const bool waiting = scene != nullptr && findLayer(*scene, "waitAdLayer") != nullptr;
  RuntimeParam* param = RuntimeParam::getInstance();
  switch (m_video) {
    case Video::Finish:
    case Video::Abort:
      if (awaitOutcome()) {
        m_report.logRound(std::string("video ") + videoName(m_video));
        m_expectedEnd = m_video == Video::Finish;  // the screen is still waiting for it
      }
      return;
    case Video::Late:
      if (waiting) {
        if (param->rewardFinished || param->rewardNotFinished) m_arrivedEarly = true;
        return;
      }
      if (!m_lateTapDecided) {
        m_lateTapDecided = true;
        if (soakChance(m_random, 0.5) && scene != nullptr && findLayer(*scene, "overLayer") != nullptr) {
          m_report.logRound("the waiting layer left: tapped the game-over screen's background");
          m_finger.tap(aimAtGameOverBackground(m_random));
          return;
        }
      }
      if (m_finger.busy()) return;  // the tap on the background goes first
      if (scene != nullptr && findLayer(*scene, "overLayer") != nullptr) m_expectedEnd = m_lateFinishes;
      if (awaitOutcome()) {
        const std::string result = m_lateFinishes ? "finish" : "abort";
        m_report.logRound(m_arrivedEarly ? "video late " + result +
                                               " arrived before the waiting layer left (slow frames)"
                                         : "video late " + result + ", after the waiting layer left");
      }
      return;
    case Video::None:
      if (waiting) return;
      if (!m_lateTapDecided) {
        m_lateTapDecided = true;
        m_report.logRound("no video outcome came: tapped the game-over screen's background");
        m_finger.tap(aimAtGameOverBackground(m_random));
        return;
      }
      if (!m_finger.busy()) m_videoOnItsWay = false;
      return;
  }
}

bool SoakVideos::awaitOutcome() {
  const std::string error = m_target.sdkCall("await", {"reward", kAwaitSeconds});
  m_videoOnItsWay = false;
  ++m_awaits;
  if (!error.empty()) {
    m_report.fail("the video's outcome: " + error);
    return false;
  }
  return true;
}

}  // namespace host
