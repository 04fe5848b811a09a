// Which screen follows which, with the game's screens installed as the shell installs them: the
// game-over screen after a round, a fresh game layer under the home screen after a replay and
// after the tutorial.
#include "shell/GameScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/NotificationCenter.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "game/MyParticleSystemQuad.h"
#include "game/fadeoutLayer.h"
#include "game/gameLayer.h"
#include "screens/homeLayer.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"
#include "state/ScreenFlow.h"
#include "tests/support/GameLayerRound.hpp"
#include "tests/support/HelpGameLayerFixture.hpp"

namespace game::test {
namespace {

// The shell's flow installed for the test, the steps before it put back after.
class ScreenFlowInstalled {
 public:
  ScreenFlowInstalled() : m_steps(ScreenFlow::install({})), m_pause(RuntimeParam::pauseLayerFactory) {
    installScreenFlow();
  }
  ~ScreenFlowInstalled() {
    ScreenFlow::install(m_steps);
    RuntimeParam::pauseLayerFactory = m_pause;
  }
  ScreenFlowInstalled(const ScreenFlowInstalled&) = delete;
  ScreenFlowInstalled& operator=(const ScreenFlowInstalled&) = delete;

 private:
  ScreenFlow::Steps m_steps;
  RuntimeParam::PauseLayerFactory m_pause;
};

class RoundFlow : public GameLayerRound {
 protected:
  ScreenFlowInstalled m_flow;
};

class TutorialFlow : public HelpGameLayerTest {
 protected:
  TutorialFlow() : HelpGameLayerTest(ZL_TEST_FIXTURES "/screens") {}
  ScreenFlowInstalled m_flow;
};

TEST_F(RoundFlow, TheEndOfTheRoundStopsScoresAndShowsTheGameOverScreenLater) {
  engine::Sprite* wall = place(gameLayer::FloorWall, 1005);
  m_layer->curScore = 7;
  // A gate and the next batch are passed in the very frame of the crash.
  m_layer->gateXs = {990};
  m_layer->nextBatchX = 995;
  m_layer->moveReady = true;
  m_layer->hero->setPositionY(450);
  m_layer->velocityY = 0;
  const engine::Vec2 rootAt = m_layer->root->getPosition();
  m_audio->clearCalls();
  frames(1);

  ASSERT_EQ(state(), GameState::GameOver);
  RuntimeParam* param = RuntimeParam::getInstance();
  EXPECT_EQ(param->score, 7);
  EXPECT_EQ(posts(MSG_BG_MOVE_FALSE), 1);
  // Nothing more of that frame: no point, no speed-up, no new batch.
  EXPECT_EQ(m_layer->curScore, 7);
  EXPECT_EQ(m_layer->gateXs.size(), 1u);
  EXPECT_EQ(m_layer->speedX, 600.0f);
  EXPECT_EQ(m_layer->obstacles.size(), 1u);
  EXPECT_EQ(m_layer->nextBatchX, 995.0f);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"OGG/audio_end_2.ogg"});
  EXPECT_FALSE(m_layer->hero->isVisible());
  EXPECT_FALSE(wall->isVisible());
  EXPECT_EQ(wall->getParent(), m_layer->world);

  // The burst at the hero, twice its size, leaving by itself.
  const auto bursts = childrenOf<MyParticleSystemQuad>(m_layer->world);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->getPosition(), m_layer->hero->getPosition());
  EXPECT_EQ(bursts[0]->getScale(), 2.0f);
  EXPECT_TRUE(bursts[0]->isAutoRemoveOnFinish());

  // The hero stays where he fell; the root shakes and comes back to its place.
  const engine::Vec2 heroAt = m_layer->hero->getPosition();
  frames(3);
  EXPECT_NE(m_layer->root->getPosition(), rootAt);
  frames(30);
  EXPECT_NEAR(m_layer->root->getPosition().x, rootAt.x, 1e-3);
  EXPECT_NEAR(m_layer->root->getPosition().y, rootAt.y, 1e-3);
  EXPECT_EQ(m_layer->hero->getPosition(), heroAt);

  // The layout's closing animation (frames 70 to 140) runs on the layer.
  frames(26);
  EXPECT_EQ(m_layer->root3->getOpacity(), 0);

  // The game-over screen comes 1.25 s (75 frames) after the crash: it adds the score to the
  // total, and, with no rewarded video on this machine, replays at once, which replaces the
  // layer with a fresh one.
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  engine::WeakRef<gameLayer> old(m_layer);
  m_layer = nullptr;
  int sinceCrash = 60;
  while (posts(MSG_REMOVE_GAME_AND_ADDGAME) == 0 && sinceCrash < 200) {
    EXPECT_EQ(profile->getIntegerForKey(ProfileKeys::allScore), 0);
    frames(1);
    ++sinceCrash;
  }
  EXPECT_GE(sinceCrash, 75);
  EXPECT_LE(sinceCrash, 77);
  EXPECT_EQ(profile->getIntegerForKey(ProfileKeys::allScore), 7);
  frames(1);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(childrenOf<gameLayer>(m_scene).size(), 1u);
}

