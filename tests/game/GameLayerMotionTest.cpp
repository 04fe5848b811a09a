// The first touch of a round, the one-touch control and the hero's motion.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/streak/MotionStreak.hpp"
#include "engine/ui/Timeline.hpp"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"
#include "tests/support/GameLayerFixture.hpp"

namespace game::test {
namespace {

using GameLayerMotion = GameLayerTest;

GameState state() {
  return RuntimeParam::getInstance()->getGameState();
}

// One frame's step in seconds; the expectations written with 500.0f / 60 assume it is a sixtieth.
float frameTime() {
  return static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
}

// The frame, counted from the press (frame 1), on which a hero leaving the field at rest from
// `y` ends the round, when the finger is held for `heldFrames` frames and then lifted: each frame
// the field check comes before the vertical step, which adds dt × the acceleration to the speed
// and dt × the speed to the height.
int framesToLeaveTheField(float y, int heldFrames, float worldHeight) {
  const float dt = frameTime();
  const float gravity = 1450.0f;
  const float pushFactor = 1.1f;
  float velocity = 0;
  for (int frame = 1; frame < 10000; ++frame) {
    // Looks at the height the previous frame left, so a step that crosses an edge in frame n is
    // reported as n + 1. Both edges count as outside. From 960 in a field 1920 high, a held finger
    // gives 67 and a one-frame tap 72.
    if (y >= worldHeight || y <= 0) return frame;
    if (frame <= heldFrames) {
      velocity += dt * gravity * pushFactor;
    } else {
      velocity -= dt * gravity;
    }
    // Uses the speed just updated; with the two steps swapped the count could be a frame off from
    // the layer's.
    y += dt * velocity;
  }
  // Never left within the limit; the range asserted by the caller rejects this value.
  return -1;
}

TEST_F(GameLayerMotion, BeforeTheFirstTouchTheHeroFliesStraightThroughAnEmptyCourse) {
  gameLayer* layer = addGameLayer();
  const float worldX = layer->world->getPositionX();
  frames(30);
  EXPECT_NEAR(layer->hero->getPositionX(), 270 + 30 * 500.0f / 60, 1e-3);
  EXPECT_EQ(layer->hero->getPositionY(), 960.0f);
  // Thirty frames at 500 a second are 250 units, so the hero reaches 520 while the world shifts
  // left by as much.
  EXPECT_NEAR(layer->world->getPositionX(), worldX - 30 * 500.0f / 60, 1e-3);
  EXPECT_EQ(layer->trail->getPosition(), layer->hero->getPosition());
  EXPECT_TRUE(layer->obstacles.empty());
  EXPECT_EQ(state(), GameState::Home);
}

TEST_F(GameLayerMotion, TheFirstTouchStartsTheRoundAndLaysTheFirstBatchOneScreenAhead) {
  gameLayer* layer = addGameLayer();
  frames(12);
  // Taken before the touch, because the batch is measured from where the hero is when the touch
  // lands: 270 + 12 × 500 / 60 = 370, so the first pair stands at 1450.
  const float heroX = layer->hero->getPositionX();
  startRound();
  EXPECT_FALSE(layer->firstTouch);
  EXPECT_TRUE(layer->holding);
  EXPECT_EQ(state(), GameState::Playing);
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::playGameCount), 1);
  EXPECT_EQ(posts(MSG_REMOVE_HOME), 1);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"OGG/audio_click.ogg"});
  ASSERT_FALSE(layer->gateXs.empty());
  EXPECT_EQ(layer->gateXs.front(), heroX + 1080);
  EXPECT_EQ(layer->nextBatchX, heroX + 1080);
  // Three to five wall pairs of two obstacles, then four, six or ten pieces of two: 6 + 8 = 14 at
  // least, 10 + 20 = 30 at most.
  EXPECT_GE(layer->obstacles.size(), 14u);
  EXPECT_LE(layer->obstacles.size(), 30u);
  EXPECT_EQ(layer->obstacles.front().rect.getMinX(), heroX + 1080);
  for (const gameLayer::ClickEffect& effect : layer->clickEffects) EXPECT_FALSE(effect.busy);

  // Later touches count nothing more, and show a touch effect at the hero.
  release();
  press();
  frames(1);
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::playGameCount), 1);
  EXPECT_EQ(posts(MSG_REMOVE_HOME), 1);
  ASSERT_TRUE(layer->clickEffects[0].busy);
  EXPECT_FALSE(layer->clickEffects[1].busy);
  EXPECT_EQ(layer->clickEffects[0].node->getParent(), layer->world);
  EXPECT_TRUE(layer->clickEffects[0].timeline->isPlaying());
  EXPECT_EQ(layer->clickEffects[0].timeline->getStartFrame(), 35);
  EXPECT_EQ(layer->clickEffects[0].timeline->getEndFrame(), 70);
}

