#include "host/desktop/play/SoakPlayer.hpp"

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "host/desktop/driver/HostOptions.hpp"
#include "host/desktop/driver/ProfileSeed.hpp"
#include "host/desktop/driver/ScriptRunner.hpp"
#include "host/desktop/play/GameBot.hpp"
#include "host/desktop/play/SoakDeck.hpp"
#include "host/desktop/play/SoakLedger.hpp"
#include "host/desktop/play/SoakScene.hpp"
#include "host/desktop/play/TapTargets.hpp"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace host {

namespace {

// How the soak plays; frames are 1/60 s of the game's time.
constexpr int kBotFramesMost = 600;     // the bot plays a round this long at most, then random presses
constexpr double kShortBotShare = 0.5;  // rounds in which the bot lets go within kShortBotFrames
constexpr int kShortBotFrames = 120;
constexpr int kBackgroundWithinFrames = 90;       // a round dealt a trip to the background takes it this soon
constexpr double kCutInChance = 1.0 / 300;        // a frame of the bot's play in which a random press cuts in
constexpr int kPressFramesMost = 40;              // a random press is held, and let go, this long at most
constexpr double kBackgroundChance = 1.0 / 1500;  // a frame in which the program goes to the background
constexpr int kBackgroundFramesMost = 120;
constexpr double kStrayTapChance = 1.0 / 600;  // a frame between screens with a tap anywhere
constexpr int kStuckFrames = 30000;        // no round started and no game-over screen ended this long: stuck
constexpr int kScreenStayFrames = 900;     // a game-over screen left alone this long is tapped
constexpr int kLookFramesMost = 60;        // a screen is looked at this long at most before a tap
constexpr int kReviveTapFramesMost = 150;  // well within the ring's five seconds, the entrance included
constexpr double kTutorialAgain = 0.03, kStrayHomeTap = 0.08;
constexpr int kShopTapsMost = 4;
constexpr int kSoundTapsMost = 2;
constexpr double kPageChance = 0.2;      // a settings visit opens one of the game's pages as well
constexpr int kAimPatienceFrames = 120;  // a press waits this long for its button to show, then is dropped
constexpr float kGrownShare = 0.9f;      // a button this much of its size on the screen has grown in

// The stand-in's videos: an outcome in time arrives within this many milliseconds, while the
// waiting layer is up; a late one after the waiting layer has left by itself (about 5 s).
constexpr int kInTimeMillisMost = 150;
constexpr int kLateMillisLeast = 5100;
constexpr int kLateMillisMost = 5600;
constexpr const char* kAwaitSeconds = "30";

constexpr const char* kFailureDump = "soak-failure.json";  // in the data folder

enum class Video { Finish, Abort, None, Late };

// What a round's first game-over screen meets: the revive tapped with each outcome of the video,
// no video ready, the screen's background tapped, the ring left to run out. One late video in a
// deck of eleven: each takes more than five seconds of real time.
enum class Ending { ReviveFinish, ReviveAbort, ReviveLate, NoVideo, Elsewhere, RunOut };
const std::vector<Ending> kEndings = {Ending::ReviveFinish, Ending::ReviveAbort, Ending::ReviveLate,
                                      Ending::NoVideo,      Ending::Elsewhere,   Ending::RunOut,
                                      Ending::ReviveFinish, Ending::ReviveAbort, Ending::NoVideo,
                                      Ending::Elsewhere,    Ending::RunOut};

// What the soak does on a home screen.
enum class Errand { Shop, Settings, Play };
const std::vector<Errand> kErrands = {Errand::Shop, Errand::Settings, Errand::Play, Errand::Play,
                                      Errand::Play, Errand::Play,     Errand::Play, Errand::Play};

// Rounds that go to the background and back while they are played: one in three.
const std::vector<bool> kTrips = {true, false, false};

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

// One step of what the soak's finger and the program do next.
struct Step {
  enum class Kind { Wait, Press, Release, Move, Background, Foreground };
  Kind kind = Kind::Wait;
  int frames = 0;                                    // Wait: frames to let run
  std::function<std::optional<engine::Vec2>()> aim;  // Press: where, found as it runs
  int patience = kAimPatienceFrames;                 // Press: frames to wait for the aim to show
  engine::Vec2 by;                                   // Move: how far
};

using Aim = std::function<std::optional<engine::Vec2>()>;

class SoakPlayer final : public FrameDriver {
 public:
  SoakPlayer(const HostOptions& options, ScriptTarget& target)
      : m_target(target),
        m_rounds(options.soakRounds.value_or(1)),
        m_random(options.seed ? static_cast<unsigned>(*options.seed) : std::random_device{}()),
        m_ledger(engine::UserDefault::getInstance()->getAllEntries()),
        m_endings(kEndings),
        m_errands(kErrands),
        m_trips(kTrips),
        m_start(std::chrono::steady_clock::now()) {
    auto* center = engine::NotificationCenter::getInstance();
    const void* me = this;
    center->addObserver(me, MSG_REMOVE_HOME, [this] { roundStarted(); });
    center->addObserver(me, MSG_CONTINUE_GAME, [this] { screenEnded(true); });
    center->addObserver(me, MSG_REMOVE_GAME_AND_ADDGAME, [this] { screenEnded(false); });
    center->addObserver(me, MSG_FUHUO, [this] { ++m_outcomesTaken; });
    center->addObserver(me, MSG_NOFUHUO, [this] { ++m_outcomesTaken; });
  }

