// Collisions, points, the end of a round, the continue, the replay, the removal and the change
// of head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/label/Label.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/streak/MotionStreak.hpp"
#include "engine/ui/Text.hpp"
#include "game/MyParticleSystemQuad.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"
#include "tests/support/GameLayerRound.hpp"

namespace game::test {
namespace {

TEST_F(GameLayerRound, PassingAGateScoresAPointAndSpeedsTheRoundUp) {
  m_layer->gateXs = {1025};
  frames(3);  // the hero at 1030: not yet 10 past the gate
  EXPECT_EQ(m_layer->curScore, 0);
  m_audio->clearCalls();
  frames(1);
  EXPECT_EQ(m_layer->curScore, 1);
  EXPECT_EQ(RuntimeParam::getInstance()->score, 1);
  EXPECT_EQ(m_layer->speedX, 601.0f);
  EXPECT_EQ(m_layer->gravity, 1451.0f);
  EXPECT_TRUE(m_layer->gateXs.empty());
  EXPECT_EQ(m_layer->scoreText->getString(), "1");
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"OGG/audio_addscore.ogg"});
  frames(4);
  EXPECT_GT(m_layer->scoreText->getScale(), 1.1f);  // the pulse
  frames(20);
  EXPECT_FLOAT_EQ(m_layer->scoreText->getScale(), 1.0f);
}

TEST_F(GameLayerRound, EachOfTheFirstHundredPointsSpeedsUpAndNoLaterOne) {
  for (int before : {0, 50, 98, 99, 100, 101, 500}) {
    SCOPED_TRACE(before);
    m_layer->curScore = before;
    m_layer->speedX = 600;
    m_layer->gravity = 1450;
    m_layer->gateXs = {m_layer->hero->getPositionX() - 20};
    frames(1);
    const float up = before + 1 <= 100 ? 1.0f : 0.0f;
    EXPECT_EQ(m_layer->curScore, before + 1);
    EXPECT_EQ(m_layer->speedX, 600 + up);
    EXPECT_EQ(m_layer->gravity, 1450 + up);
    EXPECT_EQ(m_layer->scoreText->getString(), std::to_string(before + 1));
  }
}

TEST_F(GameLayerRound, TwoGatesPassedInOneFrameScoreInTwoFramesAndThePulseEndsAtScaleOne) {
  m_layer->gateXs = {990, 991};
  frames(1);
  EXPECT_EQ(m_layer->curScore, 1);
  frames(1);
  EXPECT_EQ(m_layer->curScore, 2);
  m_layer->gateXs = {m_layer->hero->getPositionX() + 15};
  frames(5);  // a third point well inside the second pulse
  EXPECT_EQ(m_layer->curScore, 3);
  frames(30);
  EXPECT_FLOAT_EQ(m_layer->scoreText->getScale(), 1.0f);
}

