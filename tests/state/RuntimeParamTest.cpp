/*
 * Checks the game's shared runtime state: its initial values, the sounds it plays, pausing and
 * resuming through a layer on the running scene, and flags that other threads set. Tests work
 * mainly on a state object of their own, while a recording audio engine, a temporary profile
 * folder and a reset director stand in for the surroundings. The factory for the pause layer is
 * static and so shared with the singleton, which is why the fixture saves and restores it.
 */
#include "state/RuntimeParam.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <type_traits>

#include "engine/audio/RecordingAudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"

namespace {

namespace fs = std::filesystem;

// The flags written by platform callbacks on their own threads.
static_assert(std::is_same_v<decltype(RuntimeParam::rewardFinished), std::atomic<bool>>);
static_assert(std::is_same_v<decltype(RuntimeParam::rewardNotFinished), std::atomic<bool>>);
static_assert(std::is_same_v<decltype(RuntimeParam::canShowATT), std::atomic<bool>>);
// Breaks the build if the enum's underlying type changes to another width.
static_assert(sizeof(GameState) == 4);

// A state built the way the singleton is built, so each test starts from the initial values
// whatever other tests did to the singleton.
struct FreshRuntimeParam : RuntimeParam {};

// GoogleTest makes a new fixture object for each test, so m_param is constructed anew every time,
// before SetUp runs.
class RuntimeParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_audio = engine::RecordingAudioEngine::install();
    // The process id keeps test programs running at the same time out of each other's folders.
    m_dir = fs::temp_directory_path() / ("runtimeparam-test-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    // The path is set before the profile is reset, so a profile opened afterwards belongs to this
    // test's folder.
    engine::FileUtils::getInstance()->setWritablePath(m_dir.string() + "/");
    engine::UserDefault::resetInstance();
    engine::Director::getInstance()->reset();
    m_savedFactory = RuntimeParam::pauseLayerFactory;
  }

  // The profile is dropped before its folder is deleted. The error_code overload keeps a failed
  // deletion from throwing.
  void TearDown() override {
    RuntimeParam::pauseLayerFactory = m_savedFactory;
    engine::Director::getInstance()->reset();
    engine::UserDefault::resetInstance();
    engine::AudioEngine::setInstance(nullptr);
    engine::clock::setFixedNow(std::nullopt);
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
  }

  // Runs a fresh scene holding one layer, as the main scene does.
  engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
  }

  // Counts direct children only. A lookup by name returns a single node and would not reveal a
  // second layer of the same name.
  static int countChildrenNamed(engine::Node* parent, const std::string& name) {
    int count = 0;
    for (engine::Node* child : parent->getChildren()) count += child->getName() == name ? 1 : 0;
    return count;
  }

  engine::RecordingAudioEngine* m_audio = nullptr;
  // Separate from the singleton, so the fields a test changes here do not leak into other tests.
  FreshRuntimeParam m_param;

 private:
  fs::path m_dir;
  RuntimeParam::PauseLayerFactory m_savedFactory = nullptr;
};

TEST_F(RuntimeParamTest, StartsWithTheInitialValues) {
  EXPECT_FALSE(m_param.rewardFinished);
  EXPECT_FALSE(m_param.rewardNotFinished);
  EXPECT_EQ(m_param.gameState, GameState::Home);
  EXPECT_TRUE(m_param.ifCanFuhuo);
  EXPECT_FALSE(m_param.canShowATT);
  EXPECT_FALSE(m_param.bgColorStep);
  EXPECT_EQ(m_param.score, 0);
}

// Pins the number of each state: an enumerator inserted in the middle would shift those after it
// and fail here.
TEST_F(RuntimeParamTest, GameStateKeepsItsNumbers) {
  EXPECT_EQ(static_cast<int>(GameState::Home), 0);
  EXPECT_EQ(static_cast<int>(GameState::Playing), 1);
  EXPECT_EQ(static_cast<int>(GameState::GameOver), 2);
  EXPECT_EQ(static_cast<int>(GameState::Paused), 3);
  EXPECT_EQ(static_cast<int>(GameState::Tutorial), 4);
  EXPECT_EQ(static_cast<int>(GameState::VideoPlaying), 5);
}