  ~SoakPlayer() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

  SoakPlayer(const SoakPlayer&) = delete;
  SoakPlayer& operator=(const SoakPlayer&) = delete;

  bool beforeFrame() override {
    if (m_failed || m_roundsDone >= m_rounds) return false;
    ++m_frame;
    if (!m_sdkAsked) askForSdk();
    observe();
    if (!m_failed && m_frame - m_lastProgress > kStuckFrames) fail("stuck: " + stuckReport());
    if (!m_failed) settleVideo();
    if (m_failed) return false;
    if (!runPlan()) {
      decide();
      runPlan();
    }
    return true;
  }

  int exitCode() const override { return m_failed ? 1 : 0; }

  void finish(long long frames) override {
    if (m_finished) return;
    m_finished = true;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    const char* result = m_failed                   ? "FAILED"
                         : m_roundsDone >= m_rounds ? "passed"
                                                    : "ended early, passed so far";
    char line[256];
    std::snprintf(line, sizeof line,
                  "done: %d of %lld rounds, %d game-over screens (%d revived), %lld frames in %.1f s: %s",
                  m_roundsDone, m_rounds, m_ledger.screens(), m_revived, frames, seconds, result);
    log(line);
  }

 private:
  // ---- Randomness and the log ----------------------------------------------------------------

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p; }

  static void log(const std::string& text) {
    std::fprintf(stderr, "soak: %s\n", text.c_str());
    std::fflush(stderr);
  }
  void logRound(const std::string& text) const {
    log("round " + std::to_string(m_roundsStarted) + ": " + text);
  }

  void fail(const std::string& why) {
    if (m_failed) return;
    m_failed = true;
    log("FAILED at round " + std::to_string(m_roundsStarted) + ": " + why);
    // What the running scene and the profile held at the fault, to look into.
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kFailureDump;
    const std::string error = m_target.dump(path);
    log(error.empty() ? "the scene and the profile at the fault: " + path : error);
  }

  // ---- What the game tells ---------------------------------------------------------------------

  // The first touch of a round ("MSG_REMOVE_HOME").
  void roundStarted() {
    ++m_roundsStarted;
    m_revivedThisRound = false;
    m_lastProgress = m_frame;
    m_botFramesLeft = chance(kShortBotShare) ? between(0, kShortBotFrames) : between(0, kBotFramesMost);
    m_tripIn = m_trips.deal(m_random) ? between(1, kBackgroundWithinFrames) : 0;
  }

  // A game-over screen ends: with a revive ("MSG_CONTINUE_GAME") or a replay
  // ("MSG_REMOVE_GAME_AND_ADDGAME"). It has written its total and best by now.
  void screenEnded(bool revived) {
    m_lastProgress = m_frame;
    const int score = RuntimeParam::getInstance()->score;
    const ProfileEntries profile = engine::UserDefault::getInstance()->getAllEntries();
    const std::string fault = m_ledger.checkGameOver(score, profile);
    if (!revived && !m_revivedThisRound && m_drawn == Video::None)
      logRound("no video ready: the game-over screen replayed at once");
    long long total = 0;
    for (const engine::UserDefault::Entry& e : profile) {
      if (e.key == ProfileKeys::allScore && !e.isBool) total = e.value;
    }
    log("round " + std::to_string(m_roundsStarted) + " game over: score " + std::to_string(score) +
        ", allScore " + std::to_string(total) + (revived ? ", revived" : "") + " (frame " +
        std::to_string(m_frame) + ")");
    log("profile " + formatProfileJson(profile));
    if (!fault.empty()) fail(fault);
    if (m_expectedEnd && *m_expectedEnd != revived)
      fail(revived ? "the round went on although its video was closed early"
                   : "the round did not go on although its video was watched to the end");
    m_expectedEnd.reset();
    if (revived) {
      m_revivedThisRound = true;
      ++m_revived;
    } else {
      ++m_roundsDone;
    }
    m_drawn.reset();
    m_ending.reset();
  }

