// The mission dialog of a locked head: what it shows for each kind of mission and what its
// three buttons do.
#include "screens/missionLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Text.hpp"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "tests/support/GameFixture.hpp"
#include "tests/support/HeadFrames.hpp"

namespace {

// Holds the mission dialog tests. The two messages that concern the shop are recorded in order, so
// a test can tell a refresh (NSG_SHOP_MISSION) from a request to close the shop (MSG_REMOVE_SHOP).
class MissionLayerTest : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : {NSG_SHOP_MISSION, MSG_REMOVE_SHOP}) {
      // `name` is captured by value: the loop variable changes with each turn, and the lambda runs
      // long after the loop has ended.
      center->addObserver(this, name, [this, name] { messages.push_back(name); });
    }
  }
  void TearDown() override {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GameFixture::TearDown();
  }

  /// Opens the dialog of head `id` on the running scene and lets its first frame run.
  missionLayer* open(int id) {
    missionLayer* dialog = missionLayer::create(id);
    if (dialog != nullptr) scene->addChild(dialog);
    runFrames(1);
    return dialog;
  }
  // Searches by type instead of using the dialog pointer, which may no longer be valid once the
  // dialog has been removed.
  bool onScreen() const {
    for (engine::Node* child : scene->getChildren()) {
      if (dynamic_cast<missionLayer*>(child) != nullptr) return true;
    }
    return false;
  }
  static engine::Widget* widget(engine::Node* dialog, const char* name) {
    return engine::LayoutHelper::seekWidgetByName(dialog, name);
  }

  // As a member it is constructed before SetUp runs and destroyed after TearDown, so it spans the
  // whole life of each dialog.
  game::test::ScopedFrames frames{game::test::headFrameNames()};
  std::vector<std::string> messages;
};

TEST_F(MissionLayerTest, ShowsTheHeadAndItsMissionText) {
  // The id picks both the text and the picture: 13 gives the 25 point mission and ROLE13.png.
  missionLayer* dialog = open(13);
  ASSERT_NE(dialog, nullptr);
  auto* text = dynamic_cast<engine::Text*>(widget(dialog, "Text_4_0_0"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Get more than 25 points in a game");
  auto* image = dynamic_cast<engine::ImageView*>(widget(dialog, "Image_2"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getImageName(), "ROLE/ROLE13.png");
  EXPECT_EQ(dialog->missionTexts.size(), 22u);
}

TEST_F(MissionLayerTest, CloseAndOkBothRemoveTheDialogAndRefreshTheShopOnlyCloseClicks) {
  struct Case {
    const char* button;
    std::size_t clicks;
  };
  // Button_3 is the close button, with one click sound; Button_1_0_0 is OK, which stays silent.
  // Both end in exactly one refresh message.
  for (const Case& c : {Case{"Button_3", 1}, Case{"Button_1_0_0", 0}}) {
    messages.clear();
    missionLayer* dialog = open(8);
    ASSERT_NE(dialog, nullptr);
    // The audio call count runs on across both cases, so each case compares against the count just
    // before its own tap.
    const std::size_t clicksBefore = audio->countCalls("playEffect");
    tapNode(widget(dialog, c.button));
    EXPECT_FALSE(onScreen()) << c.button;
    EXPECT_EQ(messages, std::vector<std::string>{NSG_SHOP_MISSION}) << c.button;
    EXPECT_EQ(audio->countCalls("playEffect") - clicksBefore, c.clicks) << c.button;
  }
}

TEST_F(MissionLayerTest, ADayMissionHasNoActionButton) {
  missionLayer* dialog = open(3);
  engine::Widget* action = widget(dialog, "Button_1_0");
  ASSERT_NE(action, nullptr);
  // The button still exists in the layout and is merely hidden, so the lookup succeeds and
  // visibility is what has to be checked.
  EXPECT_FALSE(action->isVisible());
  tapNode(action);  // where it would be
  EXPECT_TRUE(onScreen());
  EXPECT_TRUE(messages.empty());
}

TEST_F(MissionLayerTest, APlayMissionsActionClosesTheDialogAndTheShop) {
  missionLayer* dialog = open(9);
  auto* action = dynamic_cast<engine::Button*>(widget(dialog, "Button_1_0"));
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->isVisible());
  EXPECT_EQ(action->getTitleText(), "PLAY NOW");  // as the layout has it
  tapNode(action);
  EXPECT_FALSE(onScreen());
  // The shop is told to close and not to refresh: the list must equal this single message, so a
  // stray NSG_SHOP_MISSION would fail the test too.
  EXPECT_EQ(messages, std::vector<std::string>{MSG_REMOVE_SHOP});
  EXPECT_EQ(audio->countCalls("playEffect"), 0u);
  // Pressing the action unlocks nothing by itself; head 9 stays locked in the profile.
  EXPECT_FALSE(profile()->getBoolForKey(ProfileKeys::headKey(9).c_str()));
}

TEST_F(MissionLayerTest, TheFollowActionsUnlockTheirHeadAtTheTap) {
  struct Case {
    int head;
    const char* title;
  };
  // The button's title depends on the head: 5 and 6 each bring their own in place of the layout's
  // text.
  for (const Case& c : {Case{5, "Facebook fans"}, Case{6, "Like us"}}) {
    messages.clear();
    missionLayer* dialog = open(c.head);
    auto* action = dynamic_cast<engine::Button*>(widget(dialog, "Button_1_0"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getTitleText(), c.title);
    tapNode(action);
    EXPECT_FALSE(onScreen());
    // No frames are run after the tap, so the unlock happens inside the touch handling. Both flags
    // are set: the head as owned and the head as new, the latter being the kind of flag the home
    // screen's marker follows.
    EXPECT_TRUE(profile()->getBoolForKey(ProfileKeys::headKey(c.head).c_str()));
    EXPECT_TRUE(profile()->getBoolForKey(ProfileKeys::newheadKey(c.head).c_str()));
    // The profile is written and the shop told to refresh, so that it can show the head as
    // unlocked.
    EXPECT_EQ(messages, std::vector<std::string>{NSG_SHOP_MISSION});
  }
  EXPECT_EQ(audio->countCalls("playEffect"), 0u);
}

TEST_F(MissionLayerTest, WithoutItsLayoutNoDialogIsMade) {
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_SCREEN_FIXTURES "/broken");
  // Without the purge a layout loaded earlier could be served from the cache, and the changed root
  // path would go unnoticed.
  engine::LayoutLoader::purgeCache();
  // Unlike the home screen, the shop and the tutorial, which are made without their layouts, this
  // dialog gives null, so callers must check the result.
  EXPECT_EQ(missionLayer::create(8), nullptr);
  EXPECT_TRUE(logged("missionLayer.csb"));
}

}  // namespace
