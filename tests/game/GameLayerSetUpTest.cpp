// Setting the game layer up: its fields, the hero's head, and a layout that cannot be used.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Actions.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/streak/MotionStreak.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Text.hpp"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"
#include "tests/support/GameLayerFixture.hpp"

namespace game::test {
namespace {

using GameLayerSetUp = GameLayerTest;

// Log lines written while it lives.
class LogLines {
 public:
  // The sink captures this, so the object must stay where it was built while the sink is set. Each
  // line is kept as "tag: text" with a newline, and the priority is dropped.
  LogLines() {
    engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& text) {
      m_text += tag + ": " + text + "\n";
    });
  }
  // Takes the capturing sink away before m_text is destroyed; a later log line would otherwise be
  // appended to a dead string. No earlier sink is put back, so captures do not nest.
  ~LogLines() { engine::setLogSink(nullptr); }
  bool has(const std::string& part) const { return m_text.find(part) != std::string::npos; }
  const std::string& text() const { return m_text; }

 private:
  std::string m_text;
};

// Reads the fields before startRound, so the course lists are still empty and the cursors stand at
// 0.
TEST_F(GameLayerSetUp, ANewLayerStartsAnEmptyRoundWithTheTuningValues) {
  gameLayer* layer = addGameLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->firstTouch);
  EXPECT_FALSE(layer->holding);
  EXPECT_TRUE(layer->moveReady);
  EXPECT_EQ(layer->velocityY, 0.0f);
  EXPECT_EQ(layer->speedX, 500.0f);
  EXPECT_EQ(layer->gravity, 1450.0f);
  EXPECT_EQ(layer->pushFactor, 1.1f);
  EXPECT_EQ(layer->curScore, 0);
  EXPECT_TRUE(layer->obstacles.empty());
  EXPECT_TRUE(layer->gateXs.empty());
  EXPECT_EQ(layer->nextBatchX, 0.0f);
  EXPECT_EQ(layer->cursorX, 0.0f);
  EXPECT_EQ(layer->worldHeight, 1920.0f);
  EXPECT_EQ(layer->visibleSize, engine::Size(1080, 1920));
  EXPECT_EQ(layer->wallThickness, 30);
  EXPECT_EQ(layer->trailWidth, 20.0f);

  // Gathered in one array so that a single loop can compare them. Braces do not allow a narrowing
  // conversion, so a field that became an int would stop this from compiling.
  const float generator[] = {layer->minPairs,          layer->maxPairs,          layer->minGapY,
                             layer->maxGapY,           layer->minPairSpacing,    layer->maxPairSpacing,
                             layer->lowerSpacingSlope, layer->upperSpacingSlope, layer->minWaveCount,
                             layer->maxWaveCount,      layer->minMixStep,        layer->maxMixStep,
                             layer->waveFactor,        layer->slopeFactor};
  // Paired with the array above by position alone, so both must keep the same order. A failure at
  // "value 8", for example, is minWaveCount, expected to be 4.
  const float expected[] = {3, 5, 400, 1135, 430, 451, 1.5f, 1.7f, 4, 6, 380, 401, 1.05f, 3.6f};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(generator[i], expected[i]) << "value " << i;

  // An assertion, because the checks below index up to 19. Only heads 0 to 19 have a frame name;
  // 20 and 21 are skeletons.
  ASSERT_EQ(layer->headFrameNames.size(), 20u);
  EXPECT_EQ(layer->headFrameNames[0], "ROLE/ROLE0.png");
  EXPECT_EQ(layer->headFrameNames[19], "ROLE/ROLE19.png");
  EXPECT_EQ(layer->clickEffects.size(), 20u);
  for (const gameLayer::ClickEffect& effect : layer->clickEffects) EXPECT_FALSE(effect.busy);
  ASSERT_NE(layer->burstFrame, nullptr);
  EXPECT_EQ(layer->burstFrame->getRect(), engine::Rect(0, 0, 25, 32));
  EXPECT_FALSE(layer->burstProperties.empty());

  // The hero at a quarter of the width and half the field, above the string, in the world.
  ASSERT_NE(layer->hero, nullptr);
  EXPECT_EQ(layer->hero->getParent(), layer->world);
  EXPECT_EQ(layer->hero->getLocalZOrder(), 10);
  // 1080 / 4 = 270 and 1920 / 2 = 960.
  EXPECT_EQ(layer->hero->getPosition(), engine::Vec2(270, 960));
  // The hero node itself has no size, as the picture belongs to the head that is added to it as a
  // child.
  EXPECT_EQ(layer->hero->getContentSize(), engine::Size(0, 0));
  ASSERT_NE(layer->trail, nullptr);
  EXPECT_EQ(layer->trail->getParent(), layer->world);
  EXPECT_EQ(layer->trail->getLocalZOrder(), 0);
  EXPECT_EQ(layer->trail->getStroke(), 20.0f);
  EXPECT_EQ(layer->trail->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("ROLE/w0.png"));

  // The world fits the visible width and turns about its centre.
  EXPECT_EQ(layer->world->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(layer->world->getContentSize(), engine::Size(1080, 1920));
  EXPECT_EQ(layer->world->getName(), "root_game");
  EXPECT_EQ(layer->scoreText->getName(), "text_score");
}