// Setters are checked against the field and getters after a write to it. A setter and getter that
// agreed on a wrong field would pass a mere round trip.
TEST_F(RuntimeParamTest, AccessorsReadAndWriteTheFields) {
  RuntimeParam& param = m_param;
  param.setGameState(GameState::GameOver);
  EXPECT_EQ(param.gameState, GameState::GameOver);
  param.gameState = GameState::Tutorial;
  EXPECT_EQ(param.getGameState(), GameState::Tutorial);
  param.setIfCanFuhuo(false);
  EXPECT_FALSE(param.ifCanFuhuo);
  EXPECT_FALSE(param.getIfCanFuhuo());
  param.setCanShowATT(true);
  EXPECT_TRUE(param.canShowATT);
  EXPECT_TRUE(param.getCanShowATT());
}

// The clock is fixed before the object is made, since construction calls srand with the current
// time. Seeding again with the same number must then repeat both draws.
TEST_F(RuntimeParamTest, CreationSeedsTheRandomGeneratorWithTheClock) {
  engine::clock::setFixedNow(1234567);
  FreshRuntimeParam seeded;
  const int first = std::rand();
  const int second = std::rand();
  std::srand(1234567);
  EXPECT_EQ(std::rand(), first);
  EXPECT_EQ(std::rand(), second);
}

TEST_F(RuntimeParamTest, GetInstanceAlwaysGivesTheSameState) {
  RuntimeParam* instance = RuntimeParam::getInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(RuntimeParam::getInstance(), instance);
}

// An absent key counts as 0 and plays the even file. In C++ a remainder takes the sign of the
// dividend, so 3 % 2 is 1 but -1 % 2 is -1, and a count of -1 matches neither file.
TEST_F(RuntimeParamTest, EndEffectFollowsTheParityOfGuanggaoCount) {
  struct Case {
    std::optional<int> count;  // empty: the key is absent
    const char* file;          // null: nothing plays
  };
  const Case cases[] = {
      {std::nullopt, "OGG/audio_end_2.ogg"},
      {0, "OGG/audio_end_2.ogg"},
      {1, "OGG/audio_end_3.ogg"},
      {2, "OGG/audio_end_2.ogg"},
      {3, "OGG/audio_end_3.ogg"},
      {-2, "OGG/audio_end_2.ogg"},
      {-1, nullptr},  // remainder -1: neither even nor 1
  };
  for (const auto& c : cases) {
    auto* store = engine::UserDefault::getInstance();
    if (c.count) {
      store->setIntegerForKey("guanggaoCount", *c.count);
    } else {
      // Removing the key, not storing 0, is what makes this the absent case.
      store->deleteValueForKey("guanggaoCount");
    }
    // Without this the calls of earlier rows would add up and the check for exactly one call would
    // fail from the second row on.
    m_audio->clearCalls();
    m_param.playEndEffect();
    const auto calls = m_audio->getCallsNamed("playEffect");
    if (c.file == nullptr) {
      // Reading the count is valid here because the one row without a file does have a count.
      EXPECT_TRUE(calls.empty()) << *c.count;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << c.count.value_or(0);
    EXPECT_EQ(calls[0].path, c.file) << c.count.value_or(0);
  }
}

TEST_F(RuntimeParamTest, EffectsPlayOnceAtNeutralPitchPanAndGain) {
  // Muting works through the volumes, so the effects play even with the sound switched off.
  engine::UserDefault::getInstance()->setBoolForKey("shengyin", true);
  m_audio->setEffectsVolume(0.0f);
  m_audio->clearCalls();

  m_param.playBtnEffect();
  m_param.playAddScoreEffect();
  // The new profile holds no guanggaoCount, so the file for even counts is expected below.
  m_param.playEndEffect();

  const auto calls = m_audio->getCallsNamed("playEffect");
  // Stops the test on a wrong count, because a fourth call would index past the end of the three
  // file names.
  ASSERT_EQ(calls.size(), 3u);
  const char* files[] = {"OGG/audio_click.ogg", "OGG/audio_addscore.ogg", "OGG/audio_end_2.ogg"};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].path, files[i]);
    EXPECT_FALSE(calls[i].loop) << files[i];
    EXPECT_EQ(calls[i].pitch, 1.0f) << files[i];
    EXPECT_EQ(calls[i].pan, 0.0f) << files[i];
    EXPECT_EQ(calls[i].gain, 1.0f) << files[i];
  }
}

