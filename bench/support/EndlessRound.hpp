#pragma once

// A round of the game that goes on as long as a benchmark needs, over the background, for the
// benchmarks that run or draw a round's frames.

#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sprite/Sprite.hpp"
#include "game/bgLayer.h"
#include "game/gameLayer.h"

namespace bench {

/// A round whose course never touches the hero: every obstacle is placed and tested as ever, but
/// its rectangle lies below the field, so the round goes on as long as the benchmark needs.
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

/// The hero stays level at mid height, so only the course and the score change.
inline void keepLevel(EndlessRound* layer) {
  layer->velocityY = 0;
  layer->hero->setPositionY(layer->worldHeight / 2);
}

/// A running scene with the background and a round under way, a few batches laid out ahead of
/// the hero (600 frames played; drawn when the director has a renderer).
inline Round startRound() {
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

}  // namespace bench