// The layer is passed as the observer because the test observes these names itself, and a check by
// name alone would pass without the layer.
TEST_F(GameLayerSetUp, CreationStartsTheBackgroundAndRegistersTheFourMessagesOnce) {
  gameLayer* layer = addGameLayer();
  EXPECT_EQ(posts(MSG_BG_MOVE_TRUE), 1);
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  for (const char* name : {MSG_REMOVE_GAME, MSG_REMOVE_GAME_AND_ADDGAME, MSG_CONTINUE_GAME, MSG_SHOPTOGAME}) {
    EXPECT_TRUE(center->isObserving(layer, name)) << name;
  }
}

// Watches one obstacle and one touch effect through weak references, which do not keep them alive,
// and expects both gone once the layer is removed and a frame has run.
TEST_F(GameLayerSetUp, DestroyingTheLayerUnregistersItsMessagesAndReleasesTheCourse) {
  gameLayer* layer = addGameLayer();
  startRound();
  // front() on an empty list is undefined, so the test has to stop here if the round laid no
  // course.
  ASSERT_FALSE(layer->obstacles.empty());
  engine::WeakRef<engine::Sprite> obstacle(layer->obstacles.front().sprite);
  engine::WeakRef<engine::Node> effect(layer->clickEffects.front().node);
  // Kept only as an address to look up in the notification center. The layer is gone by then and
  // must not be reached through it.
  const void* identity = layer;
  layer->removeFromParent();
  frames(1);
  EXPECT_EQ(obstacle.get(), nullptr);
  EXPECT_EQ(effect.get(), nullptr);
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  for (const char* name : {MSG_REMOVE_GAME, MSG_REMOVE_GAME_AND_ADDGAME, MSG_CONTINUE_GAME, MSG_SHOPTOGAME}) {
    EXPECT_FALSE(center->isObserving(identity, name)) << name;
  }
}

