/*
 * Shows a splash picture for a fixed time and then hands over to the main scene. init adds the
 * picture, onEnter starts the timer, the timer calls EnterMainScene, and replacing the scene leads
 * to onExit, which drops the timer and the cached texture. A missing picture does not break this
 * chain.
 */
#include "shell/LogoScene.h"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/base/Ref.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sprite/Sprite.hpp"
#include "shell/MainScene.h"

namespace {

constexpr float kLogoTime = 1.0f;  // seconds the splash stays
constexpr float kFadeTime = 0.4f;  // seconds of the fade into the main scene
constexpr const char* kLogoTimerKey = "LogoScene.EnterMainScene";

}  // namespace

engine::Scene* LogoScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (scene == nullptr) return nullptr;
  if (LogoScene* layer = LogoScene::create()) {
    scene->addChild(layer);
  } else {
    engine::log("LogoScene: the logo layer could not be set up; the scene stays empty");
  }
  return scene;
}

LogoScene* LogoScene::create() {
  return engine::createObject<LogoScene>();
}

std::string LogoScene::logoPictureForWidth(float width) {
  if (width >= 1400) return "logo/Default@2x~ipad.png";
  if (width >= 1100) return "logo/Default-568h@2x.png";
  if (width >= 700) return "logo/Default@2x.png";
  return "logo/Default.png";
}

bool LogoScene::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const std::string picture = logoPictureForWidth(window.width);
  engine::Sprite* logo = engine::Sprite::create(picture);
  if (logo == nullptr) return true;  // the engine has said which picture is missing
  m_picture = picture;
  const engine::Size size = logo->getContentSize();
  // The larger ratio covers the window and lets the rest overflow: a 640 × 960 picture in a 1080 ×
  // 1920 window gets max(1.6875, 2) = 2 and is drawn 1280 wide. The check avoids a division by
  // zero.
  if (size.width > 0 && size.height > 0)
    logo->setScale(std::max(window.width / size.width, window.height / size.height));
  logo->setPosition(window.width / 2, window.height / 2);
  addChild(logo, 0);
  return true;
}

void LogoScene::onEnter() {
  engine::Layer::onEnter();
  schedule(
      [this](float) {
        // The timer is removed after its first run, also when no main scene could be created, so
        // the change is tried once per entry.
        EnterMainScene();
        unschedule(kLogoTimerKey);
      },
      kLogoTime, kLogoTimerKey);
}

void LogoScene::onExit() {
  // The timer's callback holds a plain pointer to this layer, so it must not stay scheduled once
  // the layer has left.
  unschedule(kLogoTimerKey);
  if (!m_picture.empty()) engine::TextureCache::getInstance()->removeTextureForKey(m_picture);
  engine::Layer::onExit();
}

void LogoScene::EnterMainScene() {
  engine::Scene* scene = MainScene::createScene();
  if (scene == nullptr) {
    engine::log("LogoScene: the main scene could not be created; the logo stays");
    return;
  }
  engine::Director* director = engine::Director::getInstance();
  director->setDepthTest(true);
  director->replaceSceneWithFade(scene, kFadeTime);
}