TEST_F(GameLayerRound, TheHeroOnAnObstaclesEdgeHitsIt) {
  struct Case {
    const char* what;
    int kind;
    float x, heroY;
    bool hit;
  };
  // The hero is at x 1010 when the pass looks.
  const Case cases[] = {
      {"left edge", gameLayer::FloorWall, 1010, 450, true},
      {"right edge", gameLayer::FloorWall, 980, 450, true},
      {"top edge", gameLayer::FloorWall, 1000, 900, true},
      {"top corner", gameLayer::FloorWall, 1010, 900, true},
      {"lower edge of a ceiling wall", gameLayer::CeilingWall, 1000, 1100, true},
      {"lower edge of a floor bar", gameLayer::FloorBar, 900, 900, true},
      {"just left", gameLayer::FloorWall, 1010.5f, 450, false},
      {"just right", gameLayer::FloorWall, 979.5f, 450, false},
      {"just above", gameLayer::FloorWall, 1000, 900.5f, false},
      {"in the gap", gameLayer::CeilingWall, 1000, 1099.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameLayerTest::TearDown();
    SetUp();
    place(c.kind, c.x);
    m_layer->hero->setPositionY(c.heroY);
    frames(1);
    EXPECT_EQ(state() == GameState::GameOver, c.hit);
  }
}

TEST_F(GameLayerRound, LeavingTheFieldAtEitherEdgeEndsTheRound) {
  struct Case {
    float y;
    bool over;
  };
  for (const Case& c : {Case{0, true}, Case{1920, true}, Case{-5, true}, Case{2000, true}, Case{0.01f, false},
                        Case{1919.99f, false}}) {
    SCOPED_TRACE(c.y);
    GameLayerTest::TearDown();
    SetUp();
    m_layer->hero->setPositionY(c.y);
    frames(1);
    EXPECT_EQ(state() == GameState::GameOver, c.over);
  }
}

TEST_F(GameLayerRound, ObstaclesHalfAScreenBehindLeaveOnePerFrame) {
  engine::WeakRef<engine::Sprite> first(place(gameLayer::FloorWall, 400));
  engine::WeakRef<engine::Sprite> second(place(gameLayer::FloorWall, 420));
  place(gameLayer::FloorWall, 1500);
  m_layer->hero->setPositionY(1500);  // above them all
  frames(1);                          // the hero at 1010: 400 + 540 is behind him, 420 + 540 too
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_NE(second.get(), nullptr);
  EXPECT_EQ(m_layer->obstacles.size(), 2u);
  frames(1);
  EXPECT_EQ(second.get(), nullptr);
  EXPECT_EQ(m_layer->obstacles.size(), 1u);
  frames(5);
  EXPECT_EQ(m_layer->obstacles.size(), 1u);
}

TEST_F(GameLayerRound, TheShakeEndsWhereItStartedEitherWay) {
  // The shake's direction is the next random draw; a few crashes see both.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    GameLayerTest::TearDown();
    SetUp();
    std::srand(static_cast<unsigned>(round));
    const engine::Vec2 rootAt = m_layer->root->getPosition();
    crash();
    frames(40);
    EXPECT_NEAR(m_layer->root->getPosition().x, rootAt.x, 1e-3);
    EXPECT_NEAR(m_layer->root->getPosition().y, rootAt.y, 1e-3);
  }
}

