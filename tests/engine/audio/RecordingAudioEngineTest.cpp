/*
 * Checks an audio back-end that plays nothing but keeps two records: the list of calls as they
 * were made, and the state a player would be in after them. The tests drive it through the
 * playback calls, then read the list and the state separately, because the two may differ: a
 * volume is listed as given but clamped in the state, and trimming or clearing the list leaves the
 * state alone. Apart from the threaded test, each engine is a local used by one thread, so nothing
 * carries over between tests.
 */
#include "engine/audio/RecordingAudioEngine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::RecordingAudioEngine;

// Reduces the calls to their names, so that one vector comparison checks the number of calls and
// their order together.
std::vector<std::string> names(const std::vector<RecordingAudioEngine::Call>& calls) {
  std::vector<std::string> out;
  for (const auto& call : calls) out.push_back(call.name);
  return out;
}

TEST(RecordingAudioEngineTest, RecordsEveryCallWithItsArgumentsInOrder) {
  RecordingAudioEngine audio;
  audio.preloadBackgroundMusic("OGG/audio_bgm.ogg");
  audio.preloadEffect("OGG/audio_click.ogg");
  audio.playBackgroundMusic("OGG/audio_bgm.ogg", true);
  audio.playEffect("OGG/audio_end_2.ogg", false, 1.5f, -0.5f, 0.25f);
  audio.setEffectsVolume(0.0f);
  audio.setBackgroundMusicVolume(2.0f);
  audio.pauseBackgroundMusic();
  audio.resumeBackgroundMusic();
  audio.stopAllEffects();
  audio.stopBackgroundMusic();

  const auto calls = audio.getCalls();
  EXPECT_EQ(names(calls), (std::vector<std::string>{
                              "preloadBackgroundMusic", "preloadEffect", "playBackgroundMusic", "playEffect",
                              "setEffectsVolume", "setBackgroundMusicVolume", "pauseBackgroundMusic",
                              "resumeBackgroundMusic", "stopAllEffects", "stopBackgroundMusic"}));
  EXPECT_EQ(calls[0].path, "OGG/audio_bgm.ogg");
  EXPECT_EQ(calls[1].path, "OGG/audio_click.ogg");
  EXPECT_TRUE(calls[2].loop);
  EXPECT_EQ(calls[3].path, "OGG/audio_end_2.ogg");
  EXPECT_FALSE(calls[3].loop);
  // Exact comparison is fine here: 1.5, -0.5 and 0.25 have exact binary forms and are only stored
  // and read back.
  EXPECT_EQ(calls[3].pitch, 1.5f);
  EXPECT_EQ(calls[3].pan, -0.5f);
  EXPECT_EQ(calls[3].gain, 0.25f);
  EXPECT_EQ(calls[5].volume, 2.0f);  // as given; the state is clamped
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
  EXPECT_EQ(audio.getEffectsVolume(), 0.0f);

  EXPECT_EQ(audio.countCalls("playEffect"), 1u);
  EXPECT_EQ(audio.getCallsNamed("preloadEffect").size(), 1u);
  // Music and effects share one set of preloaded paths. audio_end_2.ogg was played without a
  // preload, so it must not appear.
  EXPECT_EQ(audio.getPreloaded(), (std::set<std::string>{"OGG/audio_bgm.ogg", "OGG/audio_click.ogg"}));

  audio.clearCalls();
  EXPECT_TRUE(audio.getCalls().empty());
  EXPECT_EQ(audio.getEffectsVolume(), 0.0f);  // state survives clearing
}

TEST(RecordingAudioEngineTest, ACallLimitKeepsTheLatestCallsAndTheWholeState) {
  RecordingAudioEngine audio;
  audio.playBackgroundMusic("OGG/audio_bgm.ogg", true);
  audio.playEffect("OGG/a.ogg");
  audio.playEffect("OGG/b.ogg");
  // The limit also applies to calls already listed: of the three made so far the oldest,
  // playBackgroundMusic, is dropped at once and the two playEffect calls remain.
  audio.setCallLimit(2);
  EXPECT_EQ(names(audio.getCalls()), (std::vector<std::string>{"playEffect", "playEffect"}));
  // The list is full, so recording this call pushes out the one for a.ogg and leaves b.ogg and the
  // pause. The music path and the count of two effects must survive, although the calls that set
  // them are partly gone.
  audio.pauseBackgroundMusic();
  const auto calls = audio.getCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].path, "OGG/b.ogg");
  EXPECT_EQ(calls[1].name, "pauseBackgroundMusic");
  EXPECT_TRUE(audio.isBackgroundMusicPaused());
  EXPECT_EQ(audio.getBackgroundMusicPath(), "OGG/audio_bgm.ogg");
  EXPECT_EQ(audio.getPlayingEffectCount(), 2u);
}

TEST(RecordingAudioEngineTest, DefaultEffectArgumentsAndVolumes) {
  RecordingAudioEngine audio;
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
  EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
  audio.playEffect("OGG/audio_addscore.ogg");
  const auto call = audio.getCalls().at(0);
  EXPECT_FALSE(call.loop);
  EXPECT_EQ(call.pitch, 1.0f);
  EXPECT_EQ(call.pan, 0.0f);
  EXPECT_EQ(call.gain, 1.0f);
}

