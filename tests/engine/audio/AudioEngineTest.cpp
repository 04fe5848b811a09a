/*
 * Checks how the process-wide audio back-end is replaced and how volumes are clamped. setInstance
 * takes its engine by unique_ptr, so an installed engine is to be destroyed when another takes its
 * place, and null is to bring back a silent recording engine. The installed engine outlives a test
 * body, which is why the fixture resets it after each test.
 */
#include "engine/audio/AudioEngine.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/audio/RecordingAudioEngine.hpp"

namespace {

using engine::AudioEngine;
using engine::RecordingAudioEngine;

// A back-end that tells when it is destroyed.
class WatchedEngine : public RecordingAudioEngine {
 public:
  explicit WatchedEngine(bool* destroyed) : m_destroyed(destroyed) {}
  ~WatchedEngine() override { *m_destroyed = true; }

 private:
  // Points at a local of the test body, so the engine must be uninstalled before the body ends;
  // TearDown runs too late for that.
  bool* m_destroyed;
};

class AudioEngineTest : public ::testing::Test {
 protected:
  void TearDown() override { AudioEngine::setInstance(nullptr); }
};

TEST_F(AudioEngineTest, DefaultBackEndIsASilentRecordingOneThatStays) {
  AudioEngine::setInstance(nullptr);
  AudioEngine* first = AudioEngine::getInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(first), nullptr);
  EXPECT_EQ(AudioEngine::getInstance(), first);
}

TEST_F(AudioEngineTest, SetInstanceInstallsTheBackEndAndDestroysThePreviousOne) {
  bool firstDestroyed = false;
  bool secondDestroyed = false;
  auto first = std::make_unique<WatchedEngine>(&firstDestroyed);
  // Taken before the move, since `first` is null once its engine has been handed over.
  AudioEngine* firstRaw = first.get();
  AudioEngine::setInstance(std::move(first));
  EXPECT_EQ(AudioEngine::getInstance(), firstRaw);

  AudioEngine::setInstance(std::make_unique<WatchedEngine>(&secondDestroyed));
  EXPECT_TRUE(firstDestroyed);
  EXPECT_FALSE(secondDestroyed);

  AudioEngine::setInstance(nullptr);
  EXPECT_TRUE(secondDestroyed);
  EXPECT_NE(AudioEngine::getInstance(), nullptr);  // the default comes back
}

TEST_F(AudioEngineTest, InstallPutsAFreshRecorderInPlace) {
  RecordingAudioEngine* recorder = RecordingAudioEngine::install();
  EXPECT_EQ(AudioEngine::getInstance(), recorder);
  AudioEngine::getInstance()->playEffect("OGG/audio_click.ogg");
  EXPECT_EQ(recorder->countCalls("playEffect"), 1u);
  EXPECT_NE(RecordingAudioEngine::install(), nullptr);
  EXPECT_EQ(dynamic_cast<RecordingAudioEngine*>(AudioEngine::getInstance())->getCalls().size(), 0u);
}

TEST(AudioEngineClampTest, VolumesAreClampedToZeroToOne) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{0.0f, 0.0f},
                        {0.25f, 0.25f},
                        {1.0f, 1.0f},
                        {1.5f, 1.0f},
                        {-0.1f, 0.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f},
                        {-std::numeric_limits<float>::infinity(), 0.0f},
                        {std::nanf(""), 0.0f}};
  // NaN compares false against both bounds, so plain comparisons could let it through; it must
  // come out as 0, as a volume below the range does.
  for (const Case& c : cases) EXPECT_EQ(AudioEngine::clampVolume(c.in), c.out) << c.in;
}

}  // namespace
