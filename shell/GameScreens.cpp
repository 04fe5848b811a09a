/*
 * Connects the hooks of the lower layers to the concrete screens, so that the callers need not
 * know them. installScreenFlow hands over plain function pointers; when the game-over or
 * fresh-round hook is called later, its function looks up the scene running at that moment and
 * adds the new layers there. A layer that cannot be created costs a log line.
 */
#include "shell/GameScreens.h"

#include "engine/base/Log.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "game/gameLayer.h"
#include "screens/Missions.h"
#include "screens/homeLayer.h"
#include "screens/overLayer.h"
#include "screens/pauseLayer.h"
#include "state/RuntimeParam.h"
#include "state/ScreenFlow.h"

namespace {

/// Adds a freshly set-up layer at order 0, or says that it is left out.
void addLayer(engine::Node* parent, engine::Node* layer, const char* name) {
  if (layer == nullptr) {
    engine::log("screen flow: %s could not be set up and is left out", name);
    return;
  }
  parent->addChild(layer, 0);
}

void showOverLayer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  overLayer* over = overLayer::create();
  if (over == nullptr || scene == nullptr) {
    engine::log("screen flow: no game-over screen: %s",
                over == nullptr ? "it could not be set up" : "no scene is running");
    return;
  }
  scene->addChild(over);
}

void addFreshRoundToRunningScene() {
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    addFreshRound(scene);
  } else {
    engine::log("screen flow: no fresh round, no scene is running");
  }
}

engine::Node* createPauseLayer() {
  return pauseLayer::create();
}

}  // namespace

void installScreenFlow() {
  ScreenFlow::Steps steps;
  steps.gameOver = &showOverLayer;
  steps.freshRound = &addFreshRoundToRunningScene;
  steps.missionCheck = &Missions::checkAll;
  ScreenFlow::install(steps);
  RuntimeParam::pauseLayerFactory = &createPauseLayer;
}

// Both layers share order 0, so the order of these two calls puts the home screen on top. The
// parent is the main scene layer at start-up, but the running scene when the hook calls.
void addFreshRound(engine::Node* parent) {
  addLayer(parent, gameLayer::create(), "the game layer");
  addLayer(parent, homeLayer::create(), "the home screen");
}
