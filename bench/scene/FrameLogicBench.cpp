// One frame of the engine's logic with no renderer: per-frame updates, timed schedules, running
// actions and the autorelease pool, for scenes of a few hundred nodes such as a round holds.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

namespace {

/// A node that moves itself a little every frame, like the hero or a scrolling strip.
class Mover : public engine::Node {
 public:
  static Mover* create() { return engine::createObject<Mover>(); }
  void update(float dt) override { setPositionX(getPositionX() + 300.0f * dt); }
};

engine::Scene* buildScene(int nodes) {
  engine::Scene* scene = engine::Scene::create();
  for (int i = 0; i < nodes; ++i) {
    Mover* node = Mover::create();
    node->setPosition(static_cast<float>(i), static_cast<float>(i % 97));
    node->scheduleUpdate();
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(10, 0)), engine::FadeTo::create(0.25f, 128),
        engine::CallFunc::create([] {}), engine::DelayTime::create(0.1f))));
    node->schedule([](float) {}, 0.25f, "tick");
    scene->addChild(node, i % 3);
  }
  return scene;
}

void frameLogic(benchmark::State& state) {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->runWithScene(buildScene(static_cast<int>(state.range(0))));
  for (auto _ : state) director->mainLoop();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  director->reset();
}
BENCHMARK(frameLogic)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void postToObservers(benchmark::State& state) {
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  std::vector<int> owners(static_cast<size_t>(state.range(0)));
  for (int& owner : owners) center->addObserver(&owner, "MSG_BENCH", [] {});
  for (auto _ : state) center->postNotification("MSG_BENCH");
  for (int& owner : owners) center->removeAllObservers(&owner);
}
BENCHMARK(postToObservers)->Arg(1)->Arg(10)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