// Walks the music through playing, paused and playing again. The call counts add up after the
// single clear, so an unchanged count of 1 shows that the second pause did nothing.
TEST_F(RuntimeParamTest, MusicPausesOnlyWhenPlayingAndResumesOnlyWhenNot) {
  m_param.playBgMusic();
  const auto plays = m_audio->getCallsNamed("playBackgroundMusic");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].path, "OGG/audio_bgm.ogg");
  EXPECT_TRUE(plays[0].loop);
  ASSERT_TRUE(m_audio->isBackgroundMusicPlaying());

  m_audio->clearCalls();
  m_param.resumeBgMusic();  // playing: nothing to resume
  EXPECT_EQ(m_audio->countCalls("resumeBackgroundMusic"), 0u);

  m_param.pauseBgMusic();
  EXPECT_EQ(m_audio->countCalls("pauseBackgroundMusic"), 1u);
  EXPECT_TRUE(m_audio->isBackgroundMusicPaused());
  m_param.pauseBgMusic();  // already paused: nothing more
  EXPECT_EQ(m_audio->countCalls("pauseBackgroundMusic"), 1u);

  m_param.resumeBgMusic();
  EXPECT_EQ(m_audio->countCalls("resumeBackgroundMusic"), 1u);
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
}

TEST_F(RuntimeParamTest, MusicOperationsWorkFromAnotherThread) {
  // The ad callbacks pause and resume the music on the platform's thread.
  m_param.playBgMusic();
  // Joined at once, so the two calls never overlap: this covers use from another thread, not use
  // at the same time.
  std::thread([this] { m_param.pauseBgMusic(); }).join();
  EXPECT_TRUE(m_audio->isBackgroundMusicPaused());
  std::thread([this] { m_param.resumeBgMusic(); }).join();
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
}

TEST_F(RuntimeParamTest, AfterPauseAddsOnePauseLayerToTheRunningScene) {
  engine::Scene* scene = runScene();
  const auto before = scene->getChildrenCount();
  // Starts from Playing so that the change to Paused can be seen.
  m_param.gameState = GameState::Playing;

  m_param.afterPause();

  EXPECT_EQ(m_param.gameState, GameState::Paused);
  EXPECT_EQ(scene->getChildrenCount(), before + 1);
  EXPECT_EQ(countChildrenNamed(scene, "pauseLayer"), 1);
  engine::Node* layer = scene->getChildByName("pauseLayer");
  ASSERT_NE(layer, nullptr);
  EXPECT_NE(dynamic_cast<engine::Layer*>(layer), nullptr);  // the stand-in until the real pause screen
  EXPECT_EQ(layer->getLocalZOrder(), 0);
  // The layer has z-order 0 and was added last, and children of equal order are drawn in the order
  // they were added.
  EXPECT_EQ(scene->getChildren().back(), layer);  // drawn above the main scene's layer
  EXPECT_TRUE(layer->isRunning());
}

TEST_F(RuntimeParamTest, AfterPauseUsesTheInstalledFactory) {
  // The node gets a tag but no name, so finding it as "pauseLayer" below also shows that
  // afterPause names whatever the factory returns.
  RuntimeParam::pauseLayerFactory = [] {
    engine::Node* node = engine::Node::create();
    node->setTag(38);
    return node;
  };
  engine::Scene* scene = runScene();
  m_param.afterPause();
  engine::Node* layer = scene->getChildByName("pauseLayer");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getTag(), 38);
}

TEST_F(RuntimeParamTest, AtterResumeRemovesThePauseLayerWithCleanUp) {
  engine::Scene* scene = runScene();
  const auto before = scene->getChildrenCount();
  m_param.afterPause();
  engine::Node* layer = scene->getChildByName("pauseLayer");
  ASSERT_NE(layer, nullptr);
  // The extra reference keeps the layer alive once the scene lets go of it; the release at the end
  // of the test balances it.
  layer->retain();  // keep it to look at after its removal
  int fired = 0;
  // An interval of 0 fires on every frame. No frame runs before the resume, so the counter is
  // still 0 when the layer is removed.
  layer->schedule([&fired](float) { ++fired; }, 0.0f, "count");

  m_param.atterResume();

  EXPECT_EQ(m_param.gameState, GameState::Playing);
  EXPECT_EQ(scene->getChildByName("pauseLayer"), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), before);
  EXPECT_FALSE(layer->isRunning());
  // Its schedules went with it: even back on stage it no longer ticks (a removal without
  // clean-up would only have paused them).
  scene->addChild(layer);
  for (int i = 0; i < 3; ++i) engine::Director::getInstance()->mainLoop();
  EXPECT_EQ(fired, 0);
  // The layer leaves the scene before the test gives up its own reference, and it is not used
  // after that.
  scene->removeChild(layer);
  layer->release();
}

