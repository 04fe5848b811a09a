/*
 * Plays sounds through the SDL back-end on its dummy driver and judges the result by the samples
 * that come out of the mixer. An observer on the audio thread adds each mixed buffer to atomic
 * counters; the test thread changes something, then calls listen(), which lets buffers that may
 * predate the change pass and returns how far the counters moved. Waiting is done in mixed
 * buffers, not in wall-clock time, so a slow machine only makes the tests slower. Since one
 * back-end can be open at a time, tests that create their own first close the fixture's.
 */
#include "engine/sdlaudio/SdlAudioEngine.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

const std::string kData = ZL_SDLAUDIO_TEST_DATA;
const std::string kTone = kData + "/tone.ogg";    // 1 s, stereo, 440 Hz
const std::string kShort = kData + "/short.ogg";  // 0.1 s, stereo, 440 Hz

// What the mixer put out over a number of mixing buffers.
struct Heard {
  long left = 0;       // non-zero samples of the left channel
  long right = 0;      // non-zero samples of the right channel
  long crossings = 0;  // sign changes of the left channel (twice the frequency heard, per second)
  long samples = 0;    // samples per channel looked at

  long total() const { return left + right; }
};

// Opens the back-end on the dummy driver and counts what every mix puts out.
class SdlAudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlAudioEngine::Settings settings;
    settings.headless = true;
    settings.bufferFrames = 512;
    m_audio = SdlAudioEngine::create(settings);
    // A fatal failure here makes the framework skip the test body, so the tests can use m_audio
    // without a null check.
    ASSERT_NE(m_audio, nullptr);
    m_audio->setMixObserver([this](const int16_t* samples, std::size_t count) {
      // Samples are interleaved, left at even and right at odd indices; the bound i + 1 < count
      // keeps the right-hand read inside the buffer even for an odd count.
      for (std::size_t i = 0; i + 1 < count; i += 2) {
        if (samples[i] != 0) m_left.fetch_add(1, std::memory_order_relaxed);
        if (samples[i + 1] != 0) m_right.fetch_add(1, std::memory_order_relaxed);
        const bool positive = samples[i] > 0;
        // Zero samples are skipped, so a wave passing through exact zero counts once: 5, 0, -3 is
        // one sign change and 3, 0, 4 is none.
        if (samples[i] != 0 && positive != m_lastPositive) {
          m_crossings.fetch_add(1, std::memory_order_relaxed);
          m_lastPositive = positive;
        }
      }
      m_samples.fetch_add(static_cast<long>(count / 2), std::memory_order_relaxed);
      // Must come last: the release here pairs with the acquire in waitForMixes(), so a thread
      // that sees the new count also sees the relaxed additions made for that buffer.
      m_mixes.fetch_add(1, std::memory_order_release);
    });
  }

  // The observer writes to the counters, which are declared after m_audio and would therefore be
  // destroyed before it. Closing the engine here ends it while they still exist, and lets the next
  // test open its own.
  void TearDown() override { m_audio.reset(); }

  // Waits (without timing anything) until the audio thread has mixed `count` more buffers.
  bool waitForMixes(long count) {
    // The target is relative to the current count, so earlier mixes never satisfy a later wait.
    const long target = m_mixes.load(std::memory_order_acquire) + count;
    // The limit only turns a stalled audio thread into a failed expectation instead of an endless
    // loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_mixes.load(std::memory_order_acquire) < target) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // What the next `mixes` buffers hold, after one buffer that may have been mixed before the last
  // change.
  Heard listen(long mixes = 6) {
    // The first buffer to finish may have been under way when the test made its change; the second
    // is begun after it.
    EXPECT_TRUE(waitForMixes(2)) << "the dummy driver stopped mixing";
    // Mixing goes on while the counters are read one after another, so the differences can cover
    // somewhat more than the requested buffers. Callers should compare with zero or allow a
    // tolerance, not expect exact sample counts.
    Heard start{m_left.load(), m_right.load(), m_crossings.load(), m_samples.load()};
    EXPECT_TRUE(waitForMixes(mixes)) << "the dummy driver stopped mixing";
    return {m_left.load() - start.left, m_right.load() - start.right, m_crossings.load() - start.crossings,
            m_samples.load() - start.samples};
  }

  std::unique_ptr<SdlAudioEngine> m_audio;
  std::atomic<long> m_left{0}, m_right{0}, m_crossings{0}, m_samples{0}, m_mixes{0};
  bool m_lastPositive = false;  // audio thread only
};

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    // Lines may be logged from other threads, so the sink and linesWith() share the mutex.
    setLogSink([this](LogPriority, const std::string& tag, const std::string& text) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_lines.push_back(tag + ": " + text);
    });
  }
  // The sink holds a pointer to this object and has to be taken out before the members it writes
  // to are destroyed. It is replaced by an empty one, not by whatever was set before, so captures
  // do not nest.
  ~LogCapture() { setLogSink({}); }
  std::vector<std::string> linesWith(const std::string& word) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> found;
    for (const auto& line : m_lines) {
      if (line.find(word) != std::string::npos) found.push_back(line);
    }
    return found;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

