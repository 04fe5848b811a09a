/*
 * Checks what the main scene does when it is created and on the frames that follow. Creation
 * counts the day of play, loads the packaged textures and picks its child layers by the tutorial
 * flag. After that, each frame turns flags raised elsewhere, in RuntimeParam and MySdkTool, into
 * messages or consent layers. The tests therefore set a flag, run a frame and look at the messages
 * or at the children of the scene, and they keep apart what is added to the scene and what to the
 * main layer.
 */
#include "shell/MainScene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/Image.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/scene/EventKeyboard.hpp"
#include "game/bgLayer.h"
#include "game/gameLayer.h"
#include "game/helpGameLayer.h"
#include "package/NPKHelper.hpp"
#include "package/npk_key.h"
#include "platform/MySdkTool.h"
#include "screens/AttLayer.h"
#include "screens/gdprLayer.h"
#include "screens/homeLayer.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "tests/support/GameFixture.hpp"

namespace {

class MainSceneTest : public game::test::GameFixture {
 protected:
  // The consent flag, the fixed date and the two caches outlive a test, so they are reset here;
  // otherwise the next test could find this one's textures or date.
  void TearDown() override {
    MySdkTool::IsGetGDPRCallBack = false;
    engine::clock::setFixedLocalDate(std::nullopt);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    GameFixture::TearDown();
  }

  // Uses a check that does not stop the test, because a fatal assertion cannot be used in a
  // function that returns a value. The layer may therefore be null.
  MainScene* onStage() {
    MainScene* layer = MainScene::create();
    EXPECT_NE(layer, nullptr);
    if (layer != nullptr) scene->addChild(layer);
    return layer;
  }

  void listen(const char* name) {
    engine::NotificationCenter::getInstance()->addObserver(this, name,
                                                           [this, name] { heard.push_back(name); });
  }

  // Direct children only, which is what lets a test tell a layer on the scene from one on the main
  // layer.
  template <class T>
  static std::vector<T*> childrenOf(engine::Node* node) {
    std::vector<T*> found;
    for (engine::Node* child : node->getChildren()) {
      if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
    }
    return found;
  }

  std::vector<std::string> heard;
};

TEST_F(MainSceneTest, PlayDaysCountOncePerCalendarDay) {
  struct Start {
    int date;
    int playGameTime;
    int before;
  };
  // The rows build on each other and must keep their order. Dates are whole numbers of the form
  // year, month, day, so a later day is a larger number. 20260201 is below the stored 20260301 and
  // adds nothing; 20260302 is above it and adds one. However long the gap, a start adds at most
  // one.
  const Start starts[] = {
      {20260101, 1, 20260101},  // first start: "STR_BEFORE_TIME" is 0
      {20260101, 1, 20260101},  // same day
      {20260301, 2, 20260301},  // two months later: one more
      {20260201, 2, 20260301},  // the date set back: nothing until the stored day has passed
      {20260302, 3, 20260302},
  };
  for (const Start& s : starts) {
    ASSERT_TRUE(engine::clock::setFixedLocalDate(s.date));
    MainScene::countPlayDay();
    EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::playGameTime), s.playGameTime) << s.date;
    EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::STR_BEFORE_TIME), s.before) << s.date;
    // The current date is stored at each start, even when it was set back; only the earlier-day
    // key waits for a larger date.
    EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::STR_NOW_TIME), s.date) << s.date;
  }
}

TEST_F(MainSceneTest, ADamagedDayCounterAtTheLargestIntStaysThere) {
  profile()->setIntegerForKey(ProfileKeys::playGameTime, INT_MAX);
  ASSERT_TRUE(engine::clock::setFixedLocalDate(20260101));
  MainScene::countPlayDay();
  // One more would overflow a signed int, which is undefined behaviour. The day is still stored as
  // counted, although the number stays.
  EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::playGameTime), INT_MAX);
  EXPECT_EQ(profile()->getIntegerForKey(ProfileKeys::STR_BEFORE_TIME), 20260101);
}

