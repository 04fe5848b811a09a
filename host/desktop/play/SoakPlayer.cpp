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
#include "host/desktop/play/SoakFinger.hpp"
#include "host/desktop/play/SoakLedger.hpp"
#include "host/desktop/play/SoakRandom.hpp"
#include "host/desktop/play/SoakScene.hpp"
#include "host/desktop/play/SoakVideos.hpp"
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
constexpr double kPageChance = 0.2;  // a settings visit opens one of the game's pages as well

constexpr const char* kFailureDump = "soak-failure.json";  // in the data folder

// What the soak does on a home screen.
enum class Errand { Shop, Settings, Play };
const std::vector<Errand> kErrands = {Errand::Shop, Errand::Settings, Errand::Play, Errand::Play,
                                      Errand::Play, Errand::Play,     Errand::Play, Errand::Play};

// Rounds that go to the background and back while they are played: one in three.
const std::vector<bool> kTrips = {true, false, false};

class SoakPlayer final : public FrameDriver {
 public:
  SoakPlayer(const HostOptions& options, ScriptTarget& target)
      : m_target(target),
        m_rounds(options.soakRounds.value_or(1)),
        m_random(options.seed ? static_cast<unsigned>(*options.seed) : std::random_device{}()),
        m_ledger(engine::UserDefault::getInstance()->getAllEntries()),
        m_finger(
            target, [this] { wentToBackground(); }, [this] { cameBack(); }),
        m_videos(target, m_random, m_finger,
                 {[this](const std::string& why) { fail(why); }, [](const std::string& text) { log(text); },
                  [this](const std::string& text) { logRound(text); }}),
        m_errands(kErrands),
        m_trips(kTrips),
        m_start(std::chrono::steady_clock::now()) {
    auto* center = engine::NotificationCenter::getInstance();
    const void* me = this;
    center->addObserver(me, MSG_REMOVE_HOME, [this] { roundStarted(); });
    center->addObserver(me, MSG_CONTINUE_GAME, [this] { screenEnded(true); });
    center->addObserver(me, MSG_REMOVE_GAME_AND_ADDGAME, [this] { screenEnded(false); });
    center->addObserver(me, MSG_FUHUO, [this] { m_videos.outcomeTaken(); });
    center->addObserver(me, MSG_NOFUHUO, [this] { m_videos.outcomeTaken(); });
  }

  ~SoakPlayer() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

  SoakPlayer(const SoakPlayer&) = delete;
  SoakPlayer& operator=(const SoakPlayer&) = delete;

  bool beforeFrame() override {
    if (m_failed || m_roundsDone >= m_rounds) return false;
    ++m_frame;
    if (!m_videos.askedForSdk()) m_videos.askForSdk();
    m_videos.observe(m_revivedThisRound);
    if (!m_failed && m_frame - m_lastProgress > kStuckFrames) fail("stuck: " + stuckReport());
    if (!m_failed) m_videos.settle();
    if (m_failed) return false;
    if (!m_finger.run()) {
      decide();
      m_finger.run();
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
    const std::string videoFault = m_videos.screenEnded(revived, m_revivedThisRound);
    long long total = 0;
    for (const engine::UserDefault::Entry& e : profile) {
      if (e.key == ProfileKeys::allScore && !e.isBool) total = e.value;
    }
    log("round " + std::to_string(m_roundsStarted) + " game over: score " + std::to_string(score) +
        ", allScore " + std::to_string(total) + (revived ? ", revived" : "") + " (frame " +
        std::to_string(m_frame) + ")");
    log("profile " + formatProfileJson(profile));
    if (!fault.empty()) fail(fault);
    if (!videoFault.empty()) fail(videoFault);
    if (revived) {
      m_revivedThisRound = true;
      ++m_revived;
    } else {
      ++m_roundsDone;
    }
  }

  // ---- The finger and the program -------------------------------------------------------------

  void wait(int frames) { m_finger.wait(frames); }
  void tap(Aim aim) { m_finger.tap(std::move(aim)); }
  int between(int low, int high) { return soakBetween(m_random, low, high); }
  bool chance(double p) { return soakChance(m_random, p); }

  void goToBackground() { m_finger.tripToBackground(between(1, kBackgroundFramesMost)); }
  void wentToBackground() {
    m_backgroundFrom = m_frame;
    logRound("background");
    checkMusic(false, "in the background");
  }
  void cameBack() {
    logRound("foreground after " + std::to_string(m_frame - m_backgroundFrom) + " frames");
    checkMusic(!engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::shengyin),
               "back in the foreground");
  }