// Sets the baseline for the other tests: with nothing playing every sample is zero, so any
// non-zero count later comes from a sound that was started.
TEST_F(SdlAudioEngineTest, HeadlessOpensTheDummyDriverAndIsSilentAtFirst) {
  EXPECT_EQ(m_audio->getDriverName(), "dummy");
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  EXPECT_EQ(listen().total(), 0);
}

TEST_F(SdlAudioEngineTest, MusicIsHeardPausedResumedAndStopped) {
  m_audio->playBackgroundMusic(kTone, true);
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
  EXPECT_GT(listen().total(), 0);

  // A pause has to show in both places, the reported state and the mixed samples; the same pair is
  // checked after each step.
  m_audio->pauseBackgroundMusic();
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  EXPECT_EQ(listen().total(), 0);

  m_audio->resumeBackgroundMusic();
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
  EXPECT_GT(listen().total(), 0);

  m_audio->stopBackgroundMusic();
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  EXPECT_EQ(listen().total(), 0);
  m_audio->resumeBackgroundMusic();  // a stopped track does not come back
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  EXPECT_EQ(listen().total(), 0);
}

TEST_F(SdlAudioEngineTest, LoopingMusicGoesOnAndSingleMusicEnds) {
  m_audio->preloadBackgroundMusic(kShort);
  m_audio->playBackgroundMusic(kShort, true);
  // 30 buffers are 15360 frames, about 0.35 s at 44100 Hz, so the track has run out more than
  // three times and only looping can keep it going.
  ASSERT_TRUE(waitForMixes(30));  // 0.1 s is under 9 buffers of 512 frames
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
  EXPECT_GT(listen().total(), 0);

  // Starting the same file again replaces the looping track; if the loop lived on, the checks
  // after the wait would still find music.
  m_audio->playBackgroundMusic(kShort, false);
  ASSERT_TRUE(waitForMixes(30));
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  EXPECT_EQ(listen().total(), 0);
}

TEST_F(SdlAudioEngineTest, MusicVolumeSilencesAndRestoresTheMusic) {
  m_audio->playBackgroundMusic(kTone, true);
  m_audio->setBackgroundMusicVolume(0.0f);
  EXPECT_EQ(m_audio->getBackgroundMusicVolume(), 0.0f);
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());  // silent, but still playing
  EXPECT_EQ(listen().total(), 0);

  m_audio->setBackgroundMusicVolume(1.0f);
  EXPECT_GT(listen().total(), 0);

  // Music started while the volume is 0 starts silently, as the game does with sound off.
  m_audio->setBackgroundMusicVolume(0.0f);
  m_audio->playBackgroundMusic(kTone, true);
  EXPECT_EQ(listen().total(), 0);
}

TEST_F(SdlAudioEngineTest, EffectsVolumeAndGainSilenceEffects) {
  m_audio->preloadEffect(kTone);
  EXPECT_GT(m_audio->playEffect(kTone, true), 0u);
  EXPECT_GT(listen().total(), 0);

  m_audio->setEffectsVolume(0.0f);  // also reaches the effect already sounding
  EXPECT_EQ(listen().total(), 0);
  m_audio->setEffectsVolume(1.0f);
  EXPECT_GT(listen().total(), 0);

  m_audio->stopAllEffects();
  EXPECT_EQ(listen().total(), 0);

  // The arguments after the path are loop, pitch, pan and gain. A gain of 0 mutes this effect
  // alone while the effects volume is back at 1, and it still gets a non-zero id because it is
  // playing.
  EXPECT_GT(m_audio->playEffect(kTone, true, 1.0f, 0.0f, 0.0f), 0u);
  EXPECT_EQ(listen().total(), 0);
}

TEST_F(SdlAudioEngineTest, AnEffectPlayedOnceEnds) {
  const unsigned first = m_audio->playEffect(kShort);
  const unsigned second = m_audio->playEffect(kShort);
  EXPECT_GT(first, 0u);
  EXPECT_GT(second, 0u);
  // Two plays of one file are separate effects with their own ids.
  EXPECT_NE(first, second);
  ASSERT_TRUE(waitForMixes(30));
  EXPECT_EQ(listen().total(), 0);
}