  void askForSdk() {
    m_sdkAsked = true;
    m_sdk = m_target.sdkCall("video", {"finish", "0"}).empty();
    if (!m_sdk) log("the SDK stand-in is not running: the soak plays with no videos");
  }

  // Reads the state and the layers before the frame: a round's end draws the video's outcome,
  // a new waiting layer means a video was asked for.
  void observe() {
    const GameState state = RuntimeParam::getInstance()->getGameState();
    if (state == GameState::GameOver && m_lastState == GameState::Playing) drawVideo();
    m_lastState = state;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const bool waiting = scene != nullptr && findLayer(*scene, "waitAdLayer") != nullptr;
    if (waiting && !m_waitingSeen) videoAsked();
    m_waitingSeen = waiting;
  }

  // The round has ended: the outcome of a revive's video, before the game-over screen asks
  // whether one is ready.
  void drawVideo() {
    m_drawn.reset();
    m_ending.reset();
    if (!m_sdk || m_revivedThisRound) return;
    const Ending ending = m_endings.deal(m_random);
    const Video video = ending == Ending::ReviveAbort  ? Video::Abort
                        : ending == Ending::ReviveLate ? Video::Late
                        : ending == Ending::NoVideo    ? Video::None
                                                       : Video::Finish;
    m_lateFinishes = chance(0.5);
    std::vector<std::string> args;
    switch (video) {
      case Video::Finish:
      case Video::Abort:
        args = {videoName(video), std::to_string(between(0, kInTimeMillisMost))};
        break;
      case Video::None:
        args = {"none"};
        break;
      case Video::Late:
        args = {m_lateFinishes ? "finish" : "abort",
                std::to_string(between(kLateMillisLeast, kLateMillisMost))};
        break;
    }
    const std::string error = m_target.sdkCall("video", args);
    if (!error.empty()) return fail("cannot set the stand-in's video: " + error);
    m_drawn = video;
    m_ending = ending;
  }

  void videoAsked() {
    if (m_videoOnItsWay) return fail("a second video was asked for while one was on its way");
    if (m_sdk && m_drawn == Video::None) return fail("a revive was offered with no video ready");
    m_videoOnItsWay = true;
    m_video = m_sdk && m_drawn ? *m_drawn : Video::None;
    m_lateTapDecided = false;
    m_arrivedEarly = false;
    logRound(std::string("revive tapped, video ") + (m_sdk ? videoName(m_video) : "(no SDK)"));
  }

