#include "screens/settingLayer.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Widget.hpp"
#include "platform/PrivacyWebBridge.h"
#include "platform/SdkConfig.h"
#include "state/ProfileKeys.h"
#include "tests/support/GameFixture.hpp"

namespace {

// Holds the settings tests; each one opens the screen through `open` after preparing the profile
// it needs.
class SettingLayerTest : public game::test::GameFixture {
 protected:
  settingLayer* open() {
    // Kept because the close button removes the screen while the test still reads its parent.
    settingLayer* screen = keep(settingLayer::create());
    EXPECT_NE(screen, nullptr);
    scene->addChild(screen);
    runFrames(1);
    return screen;
  }
  // Looks up the panel first and then the button inside it, because a name such as Button_5 is
  // used in several panels and a search from the screen could find the wrong one.
  static engine::Widget* button(engine::Node* screen, const char* panel, const char* name) {
    return engine::LayoutHelper::seekWidgetByName(engine::LayoutHelper::seekWidgetByName(screen, panel),
                                                  name);
  }
};

TEST_F(SettingLayerTest, TheSoundSwitchFlipsAndStoresItsStateAndTwoPressesComeBack) {
  settingLayer* screen = open();
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
  engine::Widget* sound = button(screen, "Panel_5", "Button_5");

  tapNode(sound);
  // The flag means that sound is off: true goes with volume 0, and false, which is also the value
  // of an unset key, with volume 1.
  EXPECT_TRUE(profile()->getBoolForKey(ProfileKeys::shengyin));
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
  EXPECT_EQ(audio->getEffectsVolume(), 0.0f);

  const std::size_t resumesBefore = audio->countCalls("resumeBackgroundMusic");
  tapNode(sound);
  EXPECT_FALSE(profile()->getBoolForKey(ProfileKeys::shengyin));
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
  EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
  // Switching sound on resumes music that a trip to the background left paused.
  EXPECT_EQ(audio->countCalls("resumeBackgroundMusic"), resumesBefore + 1);
  EXPECT_EQ(audio->countCalls("playEffect"), 2u);
}

TEST_F(SettingLayerTest, SoundOffInTheProfileMutesAtSetUp) {
  // The flag is set before the screen is opened, so the volumes must follow the stored state
  // without a press.
  profile()->setBoolForKey(ProfileKeys::shengyin, true);
  open();
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
  EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
}

TEST_F(SettingLayerTest, TheBackdropTakesTheBackgroundsColourAndCloseRemovesTheScreen) {
  profile()->setIntegerForKey(ProfileKeys::colorId, 2);
  settingLayer* screen = open();
  auto* backdrop = dynamic_cast<engine::Panel*>(engine::LayoutHelper::seekWidgetByName(screen, "Panel_7"));
  ASSERT_NE(backdrop, nullptr);
  // Colour id 2 stands for this colour; the id has to be stored before opening.
  EXPECT_EQ(backdrop->getBackgroundColor(), (engine::Color3B{132, 0, 184}));
  EXPECT_FALSE(engine::LayoutHelper::seekWidgetByName(screen, "Panel_1")->isVisible());

  tapNode(button(screen, "Panel_4", "Button_4"));  // Facebook
  // The link also unlocks a head, number 2, at the tap.
  EXPECT_TRUE(profile()->getBoolForKey("head_2"));
  tapNode(button(screen, "Panel_5_0", "Button_5"));
  tapNode(button(screen, "Panel_5_0_0", "Button_5"));
  // Panel_5_0 opens the terms and Panel_5_0_0 the privacy policy, in the order they were tapped.
  EXPECT_EQ(openedUrls, (std::vector<std::string>{ZL_SDK_TERMS_URL, ZL_SDK_PRIVACY_POLICY_URL}));
  tapNode(button(screen, "Panel_6", "Button_6"));
  EXPECT_EQ(screen->getParent(), nullptr);
}

TEST_F(SettingLayerTest, DeletionFromThePrivacyCentresThreadErasesTheProfileOnTheFrameThreadThenEnds) {
  open();
  profile()->setBoolForKey(ProfileKeys::xinshouguoguan, true);
  profile()->setIntegerForKey(ProfileKeys::maxScore, 40);
  profile()->setBoolForKey("head_21", true);
  profile()->setBoolForKey("newhead7", true);
  profile()->setIntegerForKey(ProfileKeys::guanggaoCount, 3);
  // A key outside the player's data, there to show that deletion works by key and does not clear
  // the whole store.
  profile()->setIntegerForKey("unrelated", 5);
  ASSERT_NE(deletePlayerDataCallBack, nullptr);

  std::thread web([] { deletePlayerDataCallBack("delete"); });
  // Joining first means that the callback has returned before the profile is read, so an unchanged
  // value shows that the work was put off, not that the thread was slow.
  web.join();
  EXPECT_TRUE(profile()->getBoolForKey(ProfileKeys::xinshouguoguan));  // not yet: the frame does it

  runFrames(1);
  EXPECT_FALSE(profile()->getBoolForKey(ProfileKeys::xinshouguoguan));
  EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::maxScore), 0);
  EXPECT_FALSE(profile()->getBoolForKey("head_21"));
  EXPECT_FALSE(profile()->getBoolForKey("newhead7"));
  EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::guanggaoCount), 0);
  EXPECT_EQ(profile()->getIntegerForKey("unrelated"), 5);
  // The erasing frame does not end the game yet; the end follows within the next 0.6 s.
  EXPECT_FALSE(director()->isEnded());
  runSeconds(0.6f);
  EXPECT_TRUE(director()->isEnded());
}

}  // namespace