TEST_F(GameLayerRound, AContinueClearsTheWayAndCountsDownFromThree) {
  m_layer->curScore = 12;
  m_layer->speedX = 612;
  m_layer->gravity = 1462;
  crash();
  const float heroX = 2000;  // where the hero fell
  m_layer->hero->setPositionX(heroX);
  // The course around the place of the crash, hidden as the end of the round leaves it.
  engine::WeakRef<engine::Sprite> behind(place(gameLayer::FloorWall, heroX - 100));
  engine::WeakRef<engine::Sprite> near(place(gameLayer::FloorWall, heroX + 499));
  engine::WeakRef<engine::Sprite> atLimit(place(gameLayer::FloorWall, heroX + 500));
  engine::WeakRef<engine::Sprite> far(place(gameLayer::CeilingWall, heroX + 1000));
  for (gameLayer::Obstacle& obstacle : m_layer->obstacles) obstacle.sprite->setVisible(false);
  engine::WeakRef<engine::MotionStreak> oldTrail(m_layer->trail);
  // The burst, the shake and the closing animation are over when the game-over screen would
  // come; without a rewarded video on this machine that screen would replay at once, so the
  // layer is kept from opening it, as if it were showing its revive offer.
  frames(72);
  m_layer->stopAllActions();

  post(MSG_CONTINUE_GAME);
  EXPECT_FALSE(RuntimeParam::getInstance()->getIfCanFuhuo());
  EXPECT_TRUE(m_layer->hero->isVisible());
  EXPECT_EQ(m_layer->hero->getPosition(), engine::Vec2(heroX, 960));
  EXPECT_EQ(m_layer->velocityY, 0.0f);
  frames(1);
  // Everything behind the hero and less than 500 ahead is gone, from the world and the list.
  EXPECT_EQ(behind.get(), nullptr);
  EXPECT_EQ(near.get(), nullptr);
  ASSERT_NE(atLimit.get(), nullptr);
  ASSERT_NE(far.get(), nullptr);
  EXPECT_TRUE(atLimit.get()->isVisible());
  EXPECT_TRUE(far.get()->isVisible());
  ASSERT_EQ(m_layer->obstacles.size(), 2u);
  EXPECT_EQ(m_layer->obstacles[0].sprite, atLimit.get());
  EXPECT_EQ(m_layer->obstacles[1].sprite, far.get());
  // A new string, hidden until the round goes on.
  ASSERT_NE(m_layer->trail, nullptr);
  EXPECT_EQ(oldTrail.get(), nullptr);
  EXPECT_EQ(m_layer->trail->getParent(), m_layer->world);
  EXPECT_FALSE(m_layer->trail->isVisible());

  const auto labels = childrenOf<engine::Label>(m_layer);
  ASSERT_EQ(labels.size(), 1u);
  engine::Label* countdown = labels[0];
  EXPECT_EQ(countdown->getLocalZOrder(), 999);
  EXPECT_EQ(countdown->getScale(), 2.5f);
  EXPECT_EQ(countdown->getPosition(), engine::Vec2(540, 960));
  EXPECT_EQ(countdown->getString(), "3");
  frames(30);
  EXPECT_EQ(countdown->getString(), "3");
  EXPECT_EQ(m_layer->hero->getPositionX(), heroX);  // still waiting
  frames(60);
  EXPECT_EQ(countdown->getString(), "2");
  frames(60);
  EXPECT_EQ(countdown->getString(), "1");
  EXPECT_EQ(state(), GameState::GameOver);
  const int bgMoves = posts(MSG_BG_MOVE_TRUE);
  frames(60);
  EXPECT_FALSE(countdown->isVisible());
  EXPECT_TRUE(m_layer->trail->isVisible());
  EXPECT_EQ(state(), GameState::Playing);
  EXPECT_EQ(posts(MSG_BG_MOVE_TRUE), bgMoves + 1);
  EXPECT_GT(m_layer->hero->getPositionX(), heroX);  // moving again
  EXPECT_EQ(m_layer->curScore, 12);
  EXPECT_EQ(m_layer->speedX, 612.0f);
  EXPECT_EQ(m_layer->gravity, 1462.0f);

  // The round runs on over the cleared course, and ends again as ever.
  m_layer->moveReady = true;
  for (int i = 0; i < 300 && state() == GameState::Playing; ++i) frames(1);
  EXPECT_EQ(state(), GameState::GameOver);
}

