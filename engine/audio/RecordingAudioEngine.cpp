/*
 * Stands in for a sound device without producing audio: the calls that play, preload, stop, pause,
 * resume or set a volume are appended to a log and then applied to a few state fields. Music is
 * stopped, playing or paused, held in two flags that are never both true. Queries read the log or
 * the state and are not logged themselves. One mutex guards both, so other threads see a logged
 * call together with its effect.
 */
#include "engine/audio/RecordingAudioEngine.hpp"

#include <algorithm>

namespace engine {
namespace {

// Sets only the name and path; callers fill in the other arguments they have, and the rest keep
// the defaults of Call.
RecordingAudioEngine::Call makeCall(const char* name, const std::string& path = std::string()) {
  RecordingAudioEngine::Call call;
  call.name = name;
  call.path = path;
  return call;
}

}  // namespace

RecordingAudioEngine* RecordingAudioEngine::install() {
  auto backend = std::make_unique<RecordingAudioEngine>();
  // The raw pointer is taken before the move, since the local unique_ptr is empty afterwards.
  RecordingAudioEngine* raw = backend.get();
  AudioEngine::setInstance(std::move(backend));
  return raw;
}

// The caller must already hold m_mutex; it is not recursive, so it must not be locked again here.
// One entry is added at a time, so dropping one is enough: with a limit of 3, a fourth call pushes
// out the first.
void RecordingAudioEngine::record(Call call) {
  m_calls.push_back(std::move(call));
  if (m_callLimit > 0 && m_calls.size() > m_callLimit) m_calls.pop_front();
}

void RecordingAudioEngine::setCallLimit(std::size_t limit) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A lowered limit can leave several entries too many, hence the loop below: 10 logged calls and
  // a new limit of 4 drop the oldest 6.
  m_callLimit = limit;
  while (m_callLimit > 0 && m_calls.size() > m_callLimit) m_calls.pop_front();
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  record(makeCall("preloadBackgroundMusic", path));
  if (!path.empty()) m_preloaded.insert(path);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Call call = makeCall("playBackgroundMusic", path);
  call.loop = loop;
  // Logged before the path check, so a call with an empty path still shows up in the log.
  record(std::move(call));
  if (path.empty()) return;  // nothing to play; whatever played goes on
  m_musicPath = path;
  m_musicLoop = loop;
  m_musicPlaying = true;
  m_musicPaused = false;
}

void RecordingAudioEngine::stopBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_mutex);
  record(makeCall("stopBackgroundMusic"));
  m_musicPath.clear();
  m_musicLoop = false;
  m_musicPlaying = false;
  // With the paused flag cleared too, a later resume finds nothing to continue.
  m_musicPaused = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_mutex);
  record(makeCall("pauseBackgroundMusic"));
  // Only playing music can become paused; without this check, a pause after a stop would let
  // resume report music that has no path.
  if (m_musicPlaying) {
    m_musicPlaying = false;
    m_musicPaused = true;
  }
}

void RecordingAudioEngine::resumeBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_mutex);
  record(makeCall("resumeBackgroundMusic"));
  if (m_musicPaused) {
    m_musicPaused = false;
    m_musicPlaying = true;
  }
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_musicPlaying;
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  record(makeCall("preloadEffect", path));
  if (!path.empty()) m_preloaded.insert(path);
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                          float gain) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Call call = makeCall("playEffect", path);
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  record(std::move(call));
  // An empty path uses up no id: playing "a", "" and "b" on a new engine returns 1, 0 and 2.
  if (path.empty()) return 0;
  ++m_playingEffects;
  return m_nextEffectId++;
}

void RecordingAudioEngine::stopAllEffects() {
  std::lock_guard<std::mutex> lock(m_mutex);
  record(makeCall("stopAllEffects"));
  // Only the count restarts; m_nextEffectId runs on, so effects started later do not get the ids
  // of stopped ones.
  m_playingEffects = 0;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Call call = makeCall("setBackgroundMusicVolume");
  // The log keeps the argument as given while the state is clamped: 1.5 is logged as 1.5 but read
  // back as 1.0.
  call.volume = volume;
  record(std::move(call));
  m_musicVolume = clampVolume(volume);
}

float RecordingAudioEngine::getBackgroundMusicVolume() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_musicVolume;
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Call call = makeCall("setEffectsVolume");
  call.volume = volume;
  record(std::move(call));
  m_effectsVolume = clampVolume(volume);
}

float RecordingAudioEngine::getEffectsVolume() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_effectsVolume;
}

std::vector<RecordingAudioEngine::Call> RecordingAudioEngine::getCalls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return std::vector<Call>(m_calls.begin(), m_calls.end());
}

std::vector<RecordingAudioEngine::Call> RecordingAudioEngine::getCallsNamed(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<Call> named;
  std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(named),
               [&name](const Call& call) { return call.name == name; });
  return named;
}

std::size_t RecordingAudioEngine::countCalls(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Counts only what the log still holds, so calls dropped by the limit or by clearCalls are not
  // included.
  return static_cast<std::size_t>(
      std::count_if(m_calls.begin(), m_calls.end(), [&name](const Call& call) { return call.name == name; }));
}

void RecordingAudioEngine::clearCalls() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.clear();
}

std::string RecordingAudioEngine::getBackgroundMusicPath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_musicPath;
}

bool RecordingAudioEngine::isBackgroundMusicPaused() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_musicPaused;
}

bool RecordingAudioEngine::isBackgroundMusicLooping() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_musicLoop;
}

void RecordingAudioEngine::finishBackgroundMusic() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_musicLoop || !m_musicPlaying) return;  // paused or looping music does not end
  // Unlike a stop, this leaves the path in place, so the finished track can still be queried; as
  // it is not paused, resume does not restart it.
  m_musicPlaying = false;
  m_musicPaused = false;
}

std::set<std::string> RecordingAudioEngine::getPreloaded() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_preloaded;
}

std::size_t RecordingAudioEngine::getPlayingEffectCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_playingEffects;
}

}  // namespace engine