TEST_F(GameLayerSetUp, AnOrdinaryHeadIsItsFrameSpinningHalfATurnASecond) {
  // Has to be stored before the layer is added, because the head and the trail picture are already
  // chosen when addGameLayer returns.
  engine::UserDefault::getInstance()->setIntegerForKey(ProfileKeys::headId, 7);
  gameLayer* layer = addGameLayer();
  ASSERT_NE(layer->headSprite, nullptr);
  EXPECT_EQ(layer->headSprite->getParent(), layer->hero);
  EXPECT_EQ(layer->headSprite->getLocalZOrder(), 999);
  EXPECT_EQ(layer->headSprite->getScale(), 0.7f);
  EXPECT_TRUE(layer->headSprite->isFrameDisplayed(
      engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ROLE/ROLE7.png")));
  EXPECT_EQ(layer->trail->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("ROLE/w7.png"));
  frames(61);  // the spin's first step comes a frame after it was started
  // One idle frame and 60 steps make one second at 60 frames a second, hence 180 degrees. The next
  // 60 frames lead to 360, so the angle is not folded back to 0 after a full turn.
  EXPECT_NEAR(layer->headSprite->getRotation(), 180.0f, 0.01f);
  frames(60);
  EXPECT_NEAR(layer->headSprite->getRotation(), 360.0f, 0.01f);
}

// A stored head id that names no head (a damaged or edited profile) dresses the hero in head 0,
// picture and trail, says so, and leaves the stored value alone.
TEST_F(GameLayerSetUp, AHeadIdThatNamesNoHeadWearsHeadZero) {
  // -1 and 22 lie just outside the range 0 to 21 on either side, and 1000 lies far beyond it.
  for (const int stored : {-1, 22, 1000}) {
    SCOPED_TRACE(stored);
    engine::UserDefault::getInstance()->setIntegerForKey(ProfileKeys::headId, stored);
    // Declared before the layer so that it catches what set-up logs, and anew in each pass so that
    // the line for one id cannot satisfy the check for the next.
    LogLines log;
    gameLayer* layer = addGameLayer();
    ASSERT_NE(layer->headSprite, nullptr);
    EXPECT_TRUE(layer->headSprite->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ROLE/ROLE0.png")));
    EXPECT_EQ(layer->trail->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("ROLE/w0.png"));
    EXPECT_TRUE(
        log.has("\"headId\" " + std::to_string(stored) + " is no head (0 to 21); the hero wears head 0"))
        << log.text();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::headId), stored);
  }
}

// Runs both skeleton heads with the unlock flag set and cleared. The worn skeleton must hang on
// the hero in all four cases, so wearing one does not depend on the flag.
TEST_F(GameLayerSetUp, HeadsTwentyAndTwentyOneAreSkeletonsEvenWhenUnlockedAfterSetUp) {
  struct Case {
    int headId;
    bool unlockedBefore;
  };
  for (const Case& c : {Case{20, true}, Case{21, true}, Case{20, false}, Case{21, false}}) {
    SCOPED_TRACE("head " + std::to_string(c.headId) + (c.unlockedBefore ? " unlocked" : " locked"));
    engine::UserDefault* profile = engine::UserDefault::getInstance();
    profile->setIntegerForKey(ProfileKeys::headId, c.headId);
    // The string from headKey is a temporary that lives until the end of this statement, so its
    // c_str() is valid for this call but must not be kept in a variable.
    profile->setBoolForKey(ProfileKeys::headKey(c.headId).c_str(), c.unlockedBefore);
    gameLayer* layer = addGameLayer();
    ASSERT_NE(layer, nullptr);
    engine::SkeletonAnimation* skeleton = c.headId == 20 ? layer->skeletonHead20 : layer->skeletonHead21;
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getParent(), layer->hero);
    EXPECT_EQ(skeleton->getLocalZOrder(), 999);
    EXPECT_EQ(skeleton->getScale(), 0.7f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(), "animation");
    EXPECT_TRUE(skeleton->isCurrentAnimationLooping());
    // A skeleton takes the place of the sprite, so the two never show together.
    EXPECT_EQ(layer->headSprite, nullptr);
    // Each pass ends its own layer, so that the next case starts without a skeleton left from this
    // one.
    layer->removeFromParent();
    frames(1);
  }
}

// Unlocks only head 21 and stores no head id here. That skeleton is built but has no parent, which
// is what tells a prepared head from a worn one; head 20 stays null and the hero wears an ordinary
// sprite.
TEST_F(GameLayerSetUp, AnUnlockedSkeletonHeadIsPreparedAtSetUpWhateverHeadIsWorn) {
  engine::UserDefault::getInstance()->setBoolForKey(ProfileKeys::headKey(21).c_str(), true);
  gameLayer* layer = addGameLayer();
  EXPECT_EQ(layer->skeletonHead20, nullptr);
  ASSERT_NE(layer->skeletonHead21, nullptr);
  EXPECT_EQ(layer->skeletonHead21->getParent(), nullptr);
  ASSERT_NE(layer->headSprite, nullptr);
}

// Matches only the start of the log line, the key and the stored number, so this check does not
// depend on the rest of the wording.
TEST_F(GameLayerSetUp, AStoredHeadOutsideTheTablesShowsHeadZeroAndKeepsTheProfile) {
  for (int stored : {22, -1, 1000000}) {
    SCOPED_TRACE(stored);
    engine::UserDefault::getInstance()->setIntegerForKey(ProfileKeys::headId, stored);
    LogLines log;
    gameLayer* layer = addGameLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->headSprite, nullptr);
    EXPECT_TRUE(layer->headSprite->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ROLE/ROLE0.png")));
    EXPECT_EQ(layer->trail->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("ROLE/w0.png"));
    EXPECT_TRUE(log.has("\"headId\" " + std::to_string(stored))) << log.text();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::headId), stored);
    layer->removeFromParent();
    frames(1);
  }
}

