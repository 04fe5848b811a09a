// Cost of one whole frame of a round drawn headless: the round under way with a full course on
// screen over the background (backdrop, strips of dots, ornaments, the full-screen vignette at a
// constant opacity, the string and the hero), set up from the built assets with the packaged
// pictures read from the package; the director's whole frame (schedules, actions, drawing,
// presenting) with SDL's software renderer into a memory surface and with its OpenGL renderer.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/EndlessRound.hpp"
#include "bench/support/PackagedPictures.hpp"
#include "engine/scene/Director.hpp"
#include "engine/sdlrender/SceneRenderer.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "state/RuntimeParam.h"

namespace {

using engine::SdlRenderer;

void roundFrame(benchmark::State& state, SdlRenderer::Backend backend) {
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
  bench::Round round = bench::startRound();  // its frames upload every texture on the way
  for (auto _ : state) {
    bench::keepLevel(round.game);
    director->mainLoop();
    // GL draws asynchronously (llvmpipe on its own threads): reading a pixel waits until the frame
    // is really drawn, so each iteration pays for all of it.
    benchmark::DoNotOptimize(device->readPixel(0, 0));
  }
  if (RuntimeParam::getInstance()->getGameState() != GameState::Playing)
    state.SkipWithError("the round ended");
  const engine::DrawList::Counts& calls = renderer.getDrawCounts();
  state.counters["calls"] = static_cast<double>(calls.kept);
  state.counters["drawn"] = static_cast<double>(calls.drawn);
  state.SetLabel(device->getBackendName());
  director->setRenderer(nullptr);
  director->reset();
}

void BM_FrameRound_Software(benchmark::State& state) {
  roundFrame(state, SdlRenderer::Backend::SOFTWARE);
}
void BM_FrameRound_OpenGL(benchmark::State& state) {
  roundFrame(state, SdlRenderer::Backend::OPENGL);
}

BENCHMARK(BM_FrameRound_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameRound_OpenGL)->Unit(benchmark::kMillisecond);

}  // namespace
