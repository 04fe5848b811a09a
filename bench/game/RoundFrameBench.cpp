// One frame of a round with a full course on screen: the game layer's update alone, and the
// whole frame of game logic (update, actions, the string, schedules) with no renderer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/RuntimeParam.h"
#include "engine/audio/RecordingAudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/storage/UserDefault.hpp"
#include "game/gameLayer.h"

namespace {

namespace fs = std::filesystem;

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

engine::Texture2D* addPicture(const std::string& key, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 255);
  engine::Image* image = engine::Image::create();
  image->initWithRawData(pixels.data(), width, height);
  return engine::TextureCache::getInstance()->addImage(image, key);
}

// The director at the game's resolution, the fixture layouts and in-memory pictures.
void prepare() {
  engine::setLogToStderr(false);
  engine::RecordingAudioEngine::install();
  const std::string dir =
      (fs::temp_directory_path() / ("bench-game-" + std::to_string(::getpid()))).string() + "/";
  fs::create_directories(dir);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(dir);
  files->setDefaultResourceRootPath(ZL_GAME_FIXTURES);
  engine::UserDefault::resetInstance();
  engine::clock::setFixedNow(1767225600);
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setFrameSize(540, 960);
  director->setDesignResolutionSize(1080, 1920);
  engine::Texture2D* sheet = addPicture("ROLE/rolePlist.png", 64, 64);
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, 10, 40)),
                         "ROLE/obstacles.png");
  for (int id = 0; id < 20; ++id) {
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(sheet, engine::Rect(10, 0, 32, 32)),
                           "ROLE/ROLE" + std::to_string(id) + ".png");
  }
  for (int id = 0; id < 22; ++id) addPicture("ROLE/w" + std::to_string(id) + ".png", 8, 8);
  addPicture("effect/over/t2.png", 64, 64);
}

// The hero stays level at mid height, so only the course and the score change.
void keepLevel(EndlessRound* layer) {
  layer->velocityY = 0;
  layer->hero->setPositionY(960);
}

// A running scene with a round under way and a few batches laid out ahead of the hero.
EndlessRound* startRound() {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setFrameSize(540, 960);
  director->setDesignResolutionSize(1080, 1920);
  engine::Scene* scene = engine::Scene::create();
  EndlessRound* layer = EndlessRound::create();
  scene->addChild(layer);
  director->runWithScene(scene);
  layer->onTouchBegan(nullptr, nullptr);
  layer->onTouchEnded(nullptr, nullptr);
  for (int i = 0; i < 600; ++i) {  // a full course on screen and behind
    keepLevel(layer);
    director->mainLoop();
  }
  return layer;
}

constexpr int kFramesPerRound = 20000;  // a fresh round now and then keeps the numbers small

void gameLayerUpdate(benchmark::State& state) {
  prepare();
  EndlessRound* layer = startRound();
  layer->unscheduleUpdate();
  const float dt = 1.0f / 60;
  int frame = 0;
  std::size_t obstacles = 0;
  for (auto _ : state) {
    keepLevel(layer);
    layer->update(dt);
    obstacles += layer->obstacles.size();
    if (++frame == kFramesPerRound) {
      state.PauseTiming();
      layer = startRound();
      layer->unscheduleUpdate();
      frame = 0;
      state.ResumeTiming();
    }
  }
  state.counters["obstacles"] =
      benchmark::Counter(static_cast<double>(obstacles), benchmark::Counter::kAvgIterations);
  engine::Director::getInstance()->reset();
}
BENCHMARK(gameLayerUpdate)->Unit(benchmark::kMicrosecond);

void roundFrame(benchmark::State& state) {
  prepare();
  EndlessRound* layer = startRound();
  engine::Director* director = engine::Director::getInstance();
  int frame = 0;
  for (auto _ : state) {
    keepLevel(layer);
    director->mainLoop();
    benchmark::DoNotOptimize(layer->curScore);
    if (++frame == kFramesPerRound) {
      state.PauseTiming();
      layer = startRound();
      frame = 0;
      state.ResumeTiming();
    }
  }
  if (RuntimeParam::getInstance()->getGameState() != GameState::Playing)
    state.SkipWithError("the round ended");
  director->reset();
}
BENCHMARK(roundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
