// Start-up of the game, headless and without the SDK stand-in, with the build's assets:
//
// - BM_StartUpToMainScene: a whole session start (SDL's headless target and renderer, software or
//   OpenGL, the silent sound, GameApp's launch with the logo scene), then frames until the main
//   scene has been set up (the logo's second: 60 frames of the virtual clock) and its first frame
//   has run. Nothing looks at the frames (no picture, dump or script asked for), so, as in such a
//   headless run, they are not drawn. Its floor is BM_StartUpFloor (StartUpFloorBench.cpp).
// - BM_MainSceneSetUp: MainScene::createScene alone (day count, the 41 packaged textures through
//   the package, the five sprite sheets, the background and the tutorial layer).
//
// The engine's caches (textures, sprite frames, layouts, skeletons) are emptied before each
// iteration, so every start reads and decodes everything again, as a new process does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "host/desktop/driver/HostHooks.hpp"
#include "host/desktop/driver/Session.hpp"
#include "host/desktop/play/GameHooks.hpp"
#include "shell/GameApp.h"
#include "shell/MainScene.h"

namespace {

void emptyCaches() {
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  engine::LayoutLoader::purgeCache();
  engine::SkeletonAnimation::purgeDataCache();
}

bool mainSceneRuns() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene != nullptr && !scene->getChildren().empty() &&
         dynamic_cast<MainScene*>(scene->getChildren()[0]) != nullptr;
}

std::string scratchFolder() {
  char dir[] = "/tmp/zl-bench-app-XXXXXX";
  return mkdtemp(dir) != nullptr ? std::string(dir) : std::string();
}

void BM_StartUpToMainScene(benchmark::State& state) {
  engine::setLogToStderr(false);
  host::installGameHooks();
  const std::string dataDir = scratchFolder();
  if (dataDir.empty()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  host::HostOptions options;
  options.headless = true;
  options.noSdk = true;
  options.frames = 100000000;
  options.assetsDir = ZL_BUILD_ASSET_DIR;
  options.dataDir = dataDir;
  options.renderer = state.range(0) != 0 ? host::RendererChoice::OpenGL : host::RendererChoice::Software;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    emptyCaches();
    state.ResumeTiming();
    host::Session session(options, ".");
    if (session.start() != 0) {
      state.SkipWithError("the session did not start");
      break;
    }
    while (!mainSceneRuns() && session.advance()) {
    }
    session.advance();  // the main scene's first frame
    benchmark::DoNotOptimize(session.getDevice()->readPixel(0, 0));
    frames = session.getFrame();
    state.PauseTiming();
    session.stop();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  host::hooks() = host::HostHooks();
  (void)!std::system(("rm -rf " + dataDir).c_str());
}

void BM_MainSceneSetUp(benchmark::State& state) {
  engine::setLogToStderr(false);
  const std::string dataDir = scratchFolder();
  if (dataDir.empty()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(ZL_BUILD_ASSET_DIR);
  files->setWritablePath(dataDir);
  (void)!std::system(("cp " ZL_BUILD_ASSET_DIR "/temp/challenge " + dataDir + "/challenge").c_str());
  engine::UserDefault::resetInstance();
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setDesignResolutionSize(1080, 1920);
  for (auto _ : state) {
    state.PauseTiming();
    emptyCaches();
    state.ResumeTiming();
    engine::Scene* scene = MainScene::createScene();
    benchmark::DoNotOptimize(scene);
    state.PauseTiming();
    engine::AutoreleasePool::current().clear();
    state.ResumeTiming();
  }
  director->reset();
  engine::UserDefault::resetInstance();
  (void)!std::system(("rm -rf " + dataDir).c_str());
}

BENCHMARK(BM_StartUpToMainScene)
    ->ArgName("opengl")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_MainSceneSetUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
