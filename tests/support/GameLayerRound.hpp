#pragma once

// A round under way (GameLayerRound) and small helpers for the tests of the round and of the
// screens it hands over to.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/NotificationCenter.hpp"
#include "engine/scene/Node.hpp"
#include "engine/sprite/Sprite.hpp"
#include "state/RuntimeParam.h"
#include "tests/support/GameLayerFixture.hpp"

namespace game::test {

inline GameState state() {
  return RuntimeParam::getInstance()->getGameState();
}

inline void post(const char* name) {
  engine::NotificationCenter::getInstance()->postNotification(name);
}

template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
  std::vector<T*> found;
  for (engine::Node* child : parent->getChildren()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

// A round under way with an empty course: the hero at x 1000 flies level, 10 units a frame.
class GameLayerRound : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    m_layer = addGameLayer();
    startRound();
    release();
    frames(1);
    clearCourse();
    flyStraight();
    m_layer->hero->setPositionX(1000);
    m_layer->speedX = 600;
  }

  // Places an obstacle of the kind with its left edge at x and the gap centre 1000, height 200
  // (a floor wall reaches up to 900, a ceiling wall down to 1100).
  engine::Sprite* place(int kind, float x) {
    m_layer->cursorX = x;
    m_layer->gapY = 1000;
    m_layer->gapHeight = 200;
    m_layer->barLength = 300;
    m_layer->drawRectById(kind);
    return m_layer->obstacles.back().sprite;
  }

  // Ends the round by leaving the field at the bottom.
  void crash() {
    m_layer->hero->setPositionY(0);
    frames(1);
    ASSERT_EQ(state(), GameState::GameOver);
  }
};

}  // namespace game::test
