#include "engine/sdlaudio/SdlAudioEngine.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"

namespace engine {
namespace {

const char* const kTag = "audio";

// Only one back-end may own SDL2_mixer's single output at a time.
std::atomic<bool> g_open{false};

// Largest sound files opened: an effect is decoded whole into memory, music is streamed.
constexpr std::size_t kMaxEffectFileSize = 16u << 20;
constexpr std::size_t kMaxMusicFileSize = 128u << 20;
constexpr float kMinPitch = 0.5f;
constexpr float kMaxPitch = 2.0f;

float clamp01(float value) {
  if (!(value >= 0.0f)) return 0.0f;  // also catches NaN
  return value > 1.0f ? 1.0f : value;
}

int mixerVolume(float level) {
  return static_cast<int>(std::lround(clamp01(level) * MIX_MAX_VOLUME));
}

// Pitch as a whole number of hundredths, clamped, so each pitch used makes one copy at most.
int pitchKey(float pitch) {
  if (!(pitch > 0.0f)) pitch = 1.0f;
  pitch = std::min(kMaxPitch, std::max(kMinPitch, pitch));
  return static_cast<int>(std::lround(pitch * 100.0f));
}

// A chunk made by resampling another; it owns its sample buffer, which the mixer only borrows.
struct PitchedChunk {
  std::vector<int16_t> samples;
  Mix_Chunk* chunk = nullptr;
};

struct Effect {
  Mix_Chunk* chunk = nullptr;
  std::map<int, PitchedChunk> pitched;  // by pitchKey
};

}  // namespace

struct SdlAudioEngine::Impl {
  mutable std::mutex mutex;
  std::string driver;
  int frequency = 0;
  int outputChannels = 0;
  Uint16 format = 0;

  std::unordered_map<std::string, Mix_Music*> music;  // by full path
  std::unordered_map<std::string, Effect> effects;    // by full path
  std::set<std::string> failed;  // "music:" or "effect:" + name, for sounds already reported

  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
  std::vector<float> channelGain;  // gain of the effect last started on each channel
  unsigned nextEffectId = 1;

  MixObserver observer;  // read on the audio thread; changed only with the post-mix hook removed

  static void postMix(void* user, Uint8* stream, int length) {
    auto* self = static_cast<Impl*>(user);
    if (self->observer && length > 0) {
      self->observer(reinterpret_cast<const int16_t*>(stream),
                     static_cast<std::size_t>(length) / sizeof(int16_t));
    }
  }

  // Logs the failure once per name (every frame may ask for the same missing sound).
  void reportOnce(const std::string& name, const char* what, const char* cause) {
    if (failed.insert(std::string(what) + ":" + name).second) {
      logPrint(LogPriority::WARN, kTag, "cannot load %s '%s': %s", what, name.c_str(), cause);
    }
  }

  // The full path of a sound file of at most `maxBytes`; empty (reported once) otherwise.
  std::string resolve(const std::string& name, const char* what, std::size_t maxBytes) {
    if (name.empty()) {
      reportOnce(name, what, "empty file name");
      return {};
    }
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(name);
    if (full.empty()) {
      reportOnce(name, what, "no such file");
    } else if (files->checkFileSize(full, maxBytes) == FileUtils::ReadStatus::TOO_LARGE) {
      reportOnce(
          name, what,
          (std::string("the file holds more than ") + std::to_string(maxBytes >> 20) + " MiB").c_str());
      full.clear();
    }
    return full;
  }

  Mix_Music* loadMusic(const std::string& name) {
    const std::string full = resolve(name, "music", kMaxMusicFileSize);
    if (full.empty()) return nullptr;
    auto found = music.find(full);
    if (found != music.end()) return found->second;
    Mix_Music* loaded = Mix_LoadMUS(full.c_str());
    if (!loaded) {
      reportOnce(name, "music", Mix_GetError());
      return nullptr;
    }
    music.emplace(full, loaded);
    return loaded;
  }

  Effect* loadEffect(const std::string& name) {
    const std::string full = resolve(name, "effect", kMaxEffectFileSize);
    if (full.empty()) return nullptr;
    auto found = effects.find(full);
    if (found != effects.end()) return &found->second;
    Mix_Chunk* loaded = Mix_LoadWAV(full.c_str());
    if (!loaded) {
      reportOnce(name, "effect", Mix_GetError());
      return nullptr;
    }
    Effect& effect = effects[full];
    effect.chunk = loaded;
    return &effect;
  }

