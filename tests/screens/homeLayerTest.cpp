// The home screen: what it shows, its three buttons, and how it leaves when a round starts.
#include "screens/homeLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Text.hpp"
#include "game/fadeoutLayer.h"
#include "game/helpGameLayer.h"
#include "screens/settingLayer.h"
#include "screens/shopLayer.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "tests/support/GameFixture.hpp"

namespace {

// Holds the home screen tests. MSG_REMOVE_GAME is recorded in `messages`, which lets a test check
// both that it was posted and when.
class HomeLayerTest : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The lambda captures the fixture, so this registration must not outlive it; TearDown removes
    // it by the same `this` target.
    engine::NotificationCenter::getInstance()->addObserver(this, MSG_REMOVE_GAME,
                                                           [this] { messages.push_back(MSG_REMOVE_GAME); });
  }
  void TearDown() override {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GameFixture::TearDown();
  }

  // Adds the new screen to the scene and runs one frame, so a test starts from a screen that has
  // entered. A failed create is returned as null for the caller to assert on.
  homeLayer* open() {
    homeLayer* home = homeLayer::create();
    if (home != nullptr) scene->addChild(home);
    runFrames(1);
    return home;
  }
  template <class T>
  int countOnScene() const {
    int n = 0;
    // Looks at direct children of the scene, not at deeper descendants; a child whose cast gives
    // null adds 0.
    for (engine::Node* child : scene->getChildren()) n += dynamic_cast<T*>(child) != nullptr ? 1 : 0;
    return n;
  }
  static engine::Widget* widget(engine::Node* home, const char* name) {
    return engine::LayoutHelper::seekWidgetByName(home, name);
  }
  // A missing label comes back as a readable string, so the comparison fails with a clear message
  // instead of a null dereference.
  static std::string best(engine::Node* home) {
    auto* text = dynamic_cast<engine::Text*>(widget(home, "Text_1"));
    return text != nullptr ? text->getString() : "<no label>";
  }

  std::vector<std::string> messages;
};

TEST_F(HomeLayerTest, ShowsTheBestScoreAndTheNewHeadMarkerFollowsTheNewFlags) {
  // Starts from another state, so that finding Home afterwards proves that opening the screen set
  // it.
  RuntimeParam::getInstance()->gameState = GameState::GameOver;
  homeLayer* home = open();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(RuntimeParam::getInstance()->gameState, GameState::Home);
  EXPECT_EQ(best(home), "BEST 0");
  ASSERT_NE(home->newHeadMarker, nullptr);
  EXPECT_FALSE(home->newHeadMarker->isVisible());

  profile()->setBoolForKey(ProfileKeys::newheadKey(21).c_str(), true);
  auto* center = engine::NotificationCenter::getInstance();
  // Writing the flag is not what moves the marker here: the message makes the screen read the
  // flags again, so it is posted after each write.
  center->postNotification(MSG_HOME_CHECK_NEWHERO);
  EXPECT_TRUE(home->newHeadMarker->isVisible());
  profile()->setBoolForKey(ProfileKeys::newheadKey(21).c_str(), false);
  center->postNotification(MSG_HOME_CHECK_NEWHERO);
  EXPECT_FALSE(home->newHeadMarker->isVisible());

  profile()->setIntegerForKey(ProfileKeys::maxScore, 42);
  profile()->setBoolForKey(ProfileKeys::newheadKey(0).c_str(), true);
  // A second screen is opened with the profile already filled. It shows 42 and the marker without
  // any message, so both are also read while the screen is being set up. Head 0 counts as well as
  // head 21.
  homeLayer* next = open();
  EXPECT_EQ(best(next), "BEST 42");
  EXPECT_TRUE(next->newHeadMarker->isVisible());
}