TEST_F(SdlAudioEngineTest, WhenEveryChannelIsBusyTheOldestEffectMakesWay) {
  // These looping effects take up all 16 channels but have gain 0, so anything heard after the
  // next play must come from the seventeenth effect. The silence check in between confirms that
  // none of them is audible.
  for (int i = 0; i < 16; ++i) EXPECT_GT(m_audio->playEffect(kTone, true, 1.0f, 0.0f, 0.0f), 0u);
  EXPECT_EQ(listen().total(), 0);
  EXPECT_GT(m_audio->playEffect(kTone, true), 0u);
  EXPECT_GT(listen().total(), 0);
}

TEST_F(SdlAudioEngineTest, VolumesAreClamped) {
  struct Case {
    float given;
    float kept;
  };
  // NaN has its own row because it fails every ordered comparison and could slip through a plain
  // range check; it is kept as 0. The other kept values are exact in binary, so they can be
  // compared with EXPECT_EQ.
  const Case cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}};
  for (const Case& c : cases) {
    m_audio->setBackgroundMusicVolume(c.given);
    m_audio->setEffectsVolume(c.given);
    EXPECT_EQ(m_audio->getBackgroundMusicVolume(), c.kept) << c.given;
    EXPECT_EQ(m_audio->getEffectsVolume(), c.kept) << c.given;
  }
}

TEST_F(SdlAudioEngineTest, PanTurnsDownTheFarSide) {
  m_audio->playEffect(kTone, true, 1.0f, -1.0f);
  Heard heard = listen();
  EXPECT_GT(heard.left, 0);
  // Full pan mutes the far side entirely, so the check is for exactly zero and not merely for
  // less.
  EXPECT_EQ(heard.right, 0);
  m_audio->stopAllEffects();

  m_audio->playEffect(kTone, true, 1.0f, 1.0f);
  heard = listen();
  EXPECT_EQ(heard.left, 0);
  EXPECT_GT(heard.right, 0);
  m_audio->stopAllEffects();

  // The panning does not stay with the channel: a centred effect on it sounds on both sides.
  m_audio->playEffect(kTone, true);
  heard = listen();
  EXPECT_GT(heard.left, 0);
  EXPECT_GT(heard.right, 0);
}

TEST_F(SdlAudioEngineTest, PitchChangesTheFrequencyHeard) {
  struct Case {
    float pitch;
    double frequency;
  };
  // 440 Hz played faster or slower; pitches outside 0.5–2 are clamped.
  const Case cases[] = {{1.0f, 440.0}, {2.0f, 880.0}, {0.5f, 220.0}, {4.0f, 880.0}};
  for (const Case& c : cases) {
    m_audio->playEffect(kTone, true, c.pitch);
    // Twelve buffers are 6144 samples per channel, about 0.14 s. Even at 220 Hz that gives some 61
    // sign changes, so one miscounted at the edge shifts the result by under 2 %, well within the
    // 10 % allowed.
    const Heard heard = listen(12);
    m_audio->stopAllEffects();
    ASSERT_GT(heard.samples, 0);
    // Two sign changes make one cycle, and samples / 44100 is the time listened to. For 122
    // changes in 6144 samples: 61 * 44100 / 6144, about 438 Hz.
    const double frequency = heard.crossings / 2.0 * 44100.0 / static_cast<double>(heard.samples);
    EXPECT_NEAR(frequency, c.frequency, c.frequency * 0.1) << "pitch " << c.pitch;
  }
}

