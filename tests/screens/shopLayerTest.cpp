// The shop: the grid, the scroll to the first new head, choosing heads, and the mission dialogs
// of locked heads.
#include "screens/shopLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite/Sprite.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "game/MyGradient.h"
#include "game/gameLayer.h"
#include "screens/missionLayer.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "tests/support/GameFixture.hpp"
#include "tests/support/HeadFrames.hpp"

namespace {

// Records the two closing messages in the order they arrive, so a test can compare the whole list
// at once. The observers are registered before any shop exists. The frames member is built before
// SetUp runs and destroyed after TearDown, so it outlasts every shop a test opens.
class ShopLayerTest : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : {MSG_SHOPTOGAME, MSG_HOME_CHECK_NEWHERO}) {
      // The name is captured by value because the loop variable is gone long before a message
      // arrives.
      center->addObserver(this, name, [this, name] { messages.push_back(name); });
    }
  }
  void TearDown() override {
    // The callbacks hold this fixture's address, so they must be gone before the fixture is
    // destroyed.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GameFixture::TearDown();
  }

  // Runs one frame after adding the shop. A failed creation is returned as null, not asserted
  // here, so the calling test decides how to stop.
  shopLayer* open() {
    shopLayer* shop = shopLayer::create();
    if (shop != nullptr) scene->addChild(shop);
    runFrames(1);
    return shop;
  }
  // Looks at the scene's direct children only. An empty result is how the tests tell that a shop
  // or dialog has closed.
  template <class T>
  std::vector<T*> onScene() const {
    std::vector<T*> found;
    for (engine::Node* node : scene->getChildren()) {
      if (auto* layer = dynamic_cast<T*>(node)) found.push_back(layer);
    }
    return found;
  }
  // The lock cover Panel_6 is a child of the grid item, beside Button_7, while the other parts
  // (select, img_new, role_small) are children of the button. The name is turned into a
  // std::string because comparing two char pointers would compare addresses.
  static engine::Node* part(shopLayer* shop, int head, const char* name) {
    engine::Node* item = shop->headItems.at(head);
    engine::Node* button = item->getChildByName("Button_7");
    return std::string(name) == "Button_7"  ? button
           : std::string(name) == "Panel_6" ? item->getChildByName(name)
                                            : button->getChildByName(name);
  }
  static bool shown(shopLayer* shop, int head, const char* name) {
    return part(shop, head, name)->isVisible();
  }
  static void tapHead(shopLayer* shop, int head) { tapNode(part(shop, head, "Button_7")); }
  static void setFlag(const std::string& key, bool value = true) {
    profile()->setBoolForKey(key.c_str(), value);
  }

  game::test::ScopedFrames frames{game::test::headFrameNames()};
  std::vector<std::string> messages;
};

// With an empty profile, opening the shop itself must store head 0 as unlocked. The open count of
// 1 and the missing lock cover on head 0 both follow from that.
TEST_F(ShopLayerTest, TheFirstOpeningUnlocksHeadZeroAndLaysOutTheGrid) {
  profile()->setIntegerForKey(ProfileKeys::colorId, 2);
  shopLayer* shop = open();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(profile()->getBoolForKey(ProfileKeys::headKey(0).c_str()));
  EXPECT_EQ(shop->catalogueSize, 22);
  ASSERT_NE(shop->openCountText, nullptr);
  EXPECT_EQ(shop->openCountText->getString(), "1");
  auto* total = dynamic_cast<engine::Text*>(engine::LayoutHelper::seekWidgetByName(shop, "Text_20_0"));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->getString(), "22");
  ASSERT_NE(shop->backdrop, nullptr);
  EXPECT_EQ(shop->backdrop->getStartColor(), (engine::Color3B{132, 0, 184}));

  // Two columns 486 apart, rows 297 apart, in a content of 11 rows plus 218.5.
  ASSERT_NE(shop->scrollView, nullptr);
  EXPECT_FALSE(shop->scrollView->isScrollBarEnabled());
  // 11 rows × 297 = 3267, plus 218.5 gives 3485.5. The header stands 80 below that top edge, at
  // 3405.5.
  EXPECT_FLOAT_EQ(shop->scrollView->getInnerContainerSize().height, 3485.5f);
  EXPECT_FLOAT_EQ(shop->headerNode->getPositionY(), 3405.5f);
  ASSERT_EQ(shop->headItems.size(), 22u);
  // Even heads go to the left column and odd ones to the right. Row 0 is at 3088.5 and each row is
  // 297 lower, so head 21 in row 10 is at 3088.5 - 2970 = 118.5, with x at 84 + 486 = 570.
  EXPECT_EQ(shop->headItems[0]->getPosition(), engine::Vec2(84.0f, 3088.5f));
  EXPECT_EQ(shop->headItems[1]->getPosition(), engine::Vec2(570.0f, 3088.5f));
  EXPECT_EQ(shop->headItems[21]->getPosition(), engine::Vec2(570.0f, 118.5f));

  for (int head = 0; head < 22; ++head) {
    // The button's tag carries the head number.
    EXPECT_EQ(part(shop, head, "Button_7")->getTag(), head);
    EXPECT_EQ(shown(shop, head, "Panel_6"), head != 0) << head;  // the lock cover
    EXPECT_EQ(shown(shop, head, "select"), head == 0) << head;   // the worn head's frame
    EXPECT_FALSE(shown(shop, head, "img_new")) << head;
    auto* picture = dynamic_cast<engine::ImageView*>(part(shop, head, "role_small"));
    EXPECT_EQ(picture->getImageName(), "ROLE/ROLE" + std::to_string(head) + ".png");
  }
  // Longer than the 0.3 seconds in which the scroll to a new head is expected to end, so an
  // unwanted scroll would show by now.
  runSeconds(0.5f);
  EXPECT_FLOAT_EQ(shop->scrollView->getScrolledPercentVertical(), 0.0f);  // no new head: no scroll
}

