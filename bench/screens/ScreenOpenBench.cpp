// Opening the screens around a round from the game's built assets: the shop (its layout and 22
// head items, the first refresh), the home screen and a mission dialog, each set up and taken
// through its first frame; and one frame of the tutorial's demonstration.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/RecordingAudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/font/FontRasterizer.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlfont/SdlFontRasterizer.hpp"
#include "engine/storage/UserDefault.hpp"
#include "game/helpGameLayer.h"
#include "screens/homeLayer.h"
#include "screens/missionLayer.h"
#include "screens/shopLayer.h"

namespace {

namespace fs = std::filesystem;

// The director at the game's resolution on a running scene, and the built assets with the
// sheets the main scene loads.
engine::Scene* prepare() {
  static bool prepared = false;
  if (!prepared) {
    prepared = true;
    engine::setLogToStderr(false);
    engine::FontRasterizer::setInstance(engine::SdlFontRasterizer::create());
    engine::RecordingAudioEngine::install();
    const std::string dir =
        (fs::temp_directory_path() / ("bench-screens-" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(dir);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(dir);
    files->setDefaultResourceRootPath(ZL_BENCH_ASSET_DIR);
    engine::UserDefault::resetInstance();
    engine::clock::setFixedNow(1767225600);
    for (const char* sheet : {"UI/bgPlist", "ROLE/rolePlist", "UI/Plist1", "UI/Plist2", "shop/shopPlist"}) {
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                                       std::string(sheet) + ".png");
    }
  }
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setFrameSize(540, 960);
  director->setDesignResolutionSize(1080, 1920);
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
