// One frame of a round with a full course on screen, from the game's built assets: the game
// layer's update alone, the round's logic (the game layer's and the background's updates), and
// the whole frame of game logic (updates, actions, the string, the skeletons) with no renderer.
#include <benchmark/benchmark.h>

#include "bench/support/BuiltAssets.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sprite/Sprite.hpp"
#include "game/bgLayer.h"
#include "game/gameLayer.h"
#include "state/RuntimeParam.h"

namespace {

// A round whose course never touches the hero: every obstacle is placed and tested as ever, but
// its rectangle lies below the field, so the round goes on as long as the benchmark needs.
class EndlessRound : public gameLayer {
 public:
  static EndlessRound* create() { return engine::createObject<EndlessRound>(); }
  void drawRectById(int kind) override {
    gameLayer::drawRectById(kind);
    obstacles.back().rect.origin.y -= 10000;
  }
};

struct Round {
  bgLayer* background = nullptr;
  EndlessRound* game = nullptr;
};

// The hero stays level at mid height, so only the course and the score change.
void keepLevel(EndlessRound* layer) {
  layer->velocityY = 0;
  layer->hero->setPositionY(layer->worldHeight / 2);
}

// A running scene with the background and a round under way, a few batches laid out ahead of
// the hero.
Round startRound() {
  bench::resetDirector();
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = engine::Scene::create();
  Round round;
  round.background = bgLayer::create();
  scene->addChild(round.background);
  round.game = EndlessRound::create();
  scene->addChild(round.game);
  director->runWithScene(scene);
  round.game->onTouchBegan(nullptr, nullptr);
  round.game->onTouchEnded(nullptr, nullptr);
  for (int i = 0; i < 600; ++i) {  // a full course on screen and behind
    keepLevel(round.game);
    director->mainLoop();
  }
  return round;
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
