/*
 * Checks pausing a round and resuming it. RuntimeParam::afterPause makes the layer through a
 * factory, puts it on the scene and sets the state to Paused; the resume button then starts a
 * countdown that ends in Playing. The background is stopped and started by messages tied to the
 * layer's life, which the fixture records.
 */
#include "screens/pauseLayer.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widget.hpp"
#include "state/MessageNames.h"
#include "tests/support/GameFixture.hpp"

namespace {

// Holds the pause tests. It installs a factory for the real pauseLayer, since afterPause takes no
// layer as an argument.
class PauseLayerTest : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The factory is static and outlives the fixture, so the old one is put back in TearDown for
    // the tests that follow.
    m_savedFactory = RuntimeParam::pauseLayerFactory;
    RuntimeParam::pauseLayerFactory = []() -> engine::Node* { return pauseLayer::create(); };
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, MSG_BG_MOVE_FALSE, [this] { messages.push_back(MSG_BG_MOVE_FALSE); });
    center->addObserver(this, MSG_BG_MOVE_TRUE, [this] { messages.push_back(MSG_BG_MOVE_TRUE); });
  }
  void TearDown() override {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    RuntimeParam::pauseLayerFactory = m_savedFactory;
    GameFixture::TearDown();
  }

  engine::Node* pauseOnScreen() { return scene->getChildByName("pauseLayer"); }
  // Needs a pause layer on the scene; the button is looked up afresh on each call.
  engine::Widget* resumeButton() {
    return engine::LayoutHelper::seekWidgetByName(pauseOnScreen(), "btn_resume");
  }

  std::vector<std::string> messages;

 private:
  RuntimeParam::PauseLayerFactory m_savedFactory = nullptr;
};

TEST_F(PauseLayerTest, StopsTheBackgroundWhileItExistsAndResumesThreeSecondsAfterThePress) {
  RuntimeParam* param = RuntimeParam::getInstance();
  param->gameState = GameState::Playing;
  param->afterPause();
  ASSERT_NE(pauseOnScreen(), nullptr);
  EXPECT_EQ(param->gameState, GameState::Paused);
  // The background is stopped as soon as the layer is made, before any frame has run.
  EXPECT_EQ(messages, std::vector<std::string>{MSG_BG_MOVE_FALSE});

  runFrames(1);
  tapNode(resumeButton());
  EXPECT_FALSE(resumeButton()->isVisible());
  EXPECT_EQ(audio->getCallsNamed("playEffect").size(), 1u);

  // The countdown shows 3, 2, 1, one second each, then the round goes on.
  auto countdown = [this]() -> std::string {
    for (engine::Node* child : pauseOnScreen()->getChildren()) {
      if (auto* text = dynamic_cast<engine::Text*>(child)) return text->getString();
    }
    return "";
  };
  EXPECT_EQ(countdown(), "3");
  // The extra 0.05 s puts each later reading just past a full second, at 1.05, 2.05 and 3.05, so
  // that frame rounding cannot decide the result.
  runSeconds(1.05f);
  EXPECT_EQ(countdown(), "2");
  runSeconds(1.0f);
  EXPECT_EQ(countdown(), "1");
  EXPECT_EQ(param->gameState, GameState::Paused);
  runSeconds(1.0f);
  EXPECT_EQ(pauseOnScreen(), nullptr);
  EXPECT_EQ(param->gameState, GameState::Playing);
  runFrames(1);  // the layer is released at the end of the frame
  EXPECT_EQ(messages, (std::vector<std::string>{MSG_BG_MOVE_FALSE, MSG_BG_MOVE_TRUE}));
}

TEST_F(PauseLayerTest, TheResumeButtonCountsOncePerPause) {
  RuntimeParam::getInstance()->afterPause();
  runFrames(1);
  // The pointer is fetched once, so the second tap aims at the very widget that the first one has
  // hidden.
  engine::Widget* button = resumeButton();
  tapNode(button);
  tapNode(button);  // hidden now: the second tap reaches nothing
  EXPECT_EQ(audio->getCallsNamed("playEffect").size(), 1u);
}

TEST_F(PauseLayerTest, ALayoutWithoutItsButtonGivesNoLayerAndTheRoundIsNotPaused) {
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_SCREEN_FIXTURES "/broken");
  engine::LayoutLoader::purgeCache();
  RuntimeParam* param = RuntimeParam::getInstance();
  param->gameState = GameState::Playing;
  param->afterPause();
  EXPECT_EQ(pauseOnScreen(), nullptr);
  // The state changes only if a layer was made; otherwise the round would stand paused with no
  // button to resume it.
  EXPECT_EQ(param->gameState, GameState::Playing);
}

}  // namespace