TEST_F(MainSceneTest, TheLayersFollowTheTutorialFlagAllAtOrderZero) {
  for (const bool passed : {false, true}) {
    SCOPED_TRACE(passed);
    profile()->setBoolForKey(ProfileKeys::xinshouguoguan, passed);
    MainScene* layer = onStage();
    ASSERT_NE(layer, nullptr);
    // Gathers the kinds in the order of the children, so the comparison checks the order too; a
    // kind not listed here becomes a question mark and fails it.
    std::vector<std::string> kinds;
    for (engine::Node* child : layer->getChildren()) {
      EXPECT_EQ(child->getLocalZOrder(), 0);
      if (dynamic_cast<bgLayer*>(child))
        kinds.push_back("bgLayer");
      else if (dynamic_cast<gameLayer*>(child))
        kinds.push_back("gameLayer");
      else if (dynamic_cast<homeLayer*>(child))
        kinds.push_back("homeLayer");
      else if (dynamic_cast<helpGameLayer*>(child))
        kinds.push_back("helpGameLayer");
      else
        kinds.push_back("?");
    }
    const std::vector<std::string> expected =
        passed ? std::vector<std::string>{"bgLayer", "gameLayer", "homeLayer"}
               : std::vector<std::string>{"bgLayer", "helpGameLayer"};
    EXPECT_EQ(kinds, expected);
    EXPECT_FALSE(layer->gdprShown);
    // Takes the first layer off the scene before the second pass adds its own.
    layer->removeFromParent();
  }
}

// Whether the cached texture of `path` holds the pixels of the package's picture of that name
// (and not the placeholder at the plain path).
bool showsThePackagedPicture(const std::string& path, const std::string& package) {
  engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(path);
  if (texture == nullptr) return false;
  // The caller owns the returned buffer, which has to be released with free once the picture is
  // decoded.
  const NPKHelper::Bytes bytes = NPKHelper::ReadEntity(path, package, g_npkKeyAry);
  if (bytes.first == nullptr) return false;
  engine::Image* image = engine::Image::create();
  const bool decoded = image != nullptr && image->initWithImageData(bytes.first, bytes.second);
  std::free(bytes.first);
  // The order of the tests matters: image may be null when decoding failed, and the lengths must
  // agree before memcmp reads that many bytes from both.
  return decoded && image->getDataLen() == texture->getDataLen() &&
         std::memcmp(image->getData(), texture->getData(), texture->getDataLen()) == 0;
}

TEST_F(MainSceneTest, ThePackagedTexturesAreLoadedFromTheCopiedPackage) {
  const std::string package = engine::FileUtils::getInstance()->getWritablePath() + "challenge";
  // Throws if the file is already there, so the test relies on a writable folder without a
  // package.
  std::filesystem::copy_file(ZL_SCREEN_FIXTURES "/temp/challenge", package);
  // Without the package in the writable folder the plain files' placeholders are what loads.
  std::filesystem::rename(package, package + ".away");
  onStage();
  EXPECT_FALSE(showsThePackagedPicture("ROLE/w0.png", package + ".away"));
  // Both caches are emptied so that the second start has to load again; otherwise it could pass
  // over the package and reuse the placeholders.
  scene->removeAllChildren();
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();

  std::filesystem::rename(package + ".away", package);
  onStage();
  for (int id = 0; id < 22; ++id) {
    const std::string path = "ROLE/w" + std::to_string(id) + ".png";
    EXPECT_TRUE(showsThePackagedPicture(path, package)) << path;
  }
  // The sheets bound to the packaged textures.
  EXPECT_TRUE(showsThePackagedPicture("UI/bgPlist.png", package));
  engine::SpriteFrame* dot = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bg/1.png");
  ASSERT_NE(dot, nullptr);
  // The same texture object, not just equal pixels: the sheet's frames must draw from the packaged
  // picture.
  EXPECT_EQ(dot->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("UI/bgPlist.png"));
}

