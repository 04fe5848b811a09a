/*
 * Keeps the round's shared state in one object and puts pausing, music and short sounds behind
 * simple calls. afterPause and atterResume work as a pair: the first names the pause layer it adds
 * to the running scene, the second finds it by that name and removes it. The layer comes from a
 * replaceable factory and the mission check from a ScreenFlow hook, so this code need not know the
 * screens.
 */
#include "state/RuntimeParam.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "state/ProfileKeys.h"
#include "state/ScreenFlow.h"

namespace {

/// The pause layer's node name: afterPause gives it, atterResume looks for it.
constexpr const char* kPauseLayerName = "pauseLayer";

constexpr const char* kBgMusic = "OGG/audio_bgm.ogg";
constexpr const char* kBtnEffect = "OGG/audio_click.ogg";
constexpr const char* kAddScoreEffect = "OGG/audio_addscore.ogg";
constexpr const char* kEndEffectEven = "OGG/audio_end_2.ogg";
constexpr const char* kEndEffectOdd = "OGG/audio_end_3.ogg";

engine::Node* createPlainPauseLayer() {
  return engine::Layer::create();
}

void playOnce(const char* path) {
  engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

// The default makes a plain layer, so a pause can still take place before installScreenFlow puts
// the real pause screen here.
RuntimeParam::PauseLayerFactory RuntimeParam::pauseLayerFactory = &createPlainPauseLayer;

RuntimeParam::RuntimeParam() {
  // Seeds the C random generator once, when the first getInstance call makes the object; with a
  // fixed clock the std::rand sequence repeats.
  std::srand(static_cast<unsigned>(engine::clock::now()));
}

RuntimeParam* RuntimeParam::getInstance() {
  // Never destroyed: platform callbacks may still reach it while the process ends.
  static RuntimeParam* instance = new RuntimeParam();
  return instance;
}

GameState RuntimeParam::getGameState() {
  return gameState;
}

void RuntimeParam::setGameState(GameState state) {
  gameState = state;
}

bool RuntimeParam::getIfCanFuhuo() {
  return ifCanFuhuo;
}

void RuntimeParam::setIfCanFuhuo(bool canFuhuo) {
  ifCanFuhuo = canFuhuo;
}

bool RuntimeParam::getCanShowATT() {
  return canShowATT;
}

void RuntimeParam::setCanShowATT(bool canShow) {
  canShowATT = canShow;
}

void RuntimeParam::afterPause() {
  // The state becomes Paused only with a pause layer on screen: without one the round would be
  // frozen with nothing to press.
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) {
    engine::log("RuntimeParam::afterPause: no running scene, the round is not paused");
    return;
  }
  engine::Node* layer = pauseLayerFactory != nullptr ? pauseLayerFactory() : nullptr;
  if (layer == nullptr) {
    engine::log("RuntimeParam::afterPause: the pause layer could not be created, the round is not paused");
    return;
  }
  gameState = GameState::Paused;
  layer->setName(kPauseLayerName);
  scene->addChild(layer);
}

// The state returns to Playing even when no scene or pause layer is found, so the round cannot
// stay paused for want of a layer to remove.
void RuntimeParam::atterResume() {
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    if (engine::Node* layer = scene->getChildByName(kPauseLayerName)) scene->removeChild(layer, true);
  }
  gameState = GameState::Playing;
}

void RuntimeParam::playBgMusic() {
  engine::AudioEngine::getInstance()->playBackgroundMusic(kBgMusic, true);
}

void RuntimeParam::pauseBgMusic() {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  if (audio->isBackgroundMusicPlaying()) audio->pauseBackgroundMusic();
}

// Continues what pauseBgMusic paused; it neither chooses a track nor looks at the sound setting in
// the profile.
void RuntimeParam::resumeBgMusic() {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  if (!audio->isBackgroundMusicPlaying()) audio->resumeBackgroundMusic();
}

void RuntimeParam::playBtnEffect() {
  playOnce(kBtnEffect);
}

void RuntimeParam::playAddScoreEffect() {
  playOnce(kAddScoreEffect);
}

void RuntimeParam::playEndEffect() {
  const int count = engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::guanggaoCount);
  // The count is read afresh at each call: 0 (also an absent key) and 4 choose the even sound, 7
  // the odd one.
  if (count % 2 == 0) {
    playOnce(kEndEffectEven);
  } else if (count % 2 == 1) {
    playOnce(kEndEffectOdd);
  }
}

void RuntimeParam::checkMission() {
  ScreenFlow::missionCheck();
}
