#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.hpp"

namespace engine {

/// A silent audio back-end that records every call, for tests and headless runs. It keeps the
/// state a real back-end would (current music, playing or paused, volumes, effects playing) so
/// that code reading it back behaves as on a device. Every member is thread-safe.
class RecordingAudioEngine : public AudioEngine {
 public:
  /// One recorded call: the member function's name and its arguments (unused ones keep their
  /// defaults).
  struct Call {
    std::string name;     ///< "playEffect", "pauseBackgroundMusic", ...
    std::string path;     ///< file argument, empty when the call has none
    bool loop = false;    ///< loop argument of the play calls
    float pitch = 1.0f;   ///< playEffect's pitch
    float pan = 0.0f;     ///< playEffect's pan
    float gain = 1.0f;    ///< playEffect's gain
    float volume = 0.0f;  ///< the set*Volume argument as given (before clamping)
  };

  /// Installs a fresh recording back-end as the AudioEngine instance and returns it (owned by
  /// AudioEngine, valid until the next setInstance).
  static RecordingAudioEngine* install();

  void preloadBackgroundMusic(const std::string& path) override;
  void playBackgroundMusic(const std::string& path, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  void preloadEffect(const std::string& path) override;
  /// Returns ids 1, 2, 3, ... in order of the calls; 0 for an empty path.
  unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f) override;
  void stopAllEffects() override;
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override;

  /// Every call so far, in order (a copy).
  std::vector<Call> getCalls() const;

  /// The calls with that name, in order.
  std::vector<Call> getCallsNamed(const std::string& name) const;

  /// How many calls had that name.
  std::size_t countCalls(const std::string& name) const;

  /// Forgets the recorded calls (the state stays).
  void clearCalls();

  /// Keeps only the last `limit` calls from now on (0, the default, keeps every call), so that a
  /// long run's record stays small; the state is kept in full either way.
  void setCallLimit(std::size_t limit);

  /// The music last started (kept while paused), or empty when none or after stop.
  std::string getBackgroundMusicPath() const;

  /// True while the music is paused.
  bool isBackgroundMusicPaused() const;

  /// Whether the current music was started looping.
  bool isBackgroundMusicLooping() const;

  /// Ends the playing music as if it had reached its end (a track that does not loop);
  /// looping or paused music is not affected.
  void finishBackgroundMusic();

  /// Files preloaded so far (music and effects).
  std::set<std::string> getPreloaded() const;

  /// Number of effects started since the last stopAllEffects (looping ones never end here).
  std::size_t getPlayingEffectCount() const;

 private:
  void record(Call call);

  mutable std::mutex m_mutex;
  std::deque<Call> m_calls;
  std::size_t m_callLimit = 0;
  std::set<std::string> m_preloaded;
  std::string m_musicPath;
  bool m_musicLoop = false;
  bool m_musicPlaying = false;
  bool m_musicPaused = false;
  float m_musicVolume = 1.0f;
  float m_effectsVolume = 1.0f;
  unsigned m_nextEffectId = 1;
  std::size_t m_playingEffects = 0;
};

}  // namespace engine