// Up to 30 the result is 0, from above 30 to 50 the place gains 10, from 60 to 80 it gains 20, and
// above 80 it stays as it is. The result therefore falls back at the last edge: 80 gives 100, but
// 80.5 gives 80.5.
TEST_F(ShopLayerTest, TheScrollPlaceOfANewHeadIsRaisedByBands) {
  const std::pair<float, float> cases[] = {{10, 0},  {30, 0},   {30.5f, 40.5f}, {40, 50}, {50, 60},
                                           {60, 80}, {80, 100}, {80.5f, 80.5f}, {90, 90}};
  for (const auto& [place, scrolled] : cases)
    EXPECT_FLOAT_EQ(shopLayer::scrollPercentFor(place), scrolled) << place;
}

TEST_F(ShopLayerTest, TheGridScrollsToTheFirstNewHeadAndShowsEveryBadge) {
  // A new head needs both flags, unlocked and new. With head 0 unlocked by the opening, the count
  // becomes 3. Head 14 comes before 19, so it is the scroll's target, while both show their badge.
  for (int head : {14, 19}) {
    setFlag(ProfileKeys::headKey(head));
    setFlag(ProfileKeys::newheadKey(head));
  }
  shopLayer* shop = open();
  EXPECT_EQ(shop->openCountText->getString(), "3");
  EXPECT_TRUE(shown(shop, 14, "img_new"));
  EXPECT_TRUE(shown(shop, 19, "img_new"));
  EXPECT_FALSE(shown(shop, 14, "Panel_6"));
  // Head 14 stands in row 7: (3485.5 + 118.5 - 1009.5) × 100 ÷ 3485.5 ≈ 74.4, raised by 20.
  runSeconds(0.1f);
  // The scroll is animated, so after a tenth of a second it must have left the top without having
  // reached the target of about 94.4.
  const float midway = shop->scrollView->getScrolledPercentVertical();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 94.0f);
  runSeconds(0.2f);
  EXPECT_NEAR(shop->scrollView->getScrolledPercentVertical(), 2594.5f * 100.0f / 3485.5f + 20.0f, 0.01f);
}

TEST_F(ShopLayerTest, ChoosingAnUnlockedHeadMovesTheFrameAndTappingItAgainClosesTheShop) {
  setFlag(ProfileKeys::headKey(3));
  setFlag(ProfileKeys::newheadKey(3));
  shopLayer* shop = open();
  // Lets any scroll to head 3 finish before the tap. By the formula of the test above, row 1 gives
  // (3485.5 + 118.5 - 2791.5) × 100 ÷ 3485.5 ≈ 23.3, which the lowest band turns into 0.
  runSeconds(0.5f);
  shop->scrollView->jumpToTop();
  tapHead(shop, 3);
  // The first tap does all of this at once: it clears the new flag and its badge, moves the frame
  // from head 0 and stores the choice. The shop stays open and sends nothing.
  EXPECT_FALSE(profile()->getBoolForKey(ProfileKeys::newheadKey(3).c_str()));
  EXPECT_FALSE(shown(shop, 3, "img_new"));
  EXPECT_TRUE(shown(shop, 3, "select"));
  EXPECT_FALSE(shown(shop, 0, "select"));
  EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::headId), 3);
  EXPECT_EQ(shop->getParent(), scene);
  EXPECT_TRUE(messages.empty());

  tapHead(shop, 3);  // the worn head
  EXPECT_TRUE(onScene<shopLayer>().empty());
  EXPECT_EQ(audio->countCalls("playEffect"), 0u);  // head taps are silent
  // The layer has already left the scene, but the messages are compared only after one more frame.
  runFrames(1);
  EXPECT_EQ(messages, (std::vector<std::string>{MSG_SHOPTOGAME, MSG_HOME_CHECK_NEWHERO}));
}