// A touch while the round stands (the 1.25 s before the game-over screen, the 3-2-1 countdown)
// leaves nothing behind once play resumes: the hero then falls unless a finger is still down.
TEST_F(GameLayerRound, ATouchWhileTheRoundStandsDoesNotPushAfterTheContinue) {
  enum class When { BeforeTheScreen, InTheCountdown };
  const struct {
    const char* what;
    When when;
    bool keepHolding;
    bool pushes;
  } cases[] = {
      {"a tap before the game-over screen", When::BeforeTheScreen, false, false},
      {"a tap in the countdown", When::InTheCountdown, false, false},
      {"a finger held from the countdown on", When::InTheCountdown, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameLayerTest::TearDown();
    SetUp();
    crash();
    m_layer->moveReady = true;  // the vertical step runs again once play resumes
    auto touch = [&] {
      press();
      frames(1);
      if (!c.keepHolding) release();
      frames(1);
    };
    frames(10);
    if (c.when == When::BeforeTheScreen) touch();
    frames(60);
    m_layer->stopAllActions();  // the game-over screen would be showing its revive offer
    post(MSG_CONTINUE_GAME);
    frames(60);
    if (c.when == When::InTheCountdown) touch();
    for (int i = 0; i < 200 && state() != GameState::Playing; ++i) frames(1);
    ASSERT_EQ(state(), GameState::Playing);
    ASSERT_EQ(m_layer->velocityY, 0.0f);
    frames(1);  // the first step of the resumed round
    EXPECT_EQ(m_layer->velocityY > 0, c.pushes) << m_layer->velocityY;
  }
}

TEST_F(GameLayerRound, TheTutorialRemovesTheLayerForGood) {
  engine::WeakRef<gameLayer> layer(m_layer);
  post(MSG_REMOVE_GAME);
  frames(1);
  EXPECT_EQ(layer.get(), nullptr);
  EXPECT_TRUE(childrenOf<gameLayer>(m_scene).empty());
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  for (const char* name : {MSG_REMOVE_GAME, MSG_REMOVE_GAME_AND_ADDGAME, MSG_CONTINUE_GAME, MSG_SHOPTOGAME}) {
    EXPECT_EQ(center->getObserverCount(name), 1u) << name;
  }
  // With no game layer left the messages do nothing.
  post(MSG_REMOVE_GAME);
  post(MSG_SHOPTOGAME);
  post(MSG_CONTINUE_GAME);
  frames(5);
  EXPECT_TRUE(childrenOf<gameLayer>(m_scene).empty());
}

TEST_F(GameLayerRound, TheHeroTakesTheHeadChosenInTheShop) {
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  engine::TextureCache* textures = engine::TextureCache::getInstance();
  ASSERT_NE(m_layer->headSprite, nullptr);

  // Head 20, unlocked after the layer was set up: its skeleton is made now.
  profile->setIntegerForKey(ProfileKeys::headId, 20);
  profile->setBoolForKey(ProfileKeys::headKey(20).c_str(), true);
  post(MSG_SHOPTOGAME);
  engine::SkeletonAnimation* skeleton = m_layer->skeletonHead20;
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->getParent(), m_layer->hero);
  EXPECT_EQ(m_layer->hero->getChildrenCount(), 1u);
  EXPECT_EQ(m_layer->headSprite, nullptr);
  EXPECT_EQ(m_layer->trail->getTexture(), textures->getTextureForKey("ROLE/w20.png"));
  frames(30);

  // An ordinary head: the skeleton leaves the hero but the layer keeps it.
  profile->setIntegerForKey(ProfileKeys::headId, 5);
  post(MSG_SHOPTOGAME);
  frames(1);
  EXPECT_EQ(skeleton->getParent(), nullptr);
  ASSERT_NE(m_layer->headSprite, nullptr);
  EXPECT_TRUE(m_layer->headSprite->isFrameDisplayed(
      engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ROLE/ROLE5.png")));
  EXPECT_EQ(m_layer->headSprite->getScale(), 0.7f);
  EXPECT_EQ(m_layer->headSprite->getLocalZOrder(), 999);
  EXPECT_EQ(m_layer->hero->getChildrenCount(), 1u);
  EXPECT_EQ(m_layer->trail->getTexture(), textures->getTextureForKey("ROLE/w5.png"));

  // Back to head 20: the same skeleton, its animation from the start.
  profile->setIntegerForKey(ProfileKeys::headId, 20);
  post(MSG_SHOPTOGAME);
  EXPECT_EQ(m_layer->skeletonHead20, skeleton);
  EXPECT_EQ(skeleton->getParent(), m_layer->hero);
  EXPECT_EQ(skeleton->getTrackTime(), 0.0f);
  EXPECT_EQ(skeleton->getCurrentAnimationName(), "animation");
  frames(10);
  EXPECT_GT(skeleton->getTrackTime(), 0.0f);
}

}  // namespace
}  // namespace game::test
