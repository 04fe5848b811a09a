// The screens built from the game's own layout files (the build's asset folder), so the names
// the code looks up and the names in the layouts cannot drift apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/helpGameLayer.h"
#include "screens/AttLayer.h"
#include "screens/gdprLayer.h"
#include "screens/homeLayer.h"
#include "screens/missionLayer.h"
#include "screens/overLayer.h"
#include "screens/pauseLayer.h"
#include "screens/settingLayer.h"
#include "screens/shopLayer.h"
#include "screens/unlockMissionLayer.h"
#include "screens/waitAdLayer.h"
#include "tests/support/GameFixture.hpp"

namespace {

class ScreensWithTheGamesLayoutsTest : public game::test::GameFixture {
 protected:
  ScreensWithTheGamesLayoutsTest() : GameFixture(ZL_BUILD_ASSETS) {}
};

TEST_F(ScreensWithTheGamesLayoutsTest, EveryScreenFindsEveryWidgetItLooksUp) {
  const struct {
    const char* name;
    std::function<engine::Node*()> create;
  } screens[] = {
      {"pauseLayer", [] { return pauseLayer::create(); }},
      {"gdprLayer", [] { return gdprLayer::create(); }},
      {"AttLayer", [] { return AttLayer::create(); }},
      {"waitAdLayer", [] { return waitAdLayer::create(); }},
      {"settingLayer", [] { return settingLayer::create(); }},
      {"overLayer", [] { return overLayer::create(); }},
      {"homeLayer", [] { return homeLayer::create(); }},
      {"shopLayer", [] { return shopLayer::create(); }},
      {"missionLayer", [] { return missionLayer::create(5); }},
      {"unlockMissionLayer", [] { return unlockMissionLayer::create(7); }},
      {"helpGameLayer", [] { return helpGameLayer::create(); }},
  };
  for (const auto& screen : screens) {
    EXPECT_NE(screen.create(), nullptr) << screen.name;
  }
  // A lookup that fails logs the missing name; none may.
  EXPECT_FALSE(logged("no widget")) << "a screen looked up a name its layout lacks";
  EXPECT_FALSE(logged("has no "));
}

}  // namespace