TEST_F(GameLayerMotion, TheRoundCountStopsAtTheLargestInteger) {
  // Set before the round starts, so that the first touch finds a count that one more would
  // overflow.
  engine::UserDefault::getInstance()->setIntegerForKey(ProfileKeys::playGameCount, INT_MAX);
  addGameLayer();
  startRound();
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::playGameCount), INT_MAX);
}

TEST_F(GameLayerMotion, AHeldPressAndASingleTapEndTheRoundOnTheFrameTheMotionGives) {
  struct Case {
    const char* what;
    int heldFrames;
  };
  for (const Case& c : {Case{"held", 100000}, Case{"tap", 1}}) {
    SCOPED_TRACE(c.what);
    gameLayer* layer = addGameLayer();
    frames(3);
    const int expected = framesToLeaveTheField(layer->hero->getPositionY(), c.heldFrames, layer->worldHeight);
    ASSERT_GT(expected, 40);  // well before the first wall pair, one screen ahead
    ASSERT_LT(expected, 100);
    press();
    int over = -1;
    for (int frame = 1; frame <= 200 && over < 0; ++frame) {
      // Lifted ahead of frame heldFrames + 1, so exactly heldFrames frames run with the finger
      // down, as framesToLeaveTheField counts them. The held case never gets here within its 200
      // frames.
      if (frame == c.heldFrames + 1) release();
      frames(1);
      if (state() == GameState::GameOver) over = frame;
    }
    EXPECT_EQ(over, expected);
    EXPECT_TRUE(c.heldFrames > 1000 ? layer->hero->getPositionY() >= 1920 : layer->hero->getPositionY() <= 0);
    layer->removeFromParent();
    frames(1);
  }
}

TEST_F(GameLayerMotion, HoldingGainsAndReleasingLosesSpeedAtTheRates) {
  gameLayer* layer = addGameLayer();
  startRound();
  // startRound has already run one frame with the finger down, so 59 more make 60, and 1450 × 1.1
  // for one second is 1595.
  frames(59);  // one second of holding from rest
  EXPECT_NEAR(layer->velocityY, 1595.0f, 0.1f);
  // By now he is near 1771 and still rising at 1595, so half a second more would carry him over
  // the top edge at 1920.
  layer->hero->setPositionY(500);  // room to rise further
  release();
  frames(30);
  EXPECT_NEAR(layer->velocityY, 1595.0f - 1450.0f * 0.5f, 0.1f);
  EXPECT_EQ(state(), GameState::Playing);
}

// Taps at 30 a second for one second: each press gives the hero one frame of push, whether the
// release comes a frame later or within the same frame as the press.
TEST_F(GameLayerMotion, EveryTapAtThirtyASecondPushesTheHeroForItsFrame) {
  struct Case {
    const char* name;
    bool releaseInTheSameFrame;
  };
  for (const Case& c : {Case{"released a frame later", false}, Case{"released within the frame", true}}) {
    SCOPED_TRACE(c.name);
    gameLayer* layer = addGameLayer();
    startRound();
    release();
    frames(1);
    layer->hero->setPositionY(960);
    const float start = layer->velocityY;
    for (int frame = 0; frame < 60; frame += 2) {
      press();
      if (c.releaseInTheSameFrame) {
        release();
        // Press and release both come before any frame runs; the press must still earn its one
        // frame of push.
        frames(2);
      } else {
        frames(1);
        release();
        frames(1);
      }
      layer->hero->setPositionY(960);  // keep him in the field
    }
    const float dt = frameTime();
    // Thirty pushed and thirty falling frames: 797.5 gained, 725 lost, 72.5 left over.
    EXPECT_NEAR(layer->velocityY, start + 30 * dt * 1450.0f * 1.1f - 30 * dt * 1450.0f, 0.5f);
    EXPECT_EQ(state(), GameState::Playing);
    layer->removeFromParent();
    frames(1);
    // The singleton outlives the layer and still says Playing; the next case is to begin from
    // Home.
    RuntimeParam::getInstance()->setGameState(GameState::Home);
  }
}

