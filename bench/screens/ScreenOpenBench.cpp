// Opening the screens around a round from the game's built assets: the shop (its layout and 22
// head items, the first refresh), the home screen and a mission dialog, each set up and taken
// through its first frame; and one frame of the tutorial's demonstration.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/support/BuiltAssets.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "game/helpGameLayer.h"
#include "screens/homeLayer.h"
#include "screens/missionLayer.h"
#include "screens/shopLayer.h"

namespace {

// The director at the game's resolution on a running scene, and the built assets with the
// sheets the main scene loads.
engine::Scene* prepare() {
  static bool prepared = false;
  if (!prepared) {
    prepared = true;
    bench::prepareBuiltAssets("bench-screens", ZL_BENCH_ASSET_DIR);
  }
  bench::resetDirector();
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  director->mainLoop();
  return scene;
}

// Opens a screen on the running scene and runs its first frame, then takes it away again.
void openScreen(benchmark::State& state, const std::function<engine::Node*()>& create) {
  engine::Scene* scene = prepare();
  engine::Director* director = engine::Director::getInstance();
  for (auto _ : state) {
    engine::Node* screen = create();
    scene->addChild(screen);
    director->mainLoop();
    screen->removeFromParent();
    director->mainLoop();  // the screen is released at the end of the frame
  }
}

void BM_OpenShop(benchmark::State& state) {
  openScreen(state, [] { return shopLayer::create(); });
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMillisecond);

void BM_OpenHome(benchmark::State& state) {
  openScreen(state, [] { return homeLayer::create(); });
}
BENCHMARK(BM_OpenHome)->Unit(benchmark::kMillisecond);

void BM_OpenMissionDialog(benchmark::State& state) {
  openScreen(state, [] { return missionLayer::create(9); });
}
BENCHMARK(BM_OpenMissionDialog)->Unit(benchmark::kMillisecond);

// One frame of the tutorial's demonstration: the hero's motion, the prompt, the hand, the string.
void BM_TutorialFrame(benchmark::State& state) {
  engine::Scene* scene = prepare();
  engine::Director* director = engine::Director::getInstance();
  scene->addChild(helpGameLayer::create());
  for (int i = 0; i < 120; ++i) director->mainLoop();  // into the demonstration
  for (auto _ : state) director->mainLoop();
}
BENCHMARK(BM_TutorialFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