TEST_F(GameLayerSetUp, ALayoutWithoutItsWorldOrScoreTextIsNoLayer) {
  // Kept unchanged; each case edits its own copy, so the damage of one case does not carry over to
  // the next.
  const std::string layout = fixtureText("gameLayer.csb");
  struct Case {
    const char* what;
    std::string from, to;
    const char* logged;
  };
  // Each case renames a node or breaks the syntax, and names the word the log must hold. Renaming
  // the panel root_3 is reported as a missing text_score, since the text can no longer be reached
  // through its panel. The doubled comma makes the whole file unreadable, so there the file name
  // is logged.
  const Case cases[] = {
      {"no world", "\"root_game\"", "\"root_elsewhere\"", "root_game"},
      {"no score text", "\"text_score\"", "\"text_other\"", "text_score"},
      {"no score panel", "\"root_3\"", "\"root_other\"", "text_score"},
      {"a broken file", "\"version\": 1,", "\"version\": 1,,", "gameLayer.csb"},
  };
  runScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string broken = layout;
    // Changes the first match only. If the fixture lacked the text, find would give npos and
    // replace would throw std::out_of_range, so a changed fixture cannot quietly turn a case into
    // a test of the intact layout.
    broken.replace(broken.find(c.from), c.from.size(), c.to);
    overrideAsset("gameLayer.csb", broken);
    // A layout read earlier could otherwise be served from the cache and hide the override.
    engine::LayoutLoader::purgeCache();
    LogLines log;
    EXPECT_EQ(gameLayer::create(), nullptr);
    EXPECT_TRUE(log.has(c.logged)) << log.text();
    // Runs a frame so that what the failed creation left to the autorelease pool is gone before
    // the observers are counted.
    frames(1);
  }
  // Nothing of the failed layers is left registered.
  for (const char* name : {MSG_REMOVE_GAME, MSG_REMOVE_GAME_AND_ADDGAME, MSG_CONTINUE_GAME, MSG_SHOPTOGAME}) {
    // A failed layer that stayed registered would raise the count above 1.
    EXPECT_EQ(engine::NotificationCenter::getInstance()->getObserverCount(name), 1u)
        << name;  // the test's own
  }
}

TEST_F(GameLayerSetUp, AMissingLayoutIsNoLayer) {
  // No override follows, so the layout cannot be found at all.
  onlyOverrides();
  LogLines log;
  EXPECT_EQ(gameLayer::create(), nullptr);
  EXPECT_TRUE(log.has("gameLayer.csb")) << log.text();
}

TEST_F(GameLayerSetUp, MissingPicturesLeaveTheirPiecesOut) {
  // Only the layouts: no burst, no touch effect layout, no head frames, no obstacle frame.
  onlyOverrides();
  overrideAsset("gameLayer.csb", fixtureText("gameLayer.csb"));
  // Both caches are emptied because frames and textures loaded earlier would still be found by
  // name without their files.
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  engine::TextureCache::getInstance()->removeAllTextures();
  gameLayer* layer = addGameLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->headSprite, nullptr);
  EXPECT_EQ(layer->burstFrame, nullptr);
  EXPECT_TRUE(layer->clickEffects.empty());
  ASSERT_NE(layer->trail, nullptr);
  startRound();
  // Touches the screen while clickEffects is empty, so the touch has no effect to play and must
  // still be handled.
  press(1);
  frames(1);
  // The course is there, unseen, and ends the round as ever.
  ASSERT_FALSE(layer->obstacles.empty());
  // The bound of 600 frames, ten seconds at 60 a second, keeps a round that never ends from
  // hanging the test; the check below then fails instead.
  for (int i = 0; i < 600 && RuntimeParam::getInstance()->getGameState() == GameState::Playing; ++i)
    frames(1);
  EXPECT_EQ(RuntimeParam::getInstance()->getGameState(), GameState::GameOver);
  // Runs on past the end of the round, so that whatever follows it also has to cope with the
  // missing pictures.
  frames(100);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The layer set up from the game's own built layouts and sheets, as the main scene loads them.
