#pragma once

#include <memory>
#include <string>

namespace engine {

/// The game's sound: one background music track and any number of short effects. Abstract;
/// the game reaches the installed back-end through getInstance(). Paths are asset names,
/// looked up by the back-end through FileUtils. Volumes are 0.0 (silent) to 1.0 (full);
/// values outside are clamped. Back-ends must accept pause and resume of the music from a
/// thread other than the frame thread (platform callbacks do that).
class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  /// The installed back-end; a silent RecordingAudioEngine is installed on first use when none
  /// was. The pointer stays valid until the next setInstance.
  static AudioEngine* getInstance();

  /// Installs a back-end, destroying the previous one; null puts back the default on next
  /// use. Call it at start-up or shut-down, not while other threads use the audio.
  static void setInstance(std::unique_ptr<AudioEngine> backend);

  /// Loads the music file ahead of playing it, so the first play starts at once.
  virtual void preloadBackgroundMusic(const std::string& path) = 0;

  /// Starts the music from its beginning, replacing any music playing; `loop` repeats it.
  virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;

  /// Stops the music; resume does nothing afterwards.
  virtual void stopBackgroundMusic() = 0;

  /// Pauses the music where it is (no effect when none plays). Any thread.
  virtual void pauseBackgroundMusic() = 0;

  /// Continues paused music (no effect when it is not paused). Any thread.
  virtual void resumeBackgroundMusic() = 0;

  /// True while music plays: started and neither stopped, paused nor finished.
  virtual bool isBackgroundMusicPlaying() const = 0;

  /// Loads an effect ahead of playing it.
  virtual void preloadEffect(const std::string& path) = 0;

  /// Plays an effect once (or looping); `pitch` 1.0 is the recorded speed, `pan` -1.0 (left)
  /// to 1.0 (right), `gain` 0.0 to 1.0 on top of the effects volume. Returns an id for the
  /// sound (never 0), or 0 when it cannot be played.
  virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                              float pan = 0.0f, float gain = 1.0f) = 0;

  /// Stops every effect that is playing.
  virtual void stopAllEffects() = 0;

  /// Sets the music volume, 0.0 to 1.0 (default 1.0).
  virtual void setBackgroundMusicVolume(float volume) = 0;

  /// The music volume, 0.0 to 1.0.
  virtual float getBackgroundMusicVolume() const = 0;

  /// Sets the volume of all effects, 0.0 to 1.0 (default 1.0).
  virtual void setEffectsVolume(float volume) = 0;

  /// The effects volume, 0.0 to 1.0.
  virtual float getEffectsVolume() const = 0;

  /// Clamps a volume to 0.0–1.0 (NaN gives 0.0); for back-ends.
  static float clampVolume(float volume);
};

}  // namespace engine