  // The effect's samples played `key`/100 times as fast, by linear interpolation between frames.
  Mix_Chunk* pitchedChunk(Effect& effect, int key) {
    if (key == 100 || format != AUDIO_S16SYS || outputChannels <= 0) return effect.chunk;
    auto found = effect.pitched.find(key);
    if (found != effect.pitched.end()) return found->second.chunk;

    const auto* source = reinterpret_cast<const int16_t*>(effect.chunk->abuf);
    const std::size_t channels = static_cast<std::size_t>(outputChannels);
    const std::size_t frames = effect.chunk->alen / (sizeof(int16_t) * channels);
    const double step = key / 100.0;
    const std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    if (frames == 0 || outFrames == 0) return effect.chunk;

    PitchedChunk made;
    made.samples.resize(outFrames * channels);
    for (std::size_t i = 0; i < outFrames; ++i) {
      const double position = static_cast<double>(i) * step;
      const std::size_t at = std::min(static_cast<std::size_t>(position), frames - 1);
      const std::size_t next = std::min(at + 1, frames - 1);
      const double fraction = position - static_cast<double>(at);
      for (std::size_t c = 0; c < channels; ++c) {
        const double a = source[at * channels + c];
        const double b = source[next * channels + c];
        made.samples[i * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * fraction));
      }
    }
    made.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made.samples.data()),
                                   static_cast<Uint32>(made.samples.size() * sizeof(int16_t)));
    if (!made.chunk) return effect.chunk;
    made.chunk->volume = MIX_MAX_VOLUME;
    Mix_Chunk* chunk = made.chunk;
    effect.pitched.emplace(key, std::move(made));
    return chunk;
  }

  void applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(channelGain[static_cast<std::size_t>(channel)] * effectsVolume));
  }

  void freeAll() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& entry : music) Mix_FreeMusic(entry.second);
    music.clear();
    for (auto& entry : effects) {
      for (auto& pitched : entry.second.pitched) Mix_FreeChunk(pitched.second.chunk);
      Mix_FreeChunk(entry.second.chunk);
    }
    effects.clear();
  }
};

