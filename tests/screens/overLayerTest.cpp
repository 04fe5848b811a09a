/*
 * Checks the screen at the end of a round: it records the score, may offer a revive for a rewarded
 * video, and then asks for a new round or for the old one to go on. The score travels through
 * RuntimeParam, the best and total scores through the profile, and the decision leaves as
 * notifications, which the fixture collects in `posts`. A round ends in exactly one decision,
 * whether the countdown, a background tap or the video's outcome makes it. MSG_REMOVE_WAITAD comes
 * first in each of these sequences.
 */
#include "screens/overLayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/progress/ProgressTimer.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widget.hpp"
#include "screens/waitAdLayer.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "tests/support/GameFixture.hpp"

namespace {

// The screen as it is when a rewarded video is ready and the round may revive: the countdown
// starts on entering the stage (the platform's readiness is not asked).
class ReviveOffered : public overLayer {
 public:
  static ReviveOffered* create() { return engine::createObject<ReviveOffered>(); }
  void onEnter() override {
    // Calls the engine's layer directly and so skips overLayer::onEnter, which would otherwise
    // decide by itself whether there is an offer. The record check is repeated here because it is
    // skipped along with it.
    engine::Layer::onEnter();
    checkNewRecord();
    // The ring runs from 100 percent to 0 in 5 seconds; the times in the tests below are built on
    // this.
    barStartToEnd(100, 0, 5.0f);
  }
};

// Holds the tests of the end screen. The messages by which it hands over are recorded in `posts`,
// in the order they arrive.
class OverLayerTest : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A 64 x 64 picture with 4 bytes a pixel, 16384 bytes all 255, which is opaque white. It lets
    // the frame name below be found without loading an atlas.
    std::vector<unsigned char> pixels(64 * 64 * 4, 255);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(engine::Texture2D::createWithData(pixels.data(), 64, 64),
                                               engine::Rect(0, 0, 64, 64)),
        "UI/onclick.png");
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : {MSG_REMOVE_WAITAD, MSG_REMOVE_GAME_AND_ADDGAME, MSG_CONTINUE_GAME}) {
      center->addObserver(this, name, [this, name] { posts.push_back(name); });
    }
  }
  void TearDown() override {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The frame cache is a singleton, so frames left in it would be visible to later tests.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    GameFixture::TearDown();
  }

  template <class Screen>
  Screen* show(int score) {
    // The score has to be in place before the screen is made and enters the scene, since the
    // record check runs on entering.
    RuntimeParam::getInstance()->score = score;
    // Without an offer the screen has already left the scene when addChild returns, so a kept
    // reference is needed for the pointer handed back to stay usable.
    Screen* screen = keep(Screen::create());
    scene->addChild(screen);
    return screen;
  }
  static engine::Widget* widget(engine::Node* screen, const char* name) {
    return engine::LayoutHelper::seekWidgetByName(screen, name);
  }
  // Gives the waiting layer if it is a direct child of the scene, or null, which the tests use to
  // see that it has gone.
  engine::Node* waitLayerOnScreen() {
    for (engine::Node* child : scene->getChildren()) {
      if (dynamic_cast<waitAdLayer*>(child) != nullptr) return child;
    }
    return nullptr;
  }

  std::vector<std::string> posts;
};

TEST_F(OverLayerTest, WithoutAVideoItRecordsTheRoundAndReplaysAtOnce) {
  profile()->setIntegerForKey(ProfileKeys::allScore, 10);
  profile()->setIntegerForKey(ProfileKeys::maxScore, 6);
  overLayer* screen = show<overLayer>(7);

  // The total grows by the round, 10 + 7 = 17, and the best goes from 6 to 7. No frame has been
  // run: recording and replaying both happen before show returns.
  EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::allScore), 17);
  EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::maxScore), 7);
  EXPECT_EQ(screen->getParent(), nullptr);
  EXPECT_TRUE(RuntimeParam::getInstance()->bgColorStep);
  EXPECT_EQ(posts, (std::vector<std::string>{MSG_REMOVE_WAITAD, MSG_REMOVE_GAME_AND_ADDGAME}));
}

TEST_F(OverLayerTest, TheBestScoreChangesOnlyWhenBeatenAndTheTotalSaturates) {
  struct Case {
    int best, score, total;
    int bestAfter, totalAfter;
  };
  // Equalling the best (9 and 9) leaves it at 9. A score of 3 leaves the best alone, but the total
  // still grows, 5 + 3 = 8. In the last case INT_MAX - 2 + 4 would overflow, so the total stops at
  // INT_MAX.
  for (const Case& c : {Case{9, 9, 0, 9, 9}, Case{9, 3, 5, 9, 8}, Case{0, 4, INT_MAX - 2, 4, INT_MAX}}) {
    profile()->setIntegerForKey(ProfileKeys::maxScore, c.best);
    profile()->setIntegerForKey(ProfileKeys::allScore, c.total);
    show<overLayer>(c.score);
    EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::maxScore), c.bestAfter) << c.score;
    EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::allScore), c.totalAfter) << c.score;
  }
}

