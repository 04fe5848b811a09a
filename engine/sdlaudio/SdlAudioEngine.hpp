#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.hpp"

namespace engine {

/// The AudioEngine back-end that plays through SDL2_mixer: one background music stream (OGG and
/// the other formats SDL2_mixer decodes) and up to `Settings::mixingChannels` effects at once.
///
/// File names are resolved through FileUtils (asset names such as "OGG/audio_bgm.ogg", or
/// absolute paths). A file that is missing or does not decode gives one log line (per file) and
/// is then silently skipped; nothing throws.
///
/// Threads: every public function may be called from any thread (platform callbacks pause and
/// resume the music from their own threads); each one holds the back-end's lock while it talks to
/// the mixer. The mix observer runs on the audio thread.
///
/// What SDL2_mixer cannot do exactly:
/// - pitch: an effect played with a pitch other than 1 is a resampled copy of the effect (linear
///   interpolation), so, as with a tape played faster or slower, its length changes with its
///   pitch. Pitch is clamped to 0.5–2.0 and rounded to steps of 0.01; each pitch used is made once
///   and kept with the effect.
/// - pan: -1 (left) to 1 (right) through the mixer's panning: the far side is turned down
///   linearly, the near side stays at full level (pan 0 leaves both at full level).
/// - gain and the effects volume are multiplied and quantised to the mixer's 129 volume steps; the
///   music volume likewise.
class SdlAudioEngine final : public AudioEngine {
 public:
  /// How the output device is opened.
  struct Settings {
    /// True: open SDL's silent "dummy" driver directly (headless runs, tests). False: the system's
    /// driver (or the one named by the SDL_AUDIODRIVER environment variable) is tried first, and
    /// the dummy driver is used when it cannot be opened (no sound card).
    bool headless = false;
    /// Output sample rate in Hz.
    int frequency = 44100;
    /// Output channels: 1 (mono) or 2 (stereo).
    int outputChannels = 2;
    /// Frames per mixing buffer (smaller is lower latency, more callbacks).
    int bufferFrames = 1024;
    /// Effects that can sound at the same time.
    int mixingChannels = 16;
  };

  /// Opens the audio device and SDL2_mixer. Only one back-end can be open at a time. Returns null
  /// and writes a log line when no device (not even the dummy one) can be opened, or when another
  /// back-end is still open.
  static std::unique_ptr<SdlAudioEngine> create(const Settings& settings);
  /// The same with the default settings.
  static std::unique_ptr<SdlAudioEngine> create();

  /// Stops everything, frees every loaded sound and closes the device.
  ~SdlAudioEngine() override;

  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  /// Loads the music file and keeps it for later plays.
  void preloadBackgroundMusic(const std::string& path) override;
  /// Plays the music file (loading it first if needed) from its start, replacing any music that
  /// is playing; `loop` repeats it without end, otherwise it plays once.
  void playBackgroundMusic(const std::string& path, bool loop) override;
  /// Stops the music (a later resume does not restart it).
  void stopBackgroundMusic() override;
  /// Pauses the music where it is; does nothing when none plays.
  void pauseBackgroundMusic() override;
  /// Resumes paused music where it was paused; does nothing otherwise.
  void resumeBackgroundMusic() override;
  /// True while music plays and is not paused.
  bool isBackgroundMusicPlaying() const override;

  /// Loads the effect file and keeps it for later plays.
  void preloadEffect(const std::string& path) override;
  /// Plays the effect (loading it first if needed) on a free mixing channel (when all are busy,
  /// the effect that has sounded longest is stopped to make room); `loop` repeats it
  /// until stopAllEffects. `pitch` 1 is the recorded pitch (see the class comment), `pan` -1 left
  /// to 1 right, `gain` 0–1 is multiplied with the effects volume. Returns an id greater than 0,
  /// or 0 when the effect could not be played (file missing or broken).
  unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f) override;
  /// Stops every effect that sounds.
  void stopAllEffects() override;

  /// Volume of the music, 0.0 (silent) to 1.0 (full, the default); values outside are clamped.
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override;
  /// Volume of all effects, 0.0 to 1.0 (default 1.0), applied to effects already sounding too.
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override;

  /// Name of the SDL audio driver in use, such as "dummy" or "pulseaudio".
  std::string getDriverName() const;

  /// Receives each mixed output buffer after mixing: interleaved signed 16-bit samples in the
  /// machine's byte order, `count` samples (frames × output channels). Called on the audio
  /// thread; it must be quick and must not call this back-end. An empty function removes it.
  using MixObserver = std::function<void(const int16_t* samples, std::size_t count)>;
  void setMixObserver(MixObserver observer);

 private:
  struct Impl;
  explicit SdlAudioEngine(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
