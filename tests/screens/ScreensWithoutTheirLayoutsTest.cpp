// The home screen, the shop and the tutorial with none of their layouts, pictures or skeletons:
// each is still made, leaves the missing pieces out with the loader's log line, and takes its
// messages and frames without harm.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/helpGameLayer.h"
#include "screens/homeLayer.h"
#include "screens/shopLayer.h"
#include "state/MessageNames.h"
#include "tests/support/GameFixture.hpp"

namespace {

class ScreensWithoutTheirLayoutsTest : public game::test::GameFixture {
 protected:
  ScreensWithoutTheirLayoutsTest() : GameFixture(ZL_SCREEN_FIXTURES "/broken") {}
};

TEST_F(ScreensWithoutTheirLayoutsTest, EachScreenIsMadeWithoutTheMissingPiecesAndRunsOn) {
  const struct {
    const char* layout;
    std::function<engine::Node*()> create;
  } screens[] = {
      {"homepage.csb", [] { return homeLayer::create(); }},
      {"shop.csb", [] { return shopLayer::create(); }},
      {"gameLayer.csb", [] { return helpGameLayer::create(); }},
  };
  for (const auto& screen : screens) {
    engine::Node* layer = screen.create();
    ASSERT_NE(layer, nullptr) << screen.layout;
    scene->addChild(layer);
    EXPECT_TRUE(logged(screen.layout)) << screen.layout;
  }
  runFrames(60);
  auto* center = engine::NotificationCenter::getInstance();
  for (const char* message : {MSG_HOME_CHECK_NEWHERO, NSG_SHOP_MISSION, MSG_REMOVE_HOME}) {
    center->postNotification(message);
  }
  runSeconds(1.0f);
  EXPECT_EQ(scene->getChildrenCount(), 2u);  // the home screen has left; shop and tutorial stay
  center->postNotification(MSG_REMOVE_SHOP);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