TEST_F(GameLayerMotion, ALongFrameOrAPauseMovesNothing) {
  gameLayer* layer = addGameLayer();
  startRound();
  frames(5);
  const engine::Vec2 hero = layer->hero->getPosition();
  const engine::Vec2 world = layer->world->getPosition();
  const float velocity = layer->velocityY;

  // A quarter of a second in one frame is dropped whole rather than shortened: neither position
  // nor speed changes.
  engine::Director::getInstance()->setNextDeltaTime(0.25f);
  frames(1);
  EXPECT_EQ(layer->hero->getPosition(), hero);
  EXPECT_EQ(layer->world->getPosition(), world);
  EXPECT_EQ(layer->velocityY, velocity);

  RuntimeParam::getInstance()->setGameState(GameState::Paused);
  frames(20);
  EXPECT_EQ(layer->hero->getPosition(), hero);
  EXPECT_EQ(layer->velocityY, velocity);

  RuntimeParam::getInstance()->setGameState(GameState::Playing);
  frames(1);
  // One ordinary step follows the pause, with nothing made up for the lost time, and the factor
  // 1.1 below shows that the hold outlived it.
  EXPECT_NEAR(layer->hero->getPositionX(), hero.x + 500.0f / 60, 1e-3);
  EXPECT_NEAR(layer->velocityY, velocity + frameTime() * 1450.0f * 1.1f, 1e-3);
  EXPECT_NEAR(layer->hero->getPositionY(), hero.y + frameTime() * layer->velocityY, 1e-3);
}

TEST_F(GameLayerMotion, ACancelledTouchEndsTheHold) {
  gameLayer* layer = addGameLayer();
  startRound();
  ASSERT_TRUE(layer->holding);
  engine::Director::getInstance()->getEventDispatcher()->queueTouchCancelled(0, engine::Vec2(540, 700));
  frames(1);
  EXPECT_FALSE(layer->holding);
  const float velocity = layer->velocityY;
  frames(1);
  EXPECT_LT(layer->velocityY, velocity);  // falling again
}

TEST_F(GameLayerMotion, ASecondFingerShowsAnEffectAndEitherLiftEndsTheHold) {
  gameLayer* layer = addGameLayer();
  startRound();
  press(1);
  frames(1);
  EXPECT_TRUE(layer->holding);
  EXPECT_TRUE(layer->clickEffects[0].busy);
  release(1);
  frames(1);
  // Finger 0 is still down: the hold is one flag, not a count of fingers.
  EXPECT_FALSE(layer->holding);
}

TEST_F(GameLayerMotion, PassingTheNewestBatchsFirstPairLaysOutTheNextBatch) {
  gameLayer* layer = addGameLayer();
  startRound();
  release();
  // Keep the hero level and out of the way of the course.
  layer->gravity = 0;
  // The opening press has already given him speed, which zero gravity alone would leave in place.
  layer->velocityY = 0;
  for (gameLayer::Obstacle& obstacle : layer->obstacles) obstacle.rect = engine::Rect(0, -100, 1, 1);
  const float firstPair = layer->nextBatchX;
  const std::size_t gates = layer->gateXs.size();
  while (layer->hero->getPositionX() + 500.0f / 60 <= firstPair) frames(1);
  EXPECT_EQ(layer->gateXs.size(), gates);  // no new batch yet
  frames(1);                               // the hero is past the pair now
  EXPECT_GT(layer->hero->getPositionX(), firstPair);
  // A batch adds a gate for each pair and each piece, at least 3 + 4. The hero is less than 10
  // past the pair, so its own gate has not been scored and removed yet.
  EXPECT_GE(layer->gateXs.size(), gates + 3 + 4);
  EXPECT_GT(layer->nextBatchX, firstPair);
}

TEST_F(GameLayerMotion, TouchEffectsHalfAScreenBehindTheHeroGoBackToThePool) {
  gameLayer* layer = addGameLayer();
  startRound();
  clearCourse();
  flyStraight();
  press(1);
  frames(1);
  ASSERT_TRUE(layer->clickEffects[0].busy);
  const float shownAt = layer->clickEffects[0].node->getPositionX();
  // At 500 / 60 a frame, 540 takes about 65 frames; the cap turns an effect that never leaves into
  // a failure instead of an endless loop.
  int frame = 0;
  while (layer->clickEffects[0].busy && frame < 200) {
    frames(1);
    ++frame;
  }
  EXPECT_FALSE(layer->clickEffects[0].busy);
  EXPECT_EQ(layer->clickEffects[0].node->getParent(), nullptr);
  EXPECT_GT(layer->hero->getPositionX(), shownAt + 540);
  // One step earlier he was not yet 540 past it, so the entry is freed on the first frame that
  // allows it.
  EXPECT_LE(layer->hero->getPositionX() - 500.0f / 60, shownAt + 540);
}

}  // namespace
}  // namespace game::test
