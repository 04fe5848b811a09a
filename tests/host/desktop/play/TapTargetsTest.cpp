// The widgets the bot and the soak tap are where the game's layouts put them: every path of
// TapTargets.hpp leads to a widget of its screen's layout, and the points meant to miss every
// button miss them.
#include "host/desktop/play/TapTargets.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "host/desktop/driver/NodePath.hpp"
#include "shell/AssetList.h"
#include "tests/support/GameFixture.hpp"

namespace {

class TapTargetsTest : public game::test::GameFixture {
 protected:
  TapTargetsTest() : GameFixture(ZL_BUILD_ASSETS) {}

  void SetUp() override {
    GameFixture::SetUp();
    // The game's sheets, so every button has its picture's size.
    for (const AssetList::SheetFile& sheet : AssetList::kSheets) {
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist, sheet.texture);
    }
  }
  void TearDown() override {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    GameFixture::TearDown();
  }

  /// The layout at the design size, on the running scene.
  engine::Node* open(const char* layout) {
    engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(layout);
    if (root != nullptr) scene->addChild(root);
    return root;
  }
};

TEST_F(TapTargetsTest, EveryPathLeadsToAWidgetOfItsScreen) {
  struct Case {
    const char* layout;
    std::vector<const char*> paths;
  };
  const std::vector<Case> cases = {
      {"homepage.csb", {host::taps::kHomeShop, host::taps::kHomeSettings, host::taps::kHomeTutorial}},
      {"shop.csb", {host::taps::kShopClose, host::taps::kShopGrid}},
      {"RoleItem.csb", {host::taps::kShopHead}},
      {"Setting.csb",
       {host::taps::kSoundSwitch, host::taps::kSettingsClose, host::taps::kSettingsPages[0],
        host::taps::kSettingsPages[1], host::taps::kSettingsPages[2], host::taps::kSettingsPages[3],
        host::taps::kSettingsPages[4], host::taps::kSettingsPages[5]}},
      {"missionLayer.csb",
       {host::taps::kMissionButtons[0], host::taps::kMissionButtons[1], host::taps::kMissionButtons[2]}},
      {"unlockMissionLayer.csb", {host::taps::kNoticeClose}},
      {"gameover.csb", {host::taps::kReviveButton, host::taps::kReviveHolder}},
      {"pauseLayer.csb", {host::taps::kResumeButton}},
  };
  for (const Case& c : cases) {
    engine::Node* root = open(c.layout);
    ASSERT_NE(root, nullptr) << c.layout;
    for (const char* path : c.paths) {
      std::string error;
      EXPECT_NE(host::findNodeByPath(*root, path, error), nullptr) << c.layout << ": " << error;
    }
  }
}

// A finger at the play point starts a round from the home screen: no button of the home screen
// lies under it.
TEST_F(TapTargetsTest, ThePlayPointIsOnNoButtonOfTheHomeScreen) {
  engine::Node* home = open("homepage.csb");
  ASSERT_NE(home, nullptr);
  int buttons = 0;
  const std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
    if (auto* button = dynamic_cast<engine::Button*>(node)) {
      if (button->getContentSize().width > 0 && button->getContentSize().height > 0) ++buttons;
      EXPECT_FALSE(button->hitTest(host::taps::kPlayPoint)) << button->getName();
    }
    for (engine::Node* child : node->getChildren()) visit(child);
  };
  visit(home);
  EXPECT_GT(buttons, 0);
}

}  // namespace