// The music's state after a series of operations, as a real player reports it.
TEST(RecordingAudioEngineTest, MusicStateFollowsPlayPauseResumeStop) {
  // Finish stands for a track reaching its end by itself, which a silent engine has to be told
  // about; Stop is the caller's own request.
  enum Op { Play, PlayOnce, Pause, Resume, Stop, Finish };
  struct Case {
    const char* what;
    std::vector<Op> ops;
    bool playing;
    bool paused;
  };
  // Playing and paused are never both true: a paused track counts as not playing, and with no
  // track both are false. Pauses do not nest, so Play, Pause, Pause, Resume ends in playing after
  // a single resume.
  const std::vector<Case> cases = {
      {"nothing yet", {}, false, false},
      {"playing", {Play}, true, false},
      {"paused", {Play, Pause}, false, true},
      {"paused twice, resumed once", {Play, Pause, Pause, Resume}, true, false},
      {"resume without pause", {Play, Resume}, true, false},
      {"pause with nothing playing", {Pause}, false, false},
      {"resume after stop", {Play, Pause, Stop, Resume}, false, false},
      {"play again while paused", {Play, Pause, Play}, true, false},
      {"track that ends", {PlayOnce, Finish}, false, false},
      {"looping track never ends", {Play, Finish}, true, false},
      {"paused track does not end", {PlayOnce, Pause, Finish, Resume}, true, false},
      {"resume after the track ended", {PlayOnce, Finish, Resume}, false, false},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case, so that a track left paused by one cannot change the outcome
    // of the next.
    RecordingAudioEngine audio;
    for (Op op : c.ops) {
      switch (op) {
        case Play:
          audio.playBackgroundMusic("OGG/audio_bgm.ogg", true);
          break;
        case PlayOnce:
          audio.playBackgroundMusic("OGG/audio_bgm.ogg", false);
          break;
        case Pause:
          audio.pauseBackgroundMusic();
          break;
        case Resume:
          audio.resumeBackgroundMusic();
          break;
        case Stop:
          audio.stopBackgroundMusic();
          break;
        case Finish:
          audio.finishBackgroundMusic();
          break;
      }
    }
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.playing) << c.what;
    EXPECT_EQ(audio.isBackgroundMusicPaused(), c.paused) << c.what;
  }
}

TEST(RecordingAudioEngineTest, MusicPathAndLoopAreKeptUntilStop) {
  RecordingAudioEngine audio;
  audio.playBackgroundMusic("OGG/audio_bgm.ogg", true);
  audio.pauseBackgroundMusic();
  EXPECT_EQ(audio.getBackgroundMusicPath(), "OGG/audio_bgm.ogg");
  EXPECT_TRUE(audio.isBackgroundMusicLooping());
  audio.playBackgroundMusic("", true);  // nothing to play: the current music stays
  EXPECT_EQ(audio.getBackgroundMusicPath(), "OGG/audio_bgm.ogg");
  // An empty path must leave the pause in place as well as the path; a real play call would have
  // ended it, as the "play again while paused" case shows.
  EXPECT_TRUE(audio.isBackgroundMusicPaused());
  audio.stopBackgroundMusic();
  EXPECT_EQ(audio.getBackgroundMusicPath(), "");
  EXPECT_FALSE(audio.isBackgroundMusicLooping());
}

TEST(RecordingAudioEngineTest, EffectIdsCountUpAndStopAllEndsThem) {
  RecordingAudioEngine audio;
  EXPECT_EQ(audio.playEffect("a.ogg"), 1u);
  EXPECT_EQ(audio.playEffect("b.ogg", true), 2u);
  // Id 0 means that no effect was started. The refused call uses up no id, so the next effect gets
  // 3, yet it is still recorded: three effects are playing while countCalls reports four.
  EXPECT_EQ(audio.playEffect(""), 0u);  // nothing to play
  EXPECT_EQ(audio.playEffect("a.ogg"), 3u);
  EXPECT_EQ(audio.getPlayingEffectCount(), 3u);
  audio.stopAllEffects();
  EXPECT_EQ(audio.getPlayingEffectCount(), 0u);
  EXPECT_EQ(audio.countCalls("playEffect"), 4u);
}

// Platform callbacks pause and resume the music from their own threads while the frame thread
// plays effects and reads the state. Every call must be recorded and the state stay whole
// (ASan and UBSan builds run this too).
TEST(RecordingAudioEngineTest, PauseAndResumeFromOtherThreads) {
  RecordingAudioEngine audio;
  audio.playBackgroundMusic("OGG/audio_bgm.ogg", true);
  constexpr int kRounds = 500;
  std::vector<std::thread> callbacks;
  for (int t = 0; t < 3; ++t) {
    // Each thread pauses before it resumes, so however the three interleave, the last music call
    // among them is a resume. The lambda can read kRounds without capturing it because it is a
    // compile-time constant.
    callbacks.emplace_back([&audio] {
      for (int i = 0; i < kRounds; ++i) {
        audio.pauseBackgroundMusic();
        audio.resumeBackgroundMusic();
      }
    });
  }
  for (int i = 0; i < kRounds; ++i) {
    audio.playEffect("OGG/audio_addscore.ogg");
    (void)audio.isBackgroundMusicPlaying();
    (void)audio.getCalls().size();
  }
  // All threads must be joined before the counts are read, and before `audio`, which they hold by
  // reference, goes out of scope.
  for (auto& thread : callbacks) thread.join();
  audio.resumeBackgroundMusic();

  EXPECT_EQ(audio.countCalls("pauseBackgroundMusic"), 3u * kRounds);
  // Three threads of 500 rounds make 1500 pauses and 1500 resumes; the resume after the joins
  // brings the second count to 1501. A smaller number would mean that a call was lost between
  // threads.
  EXPECT_EQ(audio.countCalls("resumeBackgroundMusic"), 3u * kRounds + 1);
  EXPECT_EQ(audio.countCalls("playEffect"), static_cast<std::size_t>(kRounds));
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_FALSE(audio.isBackgroundMusicPaused());
}

}  // namespace
