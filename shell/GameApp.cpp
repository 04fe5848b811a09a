#include "shell/GameApp.h"

#include <string>

#include "engine/audio/AudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "platform/MySdkTool.h"
#include "platform/SdkBridge.h"
#include "shell/AssetList.h"
#include "shell/GameScreens.h"
#include "shell/LogoScene.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

// The view the game opens when the host has none: window name and size in pixels.
constexpr const char* kViewName = "Zephyrline";
constexpr float kViewWidth = 540;
constexpr float kViewHeight = 960;

// Design resolution (fixed height): tall notched screens, and every other screen.
constexpr float kTallDesignWidth = 1125;
constexpr float kTallDesignHeight = 2436;
constexpr float kDesignWidth = 1080;
constexpr float kDesignHeight = 1920;

constexpr double kAnimationInterval = 1.0 / 60.0;  // seconds per frame

// The texture package: asset path, and file name in the writable folder.
constexpr const char* kPackageAsset = "temp/challenge";
constexpr const char* kPackageFile = "challenge";

// Appended, in this order, to the file search paths.
constexpr const char* kSearchPaths[] = {"effect", "temp"};

}  // namespace

GameApp::GameApp() {
  installScreenFlow();
}

GameApp::~GameApp() = default;

engine::GLContextAttrs GameApp::getGLContextAttrs() const {
  return engine::GLContextAttrs{8, 8, 8, 8, 24, 8};
}

bool GameApp::applicationDidFinishLaunching() {
  // 1. The view. The host's window stands for it; one without a size gets the game's own.
  engine::Director* director = engine::Director::getInstance();
  const engine::Size frame = director->getFrameSize();
  if (frame.width <= 0 || frame.height <= 0) {
    engine::log("GameApp: no view yet; the view \"%s\" is %g x %g", kViewName,
                static_cast<double>(kViewWidth), static_cast<double>(kViewHeight));
    director->setFrameSize(kViewWidth, kViewHeight);
  }

  // 2. The texture package, where the package reader opens it as a plain file.
  const std::string destination = engine::FileUtils::getInstance()->getWritablePath() + kPackageFile;
  copyFileFromAssetsToSDCard(kPackageAsset, destination.c_str());

  // 3. The SDK facade.
  MySdkTool::getMySdkTool()->initSDKTool();

  // 4. Design resolution; the full height is always shown.
  if (MySdkTool::myIsIphoneX()) {
    director->setDesignResolutionSize(kTallDesignWidth, kTallDesignHeight);
  } else {
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
  }

  // 5. Frames.
  director->setDisplayStats(false);
  director->setAnimationInterval(kAnimationInterval);

  // 6. Sounds.
  preloadMusic();

  // 7. Search paths, at the end of the list.
  for (const char* path : kSearchPaths) engine::FileUtils::getInstance()->addSearchPath(path);

  // 8. The logo scene.
  if (engine::Scene* logo = LogoScene::createScene()) {
    director->runWithScene(logo);
  } else {
    engine::log("GameApp: the logo scene could not be created");
  }
  return true;
}

void GameApp::preloadMusic() {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->preloadBackgroundMusic(AssetList::kMusic);
  for (const char* effect : AssetList::kEffects) audio->preloadEffect(effect);
  RuntimeParam::getInstance()->playBgMusic();
  const float volume = engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::shengyin) ? 0.0f : 1.0f;
  audio->setEffectsVolume(volume);
  audio->setBackgroundMusicVolume(volume);
}

void GameApp::applicationDidEnterBackground() {
  RuntimeParam* param = RuntimeParam::getInstance();
  param->pauseBgMusic();
  engine::Director::getInstance()->stopAnimation();
  if (param->getGameState() == GameState::Playing) param->afterPause();
}

void GameApp::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  if (!engine::UserDefault::getInstance()->getBoolForKey(ProfileKeys::shengyin))
    RuntimeParam::getInstance()->resumeBgMusic();
}