TEST_F(MainSceneTest, RewardFlagsBecomeOneMessageEachOnTheNextFrame) {
  listen(MSG_FUHUO);
  listen(MSG_NOFUHUO);
  onStage();
  RuntimeParam* param = RuntimeParam::getInstance();
  param->rewardFinished = true;
  param->rewardFinished = true;  // two callbacks before a frame: one message
  param->rewardNotFinished = true;
  // Setting the flags sends nothing by itself; the messages wait for the next frame.
  EXPECT_TRUE(heard.empty());
  runFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{MSG_FUHUO, MSG_NOFUHUO}));
  // Each flag is cleared once its message is sent, which is why the three further frames add
  // nothing.
  EXPECT_FALSE(param->rewardFinished);
  EXPECT_FALSE(param->rewardNotFinished);
  runFrames(3);
  EXPECT_EQ(heard.size(), 2u);
}

// The consent layers' own layouts come from the screens' fixtures.
class MainSceneConsentTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_TEST_FIXTURES "/screens");
  }
};

// The flag in MySdkTool stays set after the layer is shown, so gdprShown on the main layer is what
// prevents a second one.
TEST_F(MainSceneConsentTest, TheGdprRequestShowsTheConsentLayerOnceAboveEverythingOnTheScene) {
  MySdkTool::IsGetGDPRCallBack = true;  // asked for before the main scene existed
  MainScene* layer = onStage();
  EXPECT_TRUE(childrenOf<gdprLayer>(scene).empty());  // never during set-up
  runFrames(1);
  // On the running scene, so that the game layer and home screen a replay adds to the scene stay
  // below it.
  ASSERT_EQ(childrenOf<gdprLayer>(scene).size(), 1u);
  EXPECT_EQ(childrenOf<gdprLayer>(scene)[0]->getLocalZOrder(), 999999);
  EXPECT_TRUE(childrenOf<gdprLayer>(layer).empty());
  EXPECT_TRUE(layer->gdprShown);
  scene->addChild(gameLayer::create());  // as a replay does
  // The game layer was added later, yet the consent layer must still be the last child, because of
  // its higher order.
  EXPECT_EQ(scene->getChildren().back(), childrenOf<gdprLayer>(scene)[0]);
  runFrames(5);  // the flag stays: still one
  EXPECT_EQ(childrenOf<gdprLayer>(scene).size(), 1u);
}

TEST_F(MainSceneConsentTest, TheTrackingExplainerComesOnTheSceneWhenAsked) {
  MainScene* layer = onStage();
  runFrames(2);
  EXPECT_TRUE(childrenOf<AttLayer>(scene).empty());  // this platform never asks by itself
  EXPECT_EQ(MySdkTool::getMySdkTool()->getAttState(), 1);
  RuntimeParam::getInstance()->canShowATT = true;
  runFrames(1);
  ASSERT_EQ(childrenOf<AttLayer>(scene).size(), 1u);
  // Lower than the consent layer's 999999, so the consent layer would stay on top if both were
  // shown.
  EXPECT_EQ(childrenOf<AttLayer>(scene)[0]->getLocalZOrder(), 99999);
  EXPECT_TRUE(childrenOf<AttLayer>(layer).empty());
  // Unlike the GDPR flag, this one is cleared when it is used, so the later frames add no second
  // explainer.
  EXPECT_FALSE(RuntimeParam::getInstance()->canShowATT);
  runFrames(2);
  EXPECT_EQ(childrenOf<AttLayer>(scene).size(), 1u);
}

TEST_F(MainSceneTest, TheBackKeyChangesNothing) {
  // With the tutorial passed, the scene holds the background, the game and the home screen when
  // the key arrives.
  profile()->setBoolForKey(ProfileKeys::xinshouguoguan, true);
  MainScene* layer = onStage();
  runFrames(1);
  const std::size_t children = layer->getChildrenCount();
  dispatcher()->dispatchKeyPressed(engine::KeyCode::KEY_BACK);
  dispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
  runFrames(1);
  // Neither the press nor the release may end the application, change the scene or add a layer.
  EXPECT_FALSE(director()->isEnded());
  EXPECT_EQ(director()->getRunningScene(), scene);
  EXPECT_EQ(layer->getChildrenCount(), children);
}

}  // namespace
