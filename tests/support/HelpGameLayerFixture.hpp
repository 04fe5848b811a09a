#pragma once

// A scene for the tutorial round: the screens' fixture layouts, the game's font, the heads' and
// OK button's pictures, and the background's messages recorded.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/NotificationCenter.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/ui/Button.hpp"
#include "game/helpGameLayer.h"
#include "state/MessageNames.h"
#include "tests/support/GameFixture.hpp"
#include "tests/support/HeadFrames.hpp"

namespace game::test {

class HelpGameLayerTest : public GameFixture {
 protected:
  explicit HelpGameLayerTest(std::string assetRoot = ZL_SCREEN_FIXTURES)
      : GameFixture(std::move(assetRoot)) {}

  void SetUp() override {
    GameFixture::SetUp();
    engine::FileUtils::getInstance()->addSearchPath(ZL_BUILD_ASSET_DIR);  // the game's font
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : {MSG_BG_MOVE_TRUE, MSG_BG_MOVE_FALSE}) {
      center->addObserver(this, name, [this, name] { messages.push_back(name); });
    }
  }
  void TearDown() override {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GameFixture::TearDown();
  }

  helpGameLayer* open() {
    helpGameLayer* tutorial = helpGameLayer::create();
    if (tutorial != nullptr) scene->addChild(keep(tutorial));
    return tutorial;
  }
  template <class T>
  std::vector<T*> onScene() const {
    std::vector<T*> found;
    for (engine::Node* child : scene->getChildren()) {
      if (auto* layer = dynamic_cast<T*>(child)) found.push_back(layer);
    }
    return found;
  }

  /// Which prompt the screen shows: 1 hold, 2 release, 0 none.
  static int prompt(helpGameLayer* tutorial) {
    if (tutorial->hand->getPositionX() < 0) return 0;
    return tutorial->hand->getCurrentAnimationName() == "hold" ? 1 : 2;
  }

  ScopedFrames frames{[] {
    std::vector<std::string> names = headFrameNames();
    names.push_back("UI/OK.png");
    return names;
  }()};
  std::vector<std::string> messages;
};

}  // namespace game::test