TEST_F(RuntimeParamTest, AtterResumeWithoutAPauseLayerOnlySetsTheState) {
  engine::Scene* scene = runScene();
  const auto before = scene->getChildrenCount();
  m_param.gameState = GameState::Home;
  m_param.atterResume();
  EXPECT_EQ(m_param.gameState, GameState::Playing);
  EXPECT_EQ(scene->getChildrenCount(), before);
}

// Covers two ways of getting no layer: no running scene, as SetUp leaves the director, and a
// factory that returns null. In both the state must stay Playing, since Paused would claim a pause
// screen that is not there.
TEST_F(RuntimeParamTest, WithoutAPauseLayerTheRoundIsNotPaused) {
  engine::setLogToStderr(false);
  m_param.gameState = GameState::Playing;
  m_param.afterPause();  // no running scene
  EXPECT_EQ(m_param.gameState, GameState::Playing);

  engine::Scene* scene = runScene();
  const auto before = scene->getChildrenCount();
  RuntimeParam::pauseLayerFactory = []() -> engine::Node* { return nullptr; };  // a layout that fails
  m_param.afterPause();
  EXPECT_EQ(m_param.gameState, GameState::Playing);
  EXPECT_EQ(scene->getChildrenCount(), before);
  // This fixture's TearDown does not restore the setting, so the test has to do it. The checks
  // above are non-fatal and cannot skip this line.
  engine::setLogToStderr(true);
}

TEST_F(RuntimeParamTest, ResumeWithoutARunningSceneOnlySetsTheState) {
  m_param.gameState = GameState::Paused;
  m_param.atterResume();
  EXPECT_EQ(m_param.gameState, GameState::Playing);
}

TEST_F(RuntimeParamTest, FlagsSetOnOtherThreadsAreSeenOnceByTheFrameThread) {
  // Two reward callbacks before the next frame leave one flag: one revive message.
  std::thread first([this] { m_param.rewardFinished = true; });
  std::thread second([this] { m_param.rewardFinished = true; });
  std::thread other([this] {
    m_param.rewardNotFinished = true;
    m_param.canShowATT = true;
  });
  // The joins come before the first read, so the writes of all three threads are complete and
  // visible by then.
  first.join();
  second.join();
  other.join();

  int revives = 0;
  // The flag holds one bit, not a count. The first exchange returns true and clears it, the next
  // two return false, and the sum is 1 despite two callbacks.
  for (int frame = 0; frame < 3; ++frame) revives += m_param.rewardFinished.exchange(false) ? 1 : 0;
  EXPECT_EQ(revives, 1);
  EXPECT_TRUE(m_param.rewardNotFinished.exchange(false));
  EXPECT_FALSE(m_param.rewardNotFinished);
  EXPECT_TRUE(m_param.getCanShowATT());
}

TEST_F(RuntimeParamTest, FlagsRacingWithTheFrameThreadAreNeverLost) {
  // A callback thread sets the flag while the frame thread keeps taking it; every take that
  // follows a set sees it, and nothing is seen after the last take.
  constexpr int kRounds = 2000;
  std::atomic<int> taken{0};
  std::atomic<bool> done{false};
  std::thread callbacks([&] {
    for (int i = 0; i < kRounds; ++i) {
      // The next set waits until this one has been taken. Without that wait two sets could merge
      // into one take and the total would fall short of 2000.
      m_param.rewardNotFinished = true;
      while (m_param.rewardNotFinished.load()) std::this_thread::yield();
    }
    done = true;
  });
  // done becomes true only after the last flag was taken, so the loop cannot end with one still
  // pending. The count is raised on this same thread, before done is looked at again.
  while (!done.load()) {
    if (m_param.rewardNotFinished.exchange(false)) ++taken;
  }
  callbacks.join();
  EXPECT_EQ(taken.load(), kRounds);
}

}  // namespace