  // Waits for the outcome of the video asked for, as it is due: one in time while the waiting
  // layer is up, a late one once it has gone. A video whose outcome never comes leaves the
  // game-over screen to a tap on its background.
  void settleVideo() {
    if (!m_videoOnItsWay && m_outcomesTaken > m_awaits) {
      // A video asked for and answered within one frame: its waiting layer came and went unseen.
      // Its arrival is awaited all the same, so the next video's await waits for that one's.
      if (awaitOutcome()) logRound("a video's outcome came within the frame of the revive tap");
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
          logRound(std::string("video ") + videoName(m_video));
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
          if (chance(0.5) && scene != nullptr && findLayer(*scene, "overLayer") != nullptr) {
            logRound("the waiting layer left: tapped the game-over screen's background");
            tap(backgroundAim());
            return;
          }
        }
        if (fingerBusy()) return;  // the tap on the background goes first
        if (scene != nullptr && findLayer(*scene, "overLayer") != nullptr) m_expectedEnd = m_lateFinishes;
        if (awaitOutcome()) {
          const std::string result = m_lateFinishes ? "finish" : "abort";
          logRound(m_arrivedEarly
                       ? "video late " + result + " arrived before the waiting layer left (slow frames)"
                       : "video late " + result + ", after the waiting layer left");
        }
        return;
      case Video::None:
        if (waiting) return;
        if (!m_lateTapDecided) {
          m_lateTapDecided = true;
          logRound("no video outcome came: tapped the game-over screen's background");
          tap(backgroundAim());
          return;
        }
        if (!fingerBusy()) m_videoOnItsWay = false;
        return;
    }
  }

  bool awaitOutcome() {
    const std::string error = m_target.sdkCall("await", {"reward", kAwaitSeconds});
    m_videoOnItsWay = false;
    ++m_awaits;
    if (!error.empty()) {
      fail("the video's outcome: " + error);
      return false;
    }
    return true;
  }

  // ---- The plan: what the finger and the program do next -------------------------------------

  void wait(int frames) {
    Step s;
    s.frames = frames;
    m_plan.push_back(s);
  }
  void press(Aim aim) {
    Step s;
    s.kind = Step::Kind::Press;
    s.aim = std::move(aim);
    m_plan.push_back(s);
  }
  void release() {
    Step s;
    s.kind = Step::Kind::Release;
    m_plan.push_back(s);
  }
  void move(const engine::Vec2& by) {
    Step s;
    s.kind = Step::Kind::Move;
    s.by = by;
    m_plan.push_back(s);
  }
  void tap(Aim aim) {
    press(std::move(aim));
    release();
  }
  static Aim at(const engine::Vec2& point) {
    return [point] { return std::optional<engine::Vec2>(point); };
  }
  // The centre of the node that `path` leads to in the topmost layer of the type, once it is
  // shown at its full size (an entrance grows the buttons from nothing).
  static Aim atNode(const char* layerType, const char* path) {
    return [layerType, path]() -> std::optional<engine::Vec2> {
      engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
      engine::Node* layer = scene != nullptr ? findLayer(*scene, layerType) : nullptr;
      engine::Node* node = layer != nullptr ? findShown(*layer, path) : nullptr;
      if (node == nullptr) return std::nullopt;
      const engine::Rect box = screenBox(*node);
      const engine::Size size = node->getContentSize();
      if (box.size.width < size.width * kGrownShare || box.size.height < size.height * kGrownShare)
        return std::nullopt;
      return engine::Vec2(box.getMidX(), box.getMidY());
    };
  }
  engine::Vec2 anywhere() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(static_cast<float>(between(0, static_cast<int>(visible.width) - 1)),
                        static_cast<float>(between(0, static_cast<int>(visible.height) - 1)));
  }
  // A point of the game-over screen away from the revive button and its ring.
  Aim backgroundAim() {
    return [this]() -> std::optional<engine::Vec2> {
      engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
      engine::Node* over = scene != nullptr ? findLayer(*scene, "overLayer") : nullptr;
      engine::Node* holder = over != nullptr ? findShown(*over, taps::kReviveHolder) : nullptr;
      const engine::Rect avoid = holder != nullptr ? screenBox(*holder) : engine::Rect();
      for (int tries = 0; tries < 50; ++tries) {
        const engine::Vec2 p = anywhere();
        if (holder == nullptr || !avoid.containsPoint(p)) return p;
      }
      return std::nullopt;
    };
  }

  void goToBackground() {
    release();
    Step out;
    out.kind = Step::Kind::Background;
    m_plan.push_back(out);
    wait(between(1, kBackgroundFramesMost));
    Step back;
    back.kind = Step::Kind::Foreground;
    m_plan.push_back(back);
  }

  // Runs the plan's next step; false when there is none and the frame is free.
  bool runPlan() {
    while (!m_plan.empty()) {
      Step& s = m_plan.front();
      switch (s.kind) {
        case Step::Kind::Wait:
          if (s.frames > 0) {
            --s.frames;
            return true;
          }
          m_plan.pop_front();
          continue;
        case Step::Kind::Press: {
          const std::optional<engine::Vec2> point = s.aim ? s.aim() : std::nullopt;
          if (!point && s.patience-- > 0) return true;  // a screen's entrance may still grow it
          m_plan.pop_front();
          if (!point) continue;
          pressNow(*point);
          return true;
        }
        case Step::Kind::Release:
          m_plan.pop_front();
          if (!m_down) continue;
          releaseNow(m_finger);
          return true;
        case Step::Kind::Move: {
          const engine::Vec2 by = s.by;
          m_plan.pop_front();
          if (!m_down) continue;
          m_finger = m_finger + by;
          m_target.touchMoved(m_finger);
          return true;
        }
        case Step::Kind::Background:
          m_plan.pop_front();
          m_target.enterBackground();
          m_backgroundFrom = m_frame;
          logRound("background");
          checkMusic(false, "in the background");
          continue;
        case Step::Kind::Foreground:
          m_plan.pop_front();
          m_target.enterForeground();
          logRound("foreground after " + std::to_string(m_frame - m_backgroundFrom) + " frames");
          checkMusic(!engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::shengyin),
                     "back in the foreground");
          continue;
      }
    }
    return false;
  }

  // The music pauses in the background and comes back with the foreground only when the sound
  // is on ("shengyin" false).
  void checkMusic(bool playing, const char* when) {
    const engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (audio == nullptr || audio->isBackgroundMusicPlaying() == playing) return;
    fail(std::string("the music ") + (playing ? "is not playing " : "plays ") + when + " with the sound " +
         (engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::shengyin) ? "off" : "on"));
  }

  // Whether the finger is down or the plan still holds a touch.
  bool fingerBusy() const {
    if (m_down) return true;
    for (const Step& s : m_plan) {
      if (s.kind == Step::Kind::Press || s.kind == Step::Kind::Release || s.kind == Step::Kind::Move)
        return true;
    }
    return false;
  }

  void pressNow(const engine::Vec2& point) {
    if (m_down) m_target.touchEnded(m_finger);
    m_target.touchBegan(point);
    m_down = true;
    m_finger = point;
  }
  void releaseNow(const engine::Vec2& point) {
    m_target.touchEnded(point);
    m_down = false;
  }

  // ---- What to do next, from what the running scene holds -------------------------------------

  void decide() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return wait(1);
    if (!m_videoOnItsWay && chance(kBackgroundChance)) return goToBackground();

    engine::Node* pause = findLayer(*scene, "pauseLayer");
    if (pause != m_pauseSeen.get()) {
      m_pauseSeen = engine::WeakRef<engine::Node>(pause);
      m_pauseFrom = m_frame;
      if (pause != nullptr) {
        logRound("paused: tapping resume");
        wait(between(10, 90));
        tap(atNode("pauseLayer", taps::kResumeButton));
        return;
      }
    }
    if (pause != nullptr) {
      if (m_frame - m_pauseFrom > kScreenStayFrames && findShown(*pause, taps::kResumeButton) != nullptr) {
        logRound("the pause layer stayed: tapped its resume button again");
        m_pauseFrom = m_frame;
        tap(atNode("pauseLayer", taps::kResumeButton));
      }
      return wait(10);  // the countdown after the resume button
    }

    if (findLayer(*scene, "unlockMissionLayer") != nullptr) {
      wait(between(10, kLookFramesMost));
      tap(atNode("unlockMissionLayer", taps::kNoticeClose));
      return wait(3);
    }
    if (findLayer(*scene, "missionLayer") != nullptr) {
      wait(between(10, kLookFramesMost));
      tap(atNode("missionLayer", taps::kMissionButtons[between(0, 2)]));
      return wait(3);
    }
    engine::Node* settings = findLayer(*scene, "settingLayer");
    if (settings != m_settingsSeen.get()) {
      m_settingsSeen = engine::WeakRef<engine::Node>(settings);
      m_pageOpened = false;
      m_settingsLogged = false;
      if (settings != nullptr) {
        logRound("settings visit");
        return wait(between(20, kLookFramesMost));
      }
    }
    if (settings != nullptr) return visitSettings();
    engine::Node* shop = findLayer(*scene, "shopLayer");
    if (shop != m_shopSeen.get()) {
      m_shopSeen = engine::WeakRef<engine::Node>(shop);
      if (shop != nullptr) {
        logRound("shop visit");
        return wait(between(20, kLookFramesMost));  // the grid scrolls to a new head
      }
    }
    if (shop != nullptr) return visitShop(*shop);
    if (findLayer(*scene, "waitAdLayer") != nullptr) return wait(1);
    engine::Node* over = findLayer(*scene, "overLayer");
    if (over != m_overSeen.get()) {
      m_overSeen = engine::WeakRef<engine::Node>(over);
      m_overFrom = m_frame;
      if (over != nullptr) return chooseAtGameOver();
    }
    if (over != nullptr) {
      if (!m_videoOnItsWay && m_frame - m_overFrom > kScreenStayFrames) {
        if (m_expectedEnd) return fail("the game-over screen did not take its video's outcome");
        logRound("the game-over screen stayed: tapped its background");
        m_overFrom = m_frame;
        tap(backgroundAim());
      }
      return wait(10);
    }

    const GameState state = RuntimeParam::getInstance()->getGameState();
    if (state == GameState::Tutorial) return botFrame();  // the bot presses the tutorial's OK
    engine::Node* home = findLayer(*scene, "homeLayer");
    if (home != m_homeSeen.get()) {
      m_homeSeen = engine::WeakRef<engine::Node>(home);
      if (home != nullptr) return wait(between(0, kLookFramesMost));
    }
    if (home != nullptr && state == GameState::Home) return atHome();
    if (state == GameState::Playing) return playFrame();
    if (chance(kStrayTapChance)) return tap(at(anywhere()));
    wait(1);
  }

  // The round's ending as dealt when it ended; without the SDK (no revive is offered, so the
  // screen is hardly seen) the background or the ring, at random.
  void chooseAtGameOver() {
    const Ending ending = m_ending ? *m_ending : (chance(0.5) ? Ending::Elsewhere : Ending::RunOut);
    switch (ending) {
      case Ending::ReviveFinish:
      case Ending::ReviveAbort:
      case Ending::ReviveLate:
        logRound("game-over screen: revive");
        wait(between(5, kReviveTapFramesMost));
        return tap(atNode("overLayer", taps::kReviveButton));
      case Ending::Elsewhere:
      case Ending::NoVideo:
        logRound("game-over screen: tap elsewhere");
        wait(between(5, kReviveTapFramesMost));
        return tap(backgroundAim());
      case Ending::RunOut:
        logRound("game-over screen: let the ring run out");
        return wait(10);
    }
  }

  void atHome() {
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    const Errand errand = r < kTutorialAgain + kStrayHomeTap ? Errand::Play : m_errands.deal(m_random);
    if (r < kTutorialAgain) {
      logRound("the tutorial again");
      tap(atNode("homeLayer", taps::kHomeTutorial));
    } else if (r < kTutorialAgain + kStrayHomeTap) {
      tap(at(anywhere()));
    } else if (errand == Errand::Shop) {
      m_shopTapsLeft = between(1, kShopTapsMost);
      tap(atNode("homeLayer", taps::kHomeShop));
    } else if (errand == Errand::Settings) {
      m_soundTapsLeft = between(1, kSoundTapsMost);
      tap(atNode("homeLayer", taps::kHomeSettings));
    } else {
      const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
      tap(at(engine::Vec2(visible.width / 2, taps::kPlayPoint.y)));  // the round starts
    }
    wait(between(2, 10));
  }

  void visitShop(engine::Node& shop) {
    if (m_shopTapsLeft > 0) {
      --m_shopTapsLeft;
      engine::Node* grid = findShown(shop, taps::kShopGrid);
      if (grid == nullptr) return;
      const engine::Rect box = screenBox(*grid);
      if (chance(0.25)) {  // drag the grid up or down
        const float step = static_cast<float>(between(-120, 120));
        press(at(engine::Vec2(box.getMidX(), box.getMidY())));
        for (int i = 0; i < 5; ++i) move(engine::Vec2(0, step));
        release();
        return wait(between(10, 40));
      }
      std::vector<engine::Node*> heads;
      for (engine::Node* head : findAllShown(*grid, taps::kShopHead)) {
        const engine::Vec2 c = screenCentre(*head);
        if (c.x > box.getMinX() + 40 && c.x < box.getMaxX() - 40 && c.y > box.getMinY() + 40 &&
            c.y < box.getMaxY() - 40)
          heads.push_back(head);
      }
      if (heads.empty()) return wait(5);
      engine::Node* head = heads[static_cast<std::size_t>(between(0, static_cast<int>(heads.size()) - 1))];
      logRound("shop: head " + std::to_string(head->getTag()) + " tapped");
      tap(at(screenCentre(*head)));
      return wait(between(10, 40));
    }
    tap(atNode("shopLayer", taps::kShopClose));
    wait(5);
  }

  void visitSettings() {
    if (m_soundTapsLeft > 0) {
      --m_soundTapsLeft;
      tap(atNode("settingLayer", taps::kSoundSwitch));
      return wait(between(5, 30));
    }
    if (!m_pageOpened && chance(kPageChance)) {
      m_pageOpened = true;
      tap(atNode("settingLayer", taps::kSettingsPages[between(0, 5)]));
      return wait(10);
    }
    if (!m_settingsLogged) {
      m_settingsLogged = true;
      const bool off = engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::shengyin);
      logRound(std::string("settings closed, sound ") + (off ? "off" : "on"));
    }
    tap(atNode("settingLayer", taps::kSettingsClose));
    wait(5);
  }

  // A frame of the round: the bot's play, now and then cut into by a random press; once the
  // bot has let go, random presses until the round ends.
  void playFrame() {
    if (m_tripIn > 0 && --m_tripIn == 0) return goToBackground();
    if (m_botFramesLeft > 0) {
      --m_botFramesLeft;
      if (!chance(kCutInChance)) return botFrame();
    }
    release();
    press(at(anywhere()));
    wait(between(0, kPressFramesMost));
    release();
    wait(between(0, kPressFramesMost));
  }

  void botFrame() {
    const BotTouch touch = botDecide(m_down);
    if (touch.down && !m_down) {
      pressNow(touch.point);
    } else if (!touch.down && m_down) {
      releaseNow(touch.point);
    }
  }

  std::string stuckReport() const {
    std::string layers;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
      for (engine::Node* child : scene->getChildren()) {
        layers += (layers.empty() ? "" : ", ") + child->getTypeName();
        for (engine::Node* grandchild : child->getChildren()) layers += ", " + grandchild->getTypeName();
      }
    }
    return "no round started and no game-over screen ended in " + std::to_string(kStuckFrames) +
           " frames; game state " +
           std::to_string(static_cast<int>(RuntimeParam::getInstance()->getGameState())) +
           ", the scene holds " + layers;
  }

  ScriptTarget& m_target;
  const long long m_rounds;
  std::mt19937 m_random;
  SoakLedger m_ledger;
  SoakDeck<Ending> m_endings;
  SoakDeck<Errand> m_errands;
  SoakDeck<bool> m_trips;
  const std::chrono::steady_clock::time_point m_start;
  bool m_sdkAsked = false;
  bool m_sdk = false;
  bool m_failed = false;
  bool m_finished = false;
  long long m_frame = 0;
  long long m_lastProgress = 0;
  long long m_backgroundFrom = 0;

  // Rounds.
  int m_roundsStarted = 0;
  int m_roundsDone = 0;
  int m_revived = 0;
  bool m_revivedThisRound = false;
  int m_botFramesLeft = 0;
  int m_tripIn = 0;  // frames of play before the round's trip to the background (0: none)
  GameState m_lastState = GameState::Home;
  std::optional<Ending> m_ending;  // dealt at the round's first end

  // The video of the round's revive.
  std::optional<Video> m_drawn;  // drawn at the round's end
  bool m_lateFinishes = false;   // a late video's outcome
  bool m_waitingSeen = false;    // a waiting layer was up before the frame before
  bool m_videoOnItsWay = false;  // asked for, its outcome not yet awaited
  Video m_video = Video::Finish;
  bool m_lateTapDecided = false;
  bool m_arrivedEarly = false;
  long long m_outcomesTaken = 0;      // outcomes the main scene has turned into messages
  long long m_awaits = 0;             // arrivals of outcomes awaited
  std::optional<bool> m_expectedEnd;  // an outcome the screen awaits: true, the round goes on

  // The finger and the plan.
  std::deque<Step> m_plan;
  bool m_down = false;
  engine::Vec2 m_finger;

  // The screens as last seen (each is left to its own course once its first choice is made);
  // weak, so a new screen made where a gone one lay counts as new.
  engine::WeakRef<engine::Node> m_pauseSeen;
  engine::WeakRef<engine::Node> m_settingsSeen;
  engine::WeakRef<engine::Node> m_shopSeen;
  engine::WeakRef<engine::Node> m_overSeen;
  engine::WeakRef<engine::Node> m_homeSeen;
  long long m_overFrom = 0;
  long long m_pauseFrom = 0;

  int m_shopTapsLeft = 0;
  int m_soundTapsLeft = 0;
  bool m_pageOpened = false;
  bool m_settingsLogged = false;
};

}  // namespace

std::unique_ptr<FrameDriver> makeSoakPlayer(const HostOptions& options, ScriptTarget& target) {
  return std::make_unique<SoakPlayer>(options, target);
}

}  // namespace host