TEST_F(HomeLayerTest, TheShopAndSettingsButtonsOpenTheirScreensAboveAndKeepWorking) {
  homeLayer* home = open();
  tapNode(widget(home, "Button_3"));
  EXPECT_EQ(countOnScene<shopLayer>(), 1);
  // Walks a copy of the child list, because removeFromParent changes the scene's own list during
  // the loop.
  for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren())) {
    if (dynamic_cast<shopLayer*>(child) != nullptr) child->removeFromParent();  // it covers the home screen
  }
  tapNode(widget(home, "btn_help"));
  EXPECT_EQ(countOnScene<settingLayer>(), 1);
  EXPECT_TRUE(home->buttonsEnabled);
  // One click sound for each of the two buttons.
  EXPECT_EQ(audio->countCalls("playEffect"), 2u);
  EXPECT_EQ(home->getParent(), scene);
}

TEST_F(HomeLayerTest, ATouchThatEndsOutsideTheButtonOrOnlyBeginsOnItDoesNothing) {
  homeLayer* home = open();
  engine::Widget* shop = widget(home, "Button_3");
  const engine::Vec2 on = shop->convertToWorldSpace(engine::Vec2(100, 100));
  dispatcher()->dispatchTouchBegan(0, on);
  // Touch 0 begins on the button but is released away from it, and touch 1 begins there and is not
  // released. Neither is a complete press, so no shop opens and no sound plays.
  dispatcher()->dispatchTouchEnded(0, engine::Vec2(540, 1800));
  dispatcher()->dispatchTouchBegan(1, on);
  EXPECT_EQ(countOnScene<shopLayer>(), 0);
  EXPECT_EQ(audio->countCalls("playEffect"), 0u);
}

TEST_F(HomeLayerTest, TheTutorialButtonActsOnceAndHandsOverToTheTutorialHalfASecondLater) {
  // The screen leaves the scene during the test and its parent is read afterwards, so a reference
  // is kept.
  homeLayer* home = keep(open());
  engine::Widget* help = widget(home, "Button_2");
  tapNode(help);
  tapNode(help);  // pressed twice quickly: acts once
  EXPECT_FALSE(home->buttonsEnabled);
  EXPECT_EQ(audio->countCalls("playEffect"), 1u);
  EXPECT_EQ(countOnScene<fadeoutLayer>(), 1);

  runSeconds(0.45f);
  EXPECT_EQ(home->getParent(), scene);
  EXPECT_TRUE(messages.empty());
  // 0.45 s have passed with nothing changed; this brings the total to 0.55 s, which puts the
  // handover between the two. By then the home screen is gone, the game has been told to go and
  // the tutorial is on the scene.
  runSeconds(0.1f);
  EXPECT_EQ(home->getParent(), nullptr);
  EXPECT_EQ(messages, std::vector<std::string>{MSG_REMOVE_GAME});
  EXPECT_EQ(countOnScene<helpGameLayer>(), 1);
}

TEST_F(HomeLayerTest, TheFirstTouchOfARoundSendsItAwayIn085SecondsWithDeadButtons) {
  homeLayer* home = keep(open());
  runSeconds(1.0f);
  engine::NotificationCenter::getInstance()->postNotification(MSG_REMOVE_HOME);
  // The buttons go dead at the message itself, before any frame runs, so a tap during the
  // departure cannot open another screen.
  EXPECT_FALSE(home->buttonsEnabled);
  runFrames(2);
  tapNode(widget(home, "Button_3"));
  tapNode(widget(home, "Button_2"));
  EXPECT_EQ(countOnScene<shopLayer>(), 0);
  EXPECT_EQ(countOnScene<fadeoutLayer>(), 0);

  // With the 2 frames before the taps this makes 51, and 51 / 60 = 0.85 s. The screen is still
  // there on that frame and gone on the next one.
  runFrames(49);  // 51 frames: 0.85 s
  EXPECT_EQ(home->getParent(), scene);
  runFrames(1);
  EXPECT_EQ(home->getParent(), nullptr);
}

}  // namespace
