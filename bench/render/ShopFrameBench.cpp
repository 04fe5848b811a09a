// Cost of one frame of the game's busiest screen drawn headless: the shop (its layout and the 22
// head items in their grid) over the background (backdrop, strips of dots, ornaments, looping
// skeletons), set up as the game sets them up from the built assets (the packaged pictures read
// from the package, then the sprite sheets). The director's whole frame (schedules, actions,
// drawing, presenting) with SDL's OpenGL renderer (Mesa's llvmpipe under the offscreen driver)
// and with its software renderer into a memory surface; compare with the 300-sprite frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/BuiltAssets.hpp"
#include "bench/support/PackagedPictures.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlrender/SceneRenderer.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "game/bgLayer.h"
#include "screens/shopLayer.h"
#include "shell/AssetList.h"

namespace {

using engine::SdlRenderer;

constexpr int kSettleFrames = 60;  // the shop's entrance and scroll are over after a second

void shopFrame(benchmark::State& state, SdlRenderer::Backend backend) {
  if (!bench::prepareGameTextures("bench-render", ZL_BENCH_ASSET_DIR)) {
    state.SkipWithError("the package did not give every packaged picture");
    return;
  }
  SdlRenderer::Settings settings;
  settings.backend = backend;
  settings.fallbackToSoftware = false;
  settings.width = 540;
  settings.height = 960;
  auto device = SdlRenderer::create(settings);
  if (!device) {
    state.SkipWithError("renderer not available");
    return;
  }
  engine::SceneRenderer renderer(*device);
  bench::resetDirector();
  engine::Director* director = engine::Director::getInstance();
  director->setRenderer(&renderer);

  engine::Scene* scene = engine::Scene::create();
  bgLayer* background = bgLayer::create();
  shopLayer* shop = shopLayer::create();
  if (background == nullptr || shop == nullptr) {
    state.SkipWithError("the background or the shop did not set up");
    director->reset();
    return;
  }
  scene->addChild(background);
  scene->addChild(shop);
  director->runWithScene(scene);
  for (int i = 0; i < kSettleFrames; ++i) director->mainLoop();  // uploads every texture on the way

  for (auto _ : state) {
    director->mainLoop();
    // GL draws asynchronously (llvmpipe on its own threads): reading a pixel waits until the frame
    // is really drawn, so each iteration pays for all of it.
    benchmark::DoNotOptimize(device->readPixel(0, 0));
  }
  state.counters["textures"] = static_cast<double>(device->getCachedTextureCount());
  const engine::DrawList::Counts& calls = renderer.getDrawCounts();
  state.counters["calls"] = static_cast<double>(calls.kept);
  state.counters["drawn"] = static_cast<double>(calls.drawn);
  state.SetLabel(device->getBackendName());
  director->setRenderer(nullptr);
  director->reset();
}

void BM_FrameShop_OpenGL(benchmark::State& state) {
  shopFrame(state, SdlRenderer::Backend::OPENGL);
}
void BM_FrameShop_Software(benchmark::State& state) {
  shopFrame(state, SdlRenderer::Backend::SOFTWARE);
}

BENCHMARK(BM_FrameShop_OpenGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameShop_Software)->Unit(benchmark::kMillisecond);

}  // namespace
