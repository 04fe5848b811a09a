// One frame of a round with a full course on screen, from the game's built assets: the game
// layer's update alone, the round's logic (the game layer's and the background's updates), and
// the whole frame of game logic (updates, actions, the string, the skeletons) with no renderer.
#include <benchmark/benchmark.h>

#include "bench/support/BuiltAssets.hpp"
#include "bench/support/EndlessRound.hpp"
#include "engine/scene/Director.hpp"
#include "state/RuntimeParam.h"

namespace {

using bench::EndlessRound;
using bench::keepLevel;
using bench::Round;

// The round on the director emptied, without a renderer.
Round startRound() {
  bench::resetDirector();
  return bench::startRound();
}

constexpr int kFramesPerRound = 20000;  // a fresh round now and then keeps the numbers small

// Runs `frame` once per iteration on a fresh round, starting another now and then.
template <class Frame>
void runRounds(benchmark::State& state, bool directUpdates, Frame frame) {
  bench::prepareBuiltAssets("bench-game", ZL_BENCH_ASSET_DIR);
  Round round = startRound();
  if (directUpdates) {
    round.game->unscheduleUpdate();
    round.background->unscheduleUpdate();
  }
  int frames = 0;
  std::size_t obstacles = 0;
  for (auto _ : state) {
    keepLevel(round.game);
    frame(round);
    obstacles += round.game->obstacles.size();
    if (++frames == kFramesPerRound) {
      state.PauseTiming();
      round = startRound();
      if (directUpdates) {
        round.game->unscheduleUpdate();
        round.background->unscheduleUpdate();
      }
      frames = 0;
      state.ResumeTiming();
    }
  }
  if (RuntimeParam::getInstance()->getGameState() != GameState::Playing)
    state.SkipWithError("the round ended");
  state.counters["obstacles"] =
      benchmark::Counter(static_cast<double>(obstacles), benchmark::Counter::kAvgIterations);
  engine::Director::getInstance()->reset();
}

constexpr float kFrameTime = 1.0f / 60;

void gameLayerUpdate(benchmark::State& state) {
  runRounds(state, true, [](Round& round) { round.game->update(kFrameTime); });
}
BENCHMARK(gameLayerUpdate)->Unit(benchmark::kMicrosecond);

void roundLogic(benchmark::State& state) {
  runRounds(state, true, [](Round& round) {
    round.game->update(kFrameTime);
    round.background->update(kFrameTime);
  });
}
BENCHMARK(roundLogic)->Unit(benchmark::kMicrosecond);

void roundFrame(benchmark::State& state) {
  runRounds(state, false, [](Round&) { engine::Director::getInstance()->mainLoop(); });
}
BENCHMARK(roundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