TEST_F(GameLayerSetUp, TheGamesLayoutsAndSheetsGiveARound) {
  // Replaces the search paths with the real asset directory, a macro set by the build. The three
  // caches are emptied next, since fixture assets of the same names would otherwise be used.
  engine::FileUtils::getInstance()->setSearchPaths({ZL_GAME_ASSET_DIR});
  engine::LayoutLoader::purgeCache();
  engine::SpriteFrameCache* sheets = engine::SpriteFrameCache::getInstance();
  sheets->removeSpriteFrames();
  engine::TextureCache::getInstance()->removeAllTextures();
  // A sheet's .plist and .png share one base name, so one entry gives both paths.
  for (const char* sheet : {"UI/bgPlist", "ROLE/rolePlist", "UI/Plist1", "UI/Plist2"}) {
    ASSERT_TRUE(sheets->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png"))
        << sheet;
  }
  engine::UserDefault::getInstance()->setIntegerForKey(ProfileKeys::headId, 4);
  gameLayer* layer = addGameLayer();
  ASSERT_NE(layer, nullptr);
  // The height comes from the real layout, so only a lower bound is fixed here, and the hero's
  // place is worked out from worldHeight below.
  EXPECT_GT(layer->worldHeight, 1000.0f);
  EXPECT_EQ(layer->world->getContentSize().width, 1080.0f);
  EXPECT_EQ(layer->hero->getPosition(), engine::Vec2(270, layer->worldHeight / 2));
  ASSERT_NE(layer->headSprite, nullptr);
  EXPECT_EQ(layer->clickEffects.size(), 20u);
  EXPECT_NE(layer->imgBg, nullptr);
  startRound();
  EXPECT_GE(layer->obstacles.size(), 14u);
  // A width above 0 shows that the obstacle found its frame in the loaded sheets.
  EXPECT_GT(layer->obstacles.front().sprite->getContentSize().width, 0.0f);
  release();
  press(1);
  frames(1);
  EXPECT_TRUE(layer->clickEffects[0].busy);
  // Falling, the hero leaves the field and the round ends.
  for (int i = 0; i < 300 && RuntimeParam::getInstance()->getGameState() == GameState::Playing; ++i)
    frames(1);
  EXPECT_EQ(RuntimeParam::getInstance()->getGameState(), GameState::GameOver);
  frames(30);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// A field exactly as high as the course's margins (a damaged layout) still lays out its course:
// the draws that would divide by zero give their least value instead.
TEST_F(GameLayerSetUp, AFieldAsHighAsTheCoursesMarginsStillLaysOutACourse) {
  // Heights are text because they are spliced into the layout's own text.
  for (const char* height : {"600", "500"}) {
    SCOPED_TRACE(height);
    std::string layout = fixtureText("gameLayer.csb");
    const std::string from = "\"size\": [1080, 1920]},";
    // The search starts at root_game, so a node of the same size earlier in the file is left
    // alone. If the name is missing, the inner find gives npos, the outer one does too, and the
    // assertion below stops the test.
    const std::size_t world = layout.find(from, layout.find("\"root_game\""));
    ASSERT_NE(world, std::string::npos);
    layout.replace(world, from.size(), std::string("\"size\": [1080, ") + height + "]},");
    overrideAsset("gameLayer.csb", layout);
    engine::LayoutLoader::purgeCache();
    gameLayer* layer = addGameLayer();
    ASSERT_NE(layer, nullptr);
    // The cast drops the fraction so that 600.0f becomes "600" and can be compared with the text
    // put into the layout.
    EXPECT_EQ(std::to_string(static_cast<int>(layer->worldHeight)), height);
    startRound();
    EXPECT_GE(layer->obstacles.size(), 14u);
    // Draws batches directly instead of playing up to them. With 50 random draws the different
    // kinds of batch are very likely to come up; getting through them is the check.
    for (int batch = 0; batch < 50; ++batch) layer->drawRandLine();  // zigzags among them
    layer->removeFromParent();
    frames(1);
  }
}

}  // namespace
}  // namespace game::test