namespace {

// Opens SDL's audio subsystem on the named driver (null: SDL's own choice) and the mixer on it.
bool openDevice(const char* driver, const SdlAudioEngine::Settings& settings, std::string& error) {
  // SDL does not fall back to the dummy driver by itself, so it is named explicitly; with no name
  // the SDL_AUDIODRIVER environment variable, or SDL's own order, decides.
  if (driver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudioDevice(settings.frequency, AUDIO_S16SYS, settings.outputChannels, settings.bufferFrames,
                          nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create() {
  return create(Settings{});
}

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create(const Settings& settings) {
  if (settings.frequency <= 0 || (settings.outputChannels != 1 && settings.outputChannels != 2) ||
      settings.bufferFrames <= 0 || settings.mixingChannels <= 0) {
    logPrint(LogPriority::ERROR, kTag, "cannot open audio: invalid settings");
    return nullptr;
  }
  if (g_open.exchange(true)) {
    logPrint(LogPriority::ERROR, kTag, "cannot open audio: another SDL2_mixer back-end is still open");
    return nullptr;
  }

  std::string error;
  bool opened = false;
  if (!settings.headless) {
    opened = openDevice(nullptr, settings, error);
    if (!opened)
      logPrint(LogPriority::WARN, kTag, "no sound device (%s); using the dummy driver", error.c_str());
  }
  if (!opened) opened = openDevice("dummy", settings, error);
  // Leave later SDL_InitSubSystem calls of others to the environment, as usual.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!opened) {
    logPrint(LogPriority::ERROR, kTag, "cannot open audio: %s", error.c_str());
    g_open = false;
    return nullptr;
  }
  // Decoders load on first use; OGG is the game's format, asked for here so that a missing codec
  // is reported at start rather than at the first sound.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    logPrint(LogPriority::WARN, kTag, "OGG decoding is not available: %s", Mix_GetError());
  }

  auto impl = std::make_unique<Impl>();
  const char* driver = SDL_GetCurrentAudioDriver();
  impl->driver = driver ? driver : "";
  int channels = 0;
  Mix_QuerySpec(&impl->frequency, &impl->format, &channels);
  impl->outputChannels = channels;
  const int mixing = Mix_AllocateChannels(settings.mixingChannels);
  impl->channelGain.assign(static_cast<std::size_t>(std::max(0, mixing)), 1.0f);
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  logPrint(LogPriority::INFO, kTag, "audio open: driver %s, %d Hz, %d channels", impl->driver.c_str(),
           impl->frequency, impl->outputChannels);
  return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine(std::move(impl)));
}

SdlAudioEngine::SdlAudioEngine(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SdlAudioEngine::~SdlAudioEngine() {
  {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Mix_SetPostMix(nullptr, nullptr);
    m_impl->freeAll();
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->loadMusic(path);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  Mix_Music* music = m_impl->loadMusic(path);
  if (!music) return;
  Mix_VolumeMusic(mixerVolume(m_impl->musicVolume));
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    logPrint(LogPriority::WARN, kTag, "cannot play music '%s': %s", path.c_str(), Mix_GetError());
    return;
  }
  // Some decoders take the volume only once they play.
  Mix_VolumeMusic(mixerVolume(m_impl->musicVolume));
}

void SdlAudioEngine::stopBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  Mix_HaltMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (Mix_PlayingMusic()) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (Mix_PlayingMusic()) Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioEngine::preloadEffect(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->loadEffect(path);
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  Effect* effect = m_impl->loadEffect(path);
  if (!effect) return 0;
  Mix_Chunk* chunk = m_impl->pitchedChunk(*effect, pitchKey(pitch));

  // Choose the channel first so that its volume and panning are in place before it sounds. When
  // every channel is busy the effect that has sounded longest makes way, as a device drops its
  // oldest voice.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    channel = Mix_GroupOldest(-1);
    if (channel >= 0) Mix_HaltChannel(channel);
  }
  if (channel < 0 || static_cast<std::size_t>(channel) >= m_impl->channelGain.size()) {
    logPrint(LogPriority::WARN, kTag, "cannot play effect '%s': no mixing channel", path.c_str());
    return 0;
  }
  m_impl->channelGain[static_cast<std::size_t>(channel)] = clamp01(gain);
  m_impl->applyChannelVolume(channel);
  if (!(pan >= -1.0f)) pan = pan > 1.0f ? 1.0f : -1.0f;  // NaN and below -1 go left
  pan = std::min(1.0f, pan);
  const auto left = static_cast<Uint8>(std::lround(255.0f * (pan > 0.0f ? 1.0f - pan : 1.0f)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * (pan < 0.0f ? 1.0f + pan : 1.0f)));
  Mix_SetPanning(channel, left, right);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    logPrint(LogPriority::WARN, kTag, "cannot play effect '%s': %s", path.c_str(), Mix_GetError());
    return 0;
  }
  unsigned id = m_impl->nextEffectId++;
  if (m_impl->nextEffectId == 0) m_impl->nextEffectId = 1;
  return id;
}

void SdlAudioEngine::stopAllEffects() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  Mix_HaltChannel(-1);
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->musicVolume = clamp01(volume);
  Mix_VolumeMusic(mixerVolume(m_impl->musicVolume));
}

float SdlAudioEngine::getBackgroundMusicVolume() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->musicVolume;
}

void SdlAudioEngine::setEffectsVolume(float volume) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->effectsVolume = clamp01(volume);
  for (std::size_t channel = 0; channel < m_impl->channelGain.size(); ++channel) {
    m_impl->applyChannelVolume(static_cast<int>(channel));
  }
}

float SdlAudioEngine::getEffectsVolume() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->effectsVolume;
}

std::string SdlAudioEngine::getDriverName() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->driver;
}

void SdlAudioEngine::setMixObserver(MixObserver observer) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  // Removing the hook takes the audio device's lock, so no mix is using the old observer after it.
  Mix_SetPostMix(nullptr, nullptr);
  m_impl->observer = std::move(observer);
  if (m_impl->observer) Mix_SetPostMix(&Impl::postMix, m_impl.get());
}

}  // namespace engine
