// The missions and the check after a round: which heads unlock, in what order their notices
// stack, and how each notice closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Text.hpp"
#include "screens/Missions.h"
#include "screens/unlockMissionLayer.h"
#include "state/Heads.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"
#include "state/ScreenFlow.h"
#include "tests/support/GameFixture.hpp"
#include "tests/support/HeadFrames.hpp"

namespace {

using game::test::GameFixture;

// Installs the real mission check behind RuntimeParam and counts the messages that ask the home
// screen to look for new heads. The tests set profile counters, run the check, and read the
// notices back from the scene.
class MissionCheckTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The screens' mission check behind RuntimeParam::checkMission, as the shell installs it.
    ScreenFlow::Steps steps;
    steps.missionCheck = &Missions::checkAll;
    // install returns the steps that were in place; TearDown puts them back, as they are shared
    // beyond this fixture.
    m_flowBefore = ScreenFlow::install(steps);
    engine::NotificationCenter::getInstance()->addObserver(this, MSG_HOME_CHECK_NEWHERO,
                                                           [this] { ++markerChecks; });
  }
  void TearDown() override {
    // The observer's lambda holds this fixture, so it must be gone before the fixture is
    // destroyed.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    ScreenFlow::install(m_flowBefore);
    GameFixture::TearDown();
  }

  /// The unlock notices on the running scene, bottom to top.
  std::vector<unlockMissionLayer*> notices() const {
    std::vector<unlockMissionLayer*> found;
    for (engine::Node* child : scene->getChildren()) {
      // The scene can hold other children too; the cast gives null for those and they are skipped.
      if (auto* notice = dynamic_cast<unlockMissionLayer*>(child)) found.push_back(notice);
    }
    return found;
  }
  std::vector<int> noticeHeads() const {
    std::vector<int> heads;
    for (unlockMissionLayer* notice : notices()) heads.push_back(notice->dialogHeadId);
    return heads;
  }
  // Being unlocked and being flagged as new are separate profile entries, so the tests can tell a
  // head won by the check from one unlocked elsewhere.
  static bool unlocked(int id) { return profile()->getBoolForKey(ProfileKeys::headKey(id).c_str()); }
  static bool flaggedNew(int id) { return profile()->getBoolForKey(ProfileKeys::newheadKey(id).c_str()); }

  game::test::ScopedFrames frames{game::test::headFrameNames()};
  int markerChecks = 0;

 private:
  ScreenFlow::Steps m_flowBefore;
};

// Each counter mission is complete at its threshold and not one below it.
TEST_F(MissionCheckTest, ACounterMissionIsCompleteAtItsThresholdAndNotOneBelow) {
  struct Case {
    int head;
    const char* key;
    int threshold;
  };
  // Head 7, for example, must be incomplete at 2 rounds and complete at 3. Heads 5 and 6 are not
  // in this table; a later test unlocks head 5 through a flag instead of a counter.
  const Case cases[] = {
      {1, ProfileKeys::playGameTime, 2},     {2, ProfileKeys::playGameTime, 3},
      {3, ProfileKeys::playGameTime, 5},     {4, ProfileKeys::playGameTime, 7},
      {7, ProfileKeys::playGameCount, 3},    {8, ProfileKeys::playGameCount, 10},
      {9, ProfileKeys::playGameCount, 50},   {10, ProfileKeys::playGameCount, 100},
      {11, ProfileKeys::playGameCount, 250}, {12, ProfileKeys::maxScore, 5},
      {13, ProfileKeys::maxScore, 25},       {14, ProfileKeys::maxScore, 50},
      {15, ProfileKeys::maxScore, 100},      {16, ProfileKeys::allScore, 25},
      {17, ProfileKeys::allScore, 100},      {18, ProfileKeys::allScore, 500},
      {19, ProfileKeys::allScore, 1000},     {20, ProfileKeys::allScore, 2500},
      {21, ProfileKeys::allScore, 5000},
  };
  for (const Case& c : cases) {
    profile()->setIntegerForKey(c.key, c.threshold - 1);
    EXPECT_FALSE(Missions::isComplete(c.head)) << "head " << c.head;
    profile()->setIntegerForKey(c.key, c.threshold);
    EXPECT_TRUE(Missions::isComplete(c.head)) << "head " << c.head;
    // Several heads share a counter. Deleting it after each row keeps a head that reads the wrong
    // counter from passing on a value left behind.
    profile()->deleteValueForKey(c.key);
  }
  EXPECT_FALSE(Missions::isComplete(0));  // the shop gives head 0
  // One past the last head, 21.
  EXPECT_FALSE(Missions::isComplete(22));
}