TEST_F(OverLayerTest, TheScreenShowsTheScoreAndTheRingEmptiesOverFiveSecondsThenReplays) {
  ReviveOffered* screen = show<ReviveOffered>(12);
  auto* score = dynamic_cast<engine::Text*>(widget(screen, "Text_1"));
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->getString(), "12");
  ASSERT_NE(screen->reviveTimer, nullptr);
  EXPECT_TRUE(screen->barRunning);

  runSeconds(2.5f);
  // Half of the 5 seconds gives 50 percent; the tolerance of 2 allows for frame steps.
  EXPECT_NEAR(screen->reviveTimer->getPercentage(), 50.0f, 2.0f);
  EXPECT_TRUE(posts.empty());
  // 2.5 + 2.7 = 5.2 s, just past the end of the countdown, which replays on its own.
  runSeconds(2.7f);
  EXPECT_EQ(screen->getParent(), nullptr);
  EXPECT_EQ(posts, (std::vector<std::string>{MSG_REMOVE_WAITAD, MSG_REMOVE_GAME_AND_ADDGAME}));
}

TEST_F(OverLayerTest, ATapOnTheBackgroundSkipsTheOfferAndNoSecondReplayFollows) {
  ReviveOffered* screen = show<ReviveOffered>(3);
  runFrames(1);
  tapNode(widget(screen, "Panel_6"));  // the background lies under the score panel
  EXPECT_EQ(screen->getParent(), nullptr);
  // Longer than the whole countdown, so a replay still pending from it would show up as a second
  // pair of messages.
  runSeconds(6.0f);
  EXPECT_EQ(posts, (std::vector<std::string>{MSG_REMOVE_WAITAD, MSG_REMOVE_GAME_AND_ADDGAME}));
}

TEST_F(OverLayerTest, ATapWhereTheReviveButtonPopsInDuringTheEntranceKeepsTheOffer) {
  // The entrance pops the offer's panel in from nothing (the game's layout scales it from 0 over
  // its first frames); a tap where the revive button is about to be lands on the background.
  struct Case {
    const char* what;
    float after;      // seconds after the screen came
    bool onTheOffer;  // the tap lands where the revive button will be, or beside the offer
    bool replays;
  };
  // A tap on the offer's place is ignored at 0.1 s and 1.4 s but replays at 1.6 s, so the
  // protection ends between the last two. Beside the offer there is none, even at 0.1 s.
  for (const Case& c : {Case{"on the offer as it pops in", 0.1f, true, false},
                        Case{"on the offer near the end of the entrance", 1.4f, true, false},
                        Case{"beside the offer as it pops in", 0.1f, false, true},
                        Case{"where the offer was hidden after the entrance", 1.6f, true, true}}) {
    posts.clear();
    ReviveOffered* screen = show<ReviveOffered>(3);
    engine::Node* button = widget(screen, "Panel_2");
    const engine::Size size = button->getContentSize();
    // The point is worked out before Panel_1 is scaled to 0, because at that scale the button's
    // own area shrinks to nothing.
    const engine::Vec2 offer = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    const engine::Vec2 beside = offer + engine::Vec2(0, 500);
    widget(screen, "Panel_1")->setScale(0);  // held at the pop-in's first frame
    runSeconds(c.after);
    tap(c.onTheOffer ? offer : beside);
    EXPECT_EQ(screen->getParent() == nullptr, c.replays) << c.what;
    EXPECT_EQ(screen->barRunning, !c.replays) << c.what;
    if (c.replays) {
      EXPECT_EQ(posts, (std::vector<std::string>{MSG_REMOVE_WAITAD, MSG_REMOVE_GAME_AND_ADDGAME})) << c.what;
      continue;
    }
    // The offer stands: the button, once in, takes the next tap.
    EXPECT_TRUE(posts.empty()) << c.what;
    widget(screen, "Panel_1")->setScale(1);
    tap(offer);
    EXPECT_FALSE(screen->barRunning) << c.what;
    EXPECT_NE(waitLayerOnScreen(), nullptr) << c.what;
    // The outcome closes the screen and the waiting layer, which leaves the scene clear for the
    // next case.
    engine::NotificationCenter::getInstance()->postNotification(MSG_FUHUO);
    // The kept screen is still alive and would otherwise react to messages posted in a later case.
    engine::NotificationCenter::getInstance()->removeAllObservers(screen);
  }
}

