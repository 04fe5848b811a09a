#include "engine/audio/AudioEngine.hpp"

#include <mutex>

#include "engine/audio/RecordingAudioEngine.hpp"

namespace engine {
namespace {

std::mutex g_instanceMutex;
std::unique_ptr<AudioEngine> g_instance;

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) g_instance = std::make_unique<RecordingAudioEngine>();
  return g_instance.get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> backend) {
  std::unique_ptr<AudioEngine> previous;
  {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    previous = std::move(g_instance);
    g_instance = std::move(backend);
  }
  // The previous back-end is destroyed outside the lock, so its destructor may use the audio.
}

float AudioEngine::clampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;  // also NaN
  return volume > 1.0f ? 1.0f : volume;
}

}  // namespace engine