  // The music pauses in the background and comes back with the foreground only when the sound
  // is on ("shengyin" false).
  void checkMusic(bool playing, const char* when) {
    const engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (audio == nullptr || audio->isBackgroundMusicPlaying() == playing) return;
    fail(std::string("the music ") + (playing ? "is not playing " : "plays ") + when + " with the sound " +
         (engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::shengyin) ? "off" : "on"));
  }

  // ---- What to do next, from what the running scene holds -------------------------------------

  void decide() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return wait(1);
    if (!m_videos.onItsWay() && chance(kBackgroundChance)) return goToBackground();

    engine::Node* pause = findLayer(*scene, "pauseLayer");
    if (pause != m_pauseSeen.get()) {
      m_pauseSeen = engine::WeakRef<engine::Node>(pause);
      m_pauseFrom = m_frame;
      if (pause != nullptr) {
        logRound("paused: tapping resume");
        wait(between(10, 90));
        tap(aimAtNode("pauseLayer", taps::kResumeButton));
        return;
      }
    }
    if (pause != nullptr) {
      if (m_frame - m_pauseFrom > kScreenStayFrames && findShown(*pause, taps::kResumeButton) != nullptr) {
        logRound("the pause layer stayed: tapped its resume button again");
        m_pauseFrom = m_frame;
        tap(aimAtNode("pauseLayer", taps::kResumeButton));
      }
      return wait(10);  // the countdown after the resume button
    }

    if (findLayer(*scene, "unlockMissionLayer") != nullptr) {
      wait(between(10, kLookFramesMost));
      tap(aimAtNode("unlockMissionLayer", taps::kNoticeClose));
      return wait(3);
    }
    if (findLayer(*scene, "missionLayer") != nullptr) {
      wait(between(10, kLookFramesMost));
      tap(aimAtNode("missionLayer", taps::kMissionButtons[between(0, 2)]));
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
      if (!m_videos.onItsWay() && m_frame - m_overFrom > kScreenStayFrames) {
        if (m_videos.screenAwaitsOutcome())
          return fail("the game-over screen did not take its video's outcome");
        logRound("the game-over screen stayed: tapped its background");
        m_overFrom = m_frame;
        tap(aimAtGameOverBackground(m_random));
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
    if (chance(kStrayTapChance)) return tap(aimAt(anywhere(m_random)));
    wait(1);
  }

  // The round's ending as dealt when it ended; without the SDK (no revive is offered, so the
  // screen is hardly seen) the background or the ring, at random.
  void chooseAtGameOver() {
    const Ending ending =
        m_videos.ending() ? *m_videos.ending() : (chance(0.5) ? Ending::Elsewhere : Ending::RunOut);
    switch (ending) {
      case Ending::ReviveFinish:
      case Ending::ReviveAbort:
      case Ending::ReviveLate:
        logRound("game-over screen: revive");
        wait(between(5, kReviveTapFramesMost));
        return tap(aimAtNode("overLayer", taps::kReviveButton));
      case Ending::Elsewhere:
      case Ending::NoVideo:
        logRound("game-over screen: tap elsewhere");
        wait(between(5, kReviveTapFramesMost));
        return tap(aimAtGameOverBackground(m_random));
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
      tap(aimAtNode("homeLayer", taps::kHomeTutorial));
    } else if (r < kTutorialAgain + kStrayHomeTap) {
      tap(aimAt(anywhere(m_random)));
    } else if (errand == Errand::Shop) {
      m_shopTapsLeft = between(1, kShopTapsMost);
      tap(aimAtNode("homeLayer", taps::kHomeShop));
    } else if (errand == Errand::Settings) {
      m_soundTapsLeft = between(1, kSoundTapsMost);
      tap(aimAtNode("homeLayer", taps::kHomeSettings));
    } else {
      const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
      tap(aimAt(engine::Vec2(visible.width / 2, taps::kPlayPoint.y)));  // the round starts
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
        m_finger.press(aimAt(engine::Vec2(box.getMidX(), box.getMidY())));
        for (int i = 0; i < 5; ++i) m_finger.move(engine::Vec2(0, step));
        m_finger.release();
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
      tap(aimAt(screenCentre(*head)));
      return wait(between(10, 40));
    }
    tap(aimAtNode("shopLayer", taps::kShopClose));
    wait(5);
  }

  void visitSettings() {
    if (m_soundTapsLeft > 0) {
      --m_soundTapsLeft;
      tap(aimAtNode("settingLayer", taps::kSoundSwitch));
      return wait(between(5, 30));
    }
    if (!m_pageOpened && chance(kPageChance)) {
      m_pageOpened = true;
      tap(aimAtNode("settingLayer", taps::kSettingsPages[between(0, 5)]));
      return wait(10);
    }
    if (!m_settingsLogged) {
      m_settingsLogged = true;
      const bool off = engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::shengyin);
      logRound(std::string("settings closed, sound ") + (off ? "off" : "on"));
    }
    tap(aimAtNode("settingLayer", taps::kSettingsClose));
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
    m_finger.release();
    m_finger.press(aimAt(anywhere(m_random)));
    wait(between(0, kPressFramesMost));
    m_finger.release();
    wait(between(0, kPressFramesMost));
  }

  void botFrame() {
    const BotTouch touch = botDecide(m_finger.isDown());
    if (touch.down && !m_finger.isDown()) {
      m_finger.pressNow(touch.point);
    } else if (!touch.down && m_finger.isDown()) {
      m_finger.releaseNow(touch.point);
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
  SoakFinger m_finger;
  SoakVideos m_videos;
  SoakDeck<Errand> m_errands;
  SoakDeck<bool> m_trips;
  const std::chrono::steady_clock::time_point m_start;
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