TEST_F(OverLayerTest, TheReviveButtonWaitsForTheVideoThenTheOutcomeDecides) {
  struct Case {
    const char* outcome;
    std::vector<std::string> then;
  };
  // Both outcomes take down the waiting layer; they differ in the second message, which continues
  // the old round or replaces it with a new one.
  const std::vector<Case> cases = {
      {MSG_FUHUO, {MSG_REMOVE_WAITAD, MSG_CONTINUE_GAME}},
      {MSG_NOFUHUO, {MSG_REMOVE_WAITAD, MSG_REMOVE_GAME_AND_ADDGAME}},
  };
  for (const Case& c : cases) {
    posts.clear();
    ReviveOffered* screen = show<ReviveOffered>(3);
    runFrames(1);
    tapNode(widget(screen, "Panel_2"));
    // The press stops the countdown from deciding; from here on the outcome message does.
    EXPECT_FALSE(screen->barRunning);
    EXPECT_FALSE(screen->reviveBar->isVisible());
    ASSERT_NE(waitLayerOnScreen(), nullptr);
    EXPECT_EQ(waitLayerOnScreen()->getLocalZOrder(), 999);

    runSeconds(2.0f);  // the countdown runs on but moves nothing
    // Two readings one second apart must be exactly equal, which shows that the ring stands still
    // and is not merely slow.
    const float ring = screen->reviveTimer->getPercentage();
    runSeconds(1.0f);
    EXPECT_EQ(screen->reviveTimer->getPercentage(), ring);
    EXPECT_EQ(screen->getParent(), scene);

    engine::NotificationCenter::getInstance()->postNotification(c.outcome);
    EXPECT_EQ(screen->getParent(), nullptr) << c.outcome;
    EXPECT_EQ(waitLayerOnScreen(), nullptr) << c.outcome;
    EXPECT_EQ(posts, c.then) << c.outcome;
    // With the 3 seconds above this passes the 5 second mark of the original countdown, whose end
    // must not add a replay to the decision already made.
    runSeconds(4.0f);
    EXPECT_EQ(posts, c.then) << c.outcome;
    // The test keeps the removed screen alive; a screen that is gone hears no more outcomes.
    engine::NotificationCenter::getInstance()->removeAllObservers(screen);
  }
}

TEST_F(OverLayerTest, WhenThePlatformNeverReportsTheVideoTheBackgroundLeavesOnceTheWaitIsOver) {
  ReviveOffered* screen = show<ReviveOffered>(3);
  runFrames(1);
  tapNode(widget(screen, "Panel_2"));
  runFrames(1);
  tapNode(widget(screen, "Panel_6"));  // the waiting layer covers the screen: nothing happens
  EXPECT_EQ(screen->getParent(), scene);

  // The original 5 second countdown has run out by now as well, yet the screen stays: after the
  // button was pressed, its end no longer replays.
  runSeconds(5.5f);  // the waiting layer removes itself after its count
  ASSERT_EQ(waitLayerOnScreen(), nullptr);
  EXPECT_EQ(screen->getParent(), scene);
  // The same tap that did nothing under the waiting layer now replays, so the player is not stuck
  // when no outcome arrives.
  tapNode(widget(screen, "Panel_6"));
  EXPECT_EQ(screen->getParent(), nullptr);
  EXPECT_EQ(posts, (std::vector<std::string>{MSG_REMOVE_WAITAD, MSG_REMOVE_GAME_AND_ADDGAME}));
}

TEST_F(OverLayerTest, ALateOutcomeAfterTheWaitStillDecides) {
  ReviveOffered* screen = show<ReviveOffered>(3);
  runFrames(1);
  tapNode(widget(screen, "Panel_2"));
  runSeconds(5.5f);
  ASSERT_EQ(waitLayerOnScreen(), nullptr);
  // The screen goes on listening after the waiting layer has gone, and a success still continues
  // the round.
  engine::NotificationCenter::getInstance()->postNotification(MSG_FUHUO);
  EXPECT_EQ(screen->getParent(), nullptr);
  EXPECT_EQ(posts, (std::vector<std::string>{MSG_REMOVE_WAITAD, MSG_CONTINUE_GAME}));
}

TEST_F(OverLayerTest, AfterTheCountdownTheReviveButtonDoesNothing) {
  ReviveOffered* screen = show<ReviveOffered>(3);
  screen->retain();
  runSeconds(5.2f);
  ASSERT_EQ(screen->getParent(), nullptr);
  // The handler is called directly, because a screen that is off the scene can no longer be
  // reached by a tap. It must ignore the press, or a waiting layer would open over the next round.
  screen->btnBarTouch(screen, static_cast<int>(engine::Widget::TouchEventType::ENDED));
  EXPECT_EQ(waitLayerOnScreen(), nullptr);
  screen->release();
}

}  // namespace