TEST_F(ShopLayerTest, TheHeroWearsTheChosenHeadOnceTheShopCloses) {
  setFlag(ProfileKeys::headKey(3));
  gameLayer* round = gameLayer::create();
  ASSERT_NE(round, nullptr);
  scene->addChild(round);
  shopLayer* shop = open();
  tapHead(shop, 3);
  ASSERT_NE(round->headSprite, nullptr);
  auto* cache = engine::SpriteFrameCache::getInstance();
  // The choice is already stored, yet the round keeps showing head 0 while the shop is open.
  EXPECT_TRUE(round->headSprite->isFrameDisplayed(cache->getSpriteFrameByName("ROLE/ROLE0.png")));
  tapNode(engine::LayoutHelper::seekWidgetByName(shop, "btn_return"));
  runFrames(1);
  // The sprite is read from the round again, not kept from before, so the check holds whether
  // closing replaces the sprite or changes its frame.
  ASSERT_NE(round->headSprite, nullptr);
  EXPECT_TRUE(round->headSprite->isFrameDisplayed(cache->getSpriteFrameByName("ROLE/ROLE3.png")));
}

TEST_F(ShopLayerTest, TheBackButtonAndTheTopBarCloseTheShopWithTheClick) {
  for (const char* closer : {"btn_return", "root_top"}) {
    // Both turns share one list, so the first closing's messages must go before the second is
    // checked.
    messages.clear();
    shopLayer* shop = open();
    tapNode(engine::LayoutHelper::seekWidgetByName(shop, closer));
    EXPECT_TRUE(onScene<shopLayer>().empty()) << closer;
    runFrames(1);
    EXPECT_EQ(messages, (std::vector<std::string>{MSG_SHOPTOGAME, MSG_HOME_CHECK_NEWHERO})) << closer;
  }
  // One click for each of the two closings; the recorder is not reset between them.
  EXPECT_EQ(audio->countCalls("playEffect"), 2u);
}

TEST_F(ShopLayerTest, ALockedHeadOpensItsMissionAndTheFollowActionUnlocksItInTheOpenShop) {
  shopLayer* shop = open();
  tapHead(shop, 5);
  // Stops the test if no dialog opened, since front() on an empty vector is undefined.
  ASSERT_EQ(onScene<missionLayer>().size(), 1u);
  missionLayer* dialog = onScene<missionLayer>().front();
  EXPECT_EQ(dialog->dialogHeadId, 5);
  runFrames(1);
  tapNode(engine::LayoutHelper::seekWidgetByName(dialog, "Button_1_0"));  // "Facebook fans"
  EXPECT_TRUE(onScene<missionLayer>().empty());
  EXPECT_EQ(shop->getParent(), scene);
  // The open shop itself must follow the unlocking: without being opened again, it drops the
  // cover, shows the badge and raises the count from 1 to 2.
  EXPECT_FALSE(shown(shop, 5, "Panel_6"));
  EXPECT_TRUE(shown(shop, 5, "img_new"));
  EXPECT_EQ(shop->openCountText->getString(), "2");
}

TEST_F(ShopLayerTest, APlayMissionsActionClosesTheDialogAndTheShop) {
  shopLayer* shop = open();
  tapHead(shop, 9);
  ASSERT_EQ(onScene<missionLayer>().size(), 1u);
  runFrames(1);
  // The same button name as in head 5's dialog, but for head 9 the action also closes the shop,
  // and the shop's usual two messages follow.
  tapNode(engine::LayoutHelper::seekWidgetByName(onScene<missionLayer>().front(), "Button_1_0"));
  EXPECT_TRUE(onScene<missionLayer>().empty());
  EXPECT_TRUE(onScene<shopLayer>().empty());
  runFrames(1);
  EXPECT_EQ(messages, (std::vector<std::string>{MSG_SHOPTOGAME, MSG_HOME_CHECK_NEWHERO}));
}

}  // namespace
