/*
 * Opens the GDPR dialog and the tracking explainer on a real scene and works them by touch, found
 * through their layout's widget names. Both close when a touch ends on their confirming widget,
 * not when it begins, while their links open a page and leave them standing. The fixture supplies
 * the scene, the touch dispatcher, and the records of sounds and opened pages.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Widget.hpp"
#include "platform/SdkConfig.h"
#include "screens/AttLayer.h"
#include "screens/gdprLayer.h"
#include "tests/support/GameFixture.hpp"

namespace {

using ConsentLayersTest = game::test::GameFixture;

engine::Widget* widget(engine::Node* layer, const char* name) {
  return engine::LayoutHelper::seekWidgetByName(layer, name);
}

TEST_F(ConsentLayersTest, ContinueReportsConsentOnceAndClosesTheDialog) {
  // The layer is still examined after it has left the scene, hence keep(); the links test, where
  // the dialog stays, does without it.
  gdprLayer* layer = keep(gdprLayer::create());
  ASSERT_NE(layer, nullptr);
  scene->addChild(layer, 999999);
  runFrames(1);
  engine::Widget* button = widget(layer, "btn_continue");
  dispatcher()->dispatchTouchBegan(0, button->convertToWorldSpace(engine::Vec2(10, 10)));
  EXPECT_EQ(layer->getParent(), scene);  // a press alone does nothing
  dispatcher()->dispatchTouchEnded(0, button->convertToWorldSpace(engine::Vec2(10, 10)));
  EXPECT_EQ(layer->getParent(), nullptr);
  EXPECT_FALSE(button->isTouchEnabled());
  EXPECT_EQ(audio->countCalls("playEffect"), 1u);
}

TEST_F(ConsentLayersTest, TheLinksKeepTheDialogOpen) {
  gdprLayer* layer = gdprLayer::create();
  ASSERT_NE(layer, nullptr);
  scene->addChild(layer, 999999);
  runFrames(1);
  tapNode(widget(layer, "btn_up"));
  tapNode(widget(layer, "btn_down"));
  EXPECT_EQ(layer->getParent(), scene);
  EXPECT_EQ(audio->countCalls("playEffect"), 2u);
  EXPECT_EQ(openedUrls, (std::vector<std::string>{ZL_SDK_TERMS_URL, ZL_SDK_PRIVACY_POLICY_URL}));
}

TEST_F(ConsentLayersTest, TheTrackingExplainerPressesInAndClosesOnTheTouchsEnd) {
  AttLayer* layer = keep(AttLayer::create());
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isReady());
  scene->addChild(layer, 99999);
  runFrames(1);
  engine::Widget* confirm = widget(layer, "Text_5");
  ASSERT_TRUE(confirm->isTouchEnabled());
  const engine::Vec2 at = confirm->convertToWorldSpace(engine::Vec2(5, 5));

  dispatcher()->dispatchTouchBegan(0, at);
  // The press shrinks the widget over some frames, so the scale is read after five of them.
  runFrames(5);
  EXPECT_NEAR(confirm->getScaleX(), 0.97f, 1e-4);
  // A cancelled touch must restore the scale at once and must not count as a confirmation.
  dispatcher()->dispatchTouchCancelled(0, at);
  EXPECT_FLOAT_EQ(confirm->getScaleX(), 1.0f);
  EXPECT_EQ(layer->getParent(), scene);

  tapNode(widget(layer, "Text_3"));
  EXPECT_EQ(openedUrls, std::vector<std::string>{ZL_SDK_PRIVACY_POLICY_URL});

  dispatcher()->dispatchTouchBegan(0, at);
  dispatcher()->dispatchTouchEnded(0, at);
  EXPECT_FLOAT_EQ(confirm->getScaleX(), 1.0f);
  EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(ConsentLayersTest, LayoutsWithoutTheirWidgetsGiveNoLayer) {
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_SCREEN_FIXTURES "/broken");
  // Layouts loaded by earlier tests would otherwise come from the cache and hide the broken ones.
  engine::LayoutLoader::purgeCache();
  EXPECT_EQ(gdprLayer::create(), nullptr);
  EXPECT_EQ(AttLayer::create(), nullptr);
}

}  // namespace