TEST_F(MissionCheckTest, ARoundThatCrossesSeveralThresholdsUnlocksExactlyThoseHeadsWithStackedNotices) {
  // One step short of heads 7 (3 rounds), 12 (best 5), 16 and 17 (total 25 and 100).
  profile()->setIntegerForKey(ProfileKeys::playGameTime, 1);
  profile()->setIntegerForKey(ProfileKeys::playGameCount, 2);
  profile()->setIntegerForKey(ProfileKeys::maxScore, 4);
  profile()->setIntegerForKey(ProfileKeys::allScore, 20);
  RuntimeParam::getInstance()->checkMission();
  EXPECT_TRUE(notices().empty());

  // The round: started, scored 80, a new best.
  profile()->setIntegerForKey(ProfileKeys::playGameCount, 3);
  profile()->setIntegerForKey(ProfileKeys::maxScore, 80);
  profile()->setIntegerForKey(ProfileKeys::allScore, 100);
  RuntimeParam::getInstance()->checkMission();

  // 3 rounds reach head 7. A best of 80 passes 5, 25 and 50 for heads 12 to 14, but not the 100 of
  // head 15. A total of 100 passes 25 and exactly meets 100 for heads 16 and 17, but not the 500
  // of head 18. The play time of 1 stays below the 2 that head 1 needs.
  const std::vector<int> expected = {7, 12, 13, 14, 16, 17};
  EXPECT_EQ(noticeHeads(), expected);  // ascending; the last added lies on top
  for (unlockMissionLayer* notice : notices()) EXPECT_EQ(notice->getLocalZOrder(), 999);
  // Runs over all heads, so one unlocked by mistake fails as well as one that is missing.
  for (int id = 0; id < Heads::kCount; ++id) {
    const bool expectUnlocked = std::find(expected.begin(), expected.end(), id) != expected.end();
    EXPECT_EQ(unlocked(id), expectUnlocked) << "head " << id;
    EXPECT_EQ(flaggedNew(id), expectUnlocked) << "head " << id;
  }
  EXPECT_EQ(markerChecks, 6);  // each notice tells the home screen as it is set up

  // Each closes by its own button, the top one first, with the click sound.
  runFrames(1);
  for (std::size_t left = expected.size(); left > 0; --left) {
    // The list is read afresh on each pass because the tap removes a notice. With six left the top
    // one must be expected[5], head 17, then head 16, and so on down to head 7.
    unlockMissionLayer* top = notices().back();
    EXPECT_EQ(top->dialogHeadId, expected[left - 1]);
    tapNode(engine::LayoutHelper::seekWidgetByName(top, "Button_1_0_0"));
    EXPECT_EQ(notices().size(), left - 1);
  }
  EXPECT_EQ(audio->countCalls("playEffect"), expected.size());

  // A second check finds nothing new.
  RuntimeParam::getInstance()->checkMission();
  EXPECT_TRUE(notices().empty());
}

TEST_F(MissionCheckTest, AHeadUnlockedElsewhereGetsNoNoticeAndAFollowFlagUnlocksItsHead) {
  profile()->setBoolForKey(ProfileKeys::headKey(2).c_str(), true);  // from the settings screen
  // A play time of 3 completes head 1 (needs 2) and head 2 (needs 3), but head 2 is already
  // unlocked. That leaves head 1, and head 5 from the dianzan flag. Head 2 must not be flagged as
  // new either.
  profile()->setIntegerForKey(ProfileKeys::playGameTime, 3);
  profile()->setBoolForKey(ProfileKeys::dianzan, true);
  RuntimeParam::getInstance()->checkMission();
  EXPECT_EQ(noticeHeads(), (std::vector<int>{1, 5}));
  EXPECT_FALSE(flaggedNew(2));
}

TEST_F(MissionCheckTest, TheNoticeShowsTheHeadAndItsUnlockText) {
  // Called directly with no counter set: this method unlocks the head it is given without asking
  // whether its mission is complete.
  RuntimeParam::getInstance()->showUnMissionLayerByTag(9);
  ASSERT_EQ(notices().size(), 1u);
  unlockMissionLayer* notice = notices().front();
  EXPECT_TRUE(unlocked(9));
  EXPECT_TRUE(flaggedNew(9));
  auto* text = dynamic_cast<engine::Text*>(engine::LayoutHelper::seekWidgetByName(notice, "Text_4_0_0"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "You've played 50 games");
  auto* image = dynamic_cast<engine::ImageView*>(engine::LayoutHelper::seekWidgetByName(notice, "Image_2"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getImageName(), "ROLE/ROLE9.png");
  // The texts are indexed by head, 0 to 21, so entry 21 must name the 5000 total that head 21
  // needs.
  EXPECT_EQ(notice->unlockTexts.size(), 22u);
  EXPECT_EQ(notice->unlockTexts[21], "You have scored 5000 or higher in total");
}

// The unlock and the new flag must be stored even when the notice cannot be built, so a missing
// layout costs the player the message but not the head.
TEST_F(MissionCheckTest, WithoutItsLayoutTheHeadIsStillUnlockedButNoNoticeIsShown) {
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_SCREEN_FIXTURES "/broken");
  // A layout cached by an earlier test would otherwise still be found.
  engine::LayoutLoader::purgeCache();
  RuntimeParam::getInstance()->showUnMissionLayerByTag(12);
  EXPECT_TRUE(unlocked(12));
  EXPECT_TRUE(flaggedNew(12));
  EXPECT_TRUE(notices().empty());
  EXPECT_TRUE(logged("unlockMissionLayer.csb"));
}

}  // namespace