TEST_F(SdlAudioEngineTest, MissingAndBrokenFilesGiveOneLogLineAndNoSound) {
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  const std::string broken = ::testing::TempDir() + "/broken-sound-" + std::to_string(getpid()) + ".ogg";
  {
    // The inner scope closes the stream, so the bytes are on file before the engine opens it; the
    // copy below does the same before its size is changed.
    std::ofstream out(broken, std::ios::binary);
    out << "OggS this is not a sound at all";
  }
  // A good sound followed by 200 MiB of holes: more than a sound file may hold, refused from its
  // size before the mixer reads it.
  const std::string huge = ::testing::TempDir() + "/huge-sound-" + std::to_string(getpid()) + ".ogg";
  {
    std::ifstream in(kTone, std::ios::binary);
    std::ofstream out(huge, std::ios::binary);
    out << in.rdbuf();
  }
  ASSERT_EQ(::truncate(huge.c_str(), 200 << 20), 0);
  // Installed before the first attempt, because a failure is logged only once and a later capture
  // would miss it.
  LogCapture capture;
  // The second round repeats every failure to show that it adds no lines: the missing music is
  // asked for four times, by preload and play in each round, and logged once.
  for (int i = 0; i < 2; ++i) {
    m_audio->preloadBackgroundMusic("no/such/music.ogg");
    m_audio->playBackgroundMusic("no/such/music.ogg", true);
    EXPECT_EQ(m_audio->playEffect("no/such/effect.ogg"), 0u);
    m_audio->playBackgroundMusic(broken, true);
    EXPECT_EQ(m_audio->playEffect(broken), 0u);
    m_audio->playBackgroundMusic(huge, true);
    EXPECT_EQ(m_audio->playEffect(huge), 0u);
    m_audio->playBackgroundMusic("", false);
  }
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  EXPECT_EQ(listen().total(), 0);
  EXPECT_EQ(capture.linesWith("no/such/music.ogg").size(), 1u);
  EXPECT_EQ(capture.linesWith("no/such/effect.ogg").size(), 1u);
  EXPECT_EQ(capture.linesWith(broken).size(), 2u);  // once as music, once as effect
  const std::vector<std::string> tooLarge = capture.linesWith(huge);
  // Counted per use like the broken file: one line for music and one for effects.
  ASSERT_EQ(tooLarge.size(), 2u);
  for (const std::string& line : tooLarge)
    EXPECT_NE(line.find("the file holds more than"), std::string::npos) << line;
  std::remove(broken.c_str());
  std::remove(huge.c_str());

  // A good file still plays afterwards.
  m_audio->playBackgroundMusic(kTone, true);
  EXPECT_GT(listen().total(), 0);
}

TEST_F(SdlAudioEngineTest, OnlyOneBackEndIsOpenAtATime) {
  LogCapture capture;
  SdlAudioEngine::Settings settings;
  settings.headless = true;
  // The fixture's engine is still open, so this attempt gives null and one log line; after the
  // reset the same settings succeed.
  EXPECT_EQ(SdlAudioEngine::create(settings), nullptr);
  EXPECT_EQ(capture.linesWith("still open").size(), 1u);
  m_audio.reset();
  auto again = SdlAudioEngine::create(settings);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getDriverName(), "dummy");
}

TEST_F(SdlAudioEngineTest, WithoutAUsableDeviceTheDummyDriverIsUsed) {
  // Has to go first, or create() below would be refused because an engine is already open.
  m_audio.reset();
  // A driver that cannot be opened stands for a machine without a sound card.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv() may invalidate the text getenv() points to; afterwards only whether
  // the pointer was null is used.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture capture;
  auto audio = SdlAudioEngine::create();
  // The variable is restored before the assertions, since a failing ASSERT leaves the function and
  // later tests would inherit the bad driver name.
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->getDriverName(), "dummy");
  EXPECT_EQ(capture.linesWith("using the dummy driver").size(), 1u);
}

TEST_F(SdlAudioEngineTest, PauseAndResumeFromOtherThreadsAreSafe) {
  m_audio->playBackgroundMusic(kTone, true);
  std::vector<std::thread> callbacks;
  for (int t = 0; t < 3; ++t) {
    // Each thread ends its rounds with a resume, while the main thread changes the volume and
    // starts effects, so the calls overlap on one engine.
    callbacks.emplace_back([this] {
      for (int i = 0; i < 300; ++i) {
        m_audio->pauseBackgroundMusic();
        (void)m_audio->isBackgroundMusicPlaying();
        m_audio->resumeBackgroundMusic();
      }
    });
  }
  for (int i = 0; i < 100; ++i) {
    m_audio->setBackgroundMusicVolume(i % 2 ? 1.0f : 0.5f);
    m_audio->playEffect(kShort, false, i % 2 ? 1.0f : 1.5f);
  }
  // Joined before the checks, so that no thread can change the state between a call and the
  // expectation on it.
  for (auto& thread : callbacks) thread.join();

  m_audio->pauseBackgroundMusic();
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  std::thread resumer([this] { m_audio->resumeBackgroundMusic(); });
  resumer.join();
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
  // With the effects stopped, only the music resumed by the other thread can account for what is
  // heard.
  m_audio->stopAllEffects();
  m_audio->setBackgroundMusicVolume(1.0f);
  EXPECT_GT(listen().total(), 0);
}

}  // namespace
}  // namespace engine