TEST_F(RoundFlow, AReplayPutsAFreshLayerAndHomeScreenOnTheRunningScene) {
  m_layer->curScore = 9;
  crash();
  RuntimeParam::getInstance()->setIfCanFuhuo(false);
  engine::WeakRef<gameLayer> old(m_layer);
  post(MSG_REMOVE_GAME_AND_ADDGAME);
  frames(1);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_TRUE(RuntimeParam::getInstance()->getIfCanFuhuo());
  const auto games = childrenOf<gameLayer>(m_scene);
  const auto homes = childrenOf<homeLayer>(m_scene);
  ASSERT_EQ(games.size(), 1u);
  ASSERT_EQ(homes.size(), 1u);
  // The home screen above the game layer.
  const auto& children = m_scene->getChildren();
  EXPECT_LT(std::find(children.begin(), children.end(), games[0]),
            std::find(children.begin(), children.end(), homes[0]));
  gameLayer* fresh = games[0];
  EXPECT_EQ(fresh->curScore, 0);
  EXPECT_EQ(fresh->speedX, 500.0f);
  EXPECT_EQ(fresh->gravity, 1450.0f);
  EXPECT_TRUE(fresh->firstTouch);
  EXPECT_TRUE(fresh->obstacles.empty());
  // Only the new layer hears the messages, once each.
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  for (const char* name : {MSG_REMOVE_GAME, MSG_REMOVE_GAME_AND_ADDGAME, MSG_CONTINUE_GAME, MSG_SHOPTOGAME}) {
    EXPECT_EQ(center->getObserverCount(name), 2u) << name;  // the test's own and the new layer's
    EXPECT_TRUE(center->isObserving(fresh, name)) << name;
  }
  // The new layer's first touch starts a new round.
  press(3);
  frames(1);
  EXPECT_EQ(state(), GameState::Playing);
  EXPECT_FALSE(fresh->obstacles.empty());
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::playGameCount), 2);
}

TEST_F(TutorialFlow, OkMarksTheTutorialPassedAndHandsOverToAGameLayerWithTheHomeScreen) {
  helpGameLayer* tutorial = open();
  runFrames(60);
  messages.clear();
  tapNode(tutorial->okButton);
  tapNode(tutorial->okButton);  // touches are off after the first
  EXPECT_EQ(audio->countCalls("playEffect"), 1u);
  EXPECT_EQ(messages, std::vector<std::string>{MSG_BG_MOVE_FALSE});
  EXPECT_TRUE(profile()->getBoolForKey(ProfileKeys::xinshouguoguan));
  EXPECT_EQ(RuntimeParam::getInstance()->gameState, GameState::GameOver);
  EXPECT_EQ(prompt(tutorial), 0);
  EXPECT_EQ(onScene<fadeoutLayer>().size(), 1u);

  const engine::Vec2 stopped = tutorial->hero->getPosition();
  runSeconds(0.45f);
  EXPECT_EQ(tutorial->hero->getPosition(), stopped);
  EXPECT_EQ(tutorial->getParent(), scene);
  EXPECT_LT(tutorial->okButton->getOpacity(), 255);  // fading out
  runSeconds(0.1f);
  EXPECT_EQ(tutorial->getParent(), nullptr);
  ASSERT_EQ(onScene<gameLayer>().size(), 1u);
  ASSERT_EQ(onScene<homeLayer>().size(), 1u);
  const auto& children = scene->getChildren();
  const auto at = [&children](engine::Node* node) {
    return std::find(children.begin(), children.end(), node);
  };
  EXPECT_LT(at(onScene<gameLayer>().front()), at(onScene<homeLayer>().front()));  // home on top
}

}  // namespace
}  // namespace game::test
