// The tutorial round: the hero's demonstration with its alternating prompts, and the hand-over
// to a game layer and the home screen after OK.
#include "game/helpGameLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/TextureCache.hpp"
#include "engine/label/Label.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/streak/MotionStreak.hpp"
#include "engine/ui/Button.hpp"
#include "game/fadeoutLayer.h"
#include "game/gameLayer.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "tests/support/HeadFrames.hpp"
#include "tests/support/HelpGameLayerFixture.hpp"

namespace {

using game::test::HelpGameLayerTest;

TEST_F(HelpGameLayerTest, StartsWithTheHeroFlyingStraightAndThePromptsOffScreen) {
  profile()->setIntegerForKey(ProfileKeys::headId, 7);
  helpGameLayer* tutorial = open();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(RuntimeParam::getInstance()->gameState, GameState::Tutorial);
  EXPECT_EQ(messages, std::vector<std::string>{MSG_BG_MOVE_TRUE});

  ASSERT_NE(tutorial->world, nullptr);
  // The hero starts at half this height, 767.5.
  EXPECT_FLOAT_EQ(tutorial->worldHeight, 1535.0f);
  ASSERT_NE(tutorial->hero, nullptr);
  EXPECT_EQ(tutorial->hero->getParent(), tutorial->world);
  EXPECT_EQ(tutorial->hero->getPosition(), engine::Vec2(270.0f, 767.5f));
  ASSERT_NE(tutorial->headSprite, nullptr);
  EXPECT_TRUE(tutorial->headSprite->isFrameDisplayed(
      engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ROLE/ROLE7.png")));
  EXPECT_FLOAT_EQ(tutorial->headSprite->getScale(), 0.7f);
  ASSERT_NE(tutorial->trail, nullptr);
  ASSERT_NE(tutorial->okButton, nullptr);
  EXPECT_EQ(tutorial->okButton->getPosition(), engine::Vec2(540.0f, 1385.0f));
  ASSERT_NE(tutorial->hand, nullptr);
  ASSERT_NE(tutorial->tapLabel, nullptr);
  ASSERT_NE(tutorial->holdLabel, nullptr);
  // One whole screen to the left and below, the place where prompts are parked while not in use.
  EXPECT_EQ(tutorial->hand->getPosition(), engine::Vec2(-1080.0f, -1920.0f));

  runFrames(10);
  EXPECT_FLOAT_EQ(tutorial->hero->getPositionX(), 270.0f + 10 * 500.0f / 60.0f);
  // At 500 units a second, ten frames bring the hero to about x 353, still short of 500, so
  // neither his height nor the prompt has changed.
  EXPECT_FLOAT_EQ(tutorial->hero->getPositionY(), 767.5f);  // straight until past x 500
  EXPECT_EQ(prompt(tutorial), 0);
}

// Plays eight seconds and checks the prompt after each frame: 1 is the one for holding, 2 the one
// for letting go, and 0 means none is up yet. Changes are collected in a list, which must
// alternate.
TEST_F(HelpGameLayerTest, ThePromptsAlternateWithTheHerosRiseAndFall) {
  helpGameLayer* tutorial = open();
  ASSERT_NE(tutorial, nullptr);
  std::vector<int> prompts;
  float lowest = 1e9f, highest = -1e9f;
  float handTime = 0;
  for (int i = 0; i < 60 * 8; ++i) {
    // The prompt is chosen from the height at which the frame began. Near the middle the frame's
    // own movement can carry the hero across 960, so the height after it could contradict the
    // prompt.
    const float yBefore = tutorial->hero->getPositionY();
    runFrames(1);
    const int shown = prompt(tutorial);
    if (shown == 0) continue;
    if (prompts.empty() || prompts.back() != shown) {
      prompts.push_back(shown);
      // A new prompt may start the hand's animation afresh, so the comparison of its time starts
      // again from zero and resumes with the following frame.
      handTime = 0;
    } else {
      // The hand plays its animation on, it is not started again every frame.
      EXPECT_GT(tutorial->hand->getTrackTime(), handTime);
      handTime = tutorial->hand->getTrackTime();
    }
    // Below the middle of the screen the hero gains upward speed, above it he loses it.
    const float y = tutorial->hero->getPositionY();
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    if (shown == 1) {
      EXPECT_TRUE(tutorial->holding);
      EXPECT_LE(yBefore, 960.0f);
      EXPECT_EQ(tutorial->tapLabel->getString(), "TAP&            \n TO PUSH STRING UP");
      EXPECT_EQ(tutorial->holdLabel->getPosition(), engine::Vec2(540.0f, 360.0f));
    } else {
      EXPECT_FALSE(tutorial->holding);
      EXPECT_GT(yBefore, 960.0f);
      EXPECT_EQ(tutorial->tapLabel->getString(), "RELEASE TO FALL DOWN");
      EXPECT_EQ(tutorial->holdLabel->getPosition(), engine::Vec2(-1080.0f, -1920.0f));
    }
    EXPECT_EQ(tutorial->hand->getPosition(), engine::Vec2(540.0f, 620.0f));
    EXPECT_EQ(tutorial->tapLabel->getPosition(), engine::Vec2(540.0f, 360.0f));
  }
  ASSERT_GE(prompts.size(), 4u);
  // The hero starts below the middle, so the first prompt is 1, and the even places in the list
  // hold it from then on.
  for (std::size_t i = 0; i < prompts.size(); ++i) EXPECT_EQ(prompts[i], i % 2 == 0 ? 1 : 2);
  // The hero must really have been on both sides of the middle, otherwise the checks in the loop
  // would prove little.
  EXPECT_LT(lowest, 960.0f);
  EXPECT_GT(highest, 960.0f);
}

TEST_F(HelpGameLayerTest, AFrameLongerThanFortyMillisecondsMovesNothing) {
  helpGameLayer* tutorial = open();
  // Half a second at 500 units a second takes the hero from x 270 to about 520, past the straight
  // stretch, so that his vertical speed is in play as well.
  for (int i = 0; i < 30; ++i) tutorial->update(1.0f / 60.0f);
  const engine::Vec2 hero = tutorial->hero->getPosition();
  const float velocity = tutorial->velocityY;
  // 50 ms is over the limit, so the whole step is dropped, not shortened: position and speed both
  // stay. The 33 ms step below is under it and moves him.
  tutorial->update(0.05f);
  EXPECT_EQ(tutorial->hero->getPosition(), hero);
  EXPECT_EQ(tutorial->velocityY, velocity);
  tutorial->update(1.0f / 30.0f);  // 30 frames a second still runs
  EXPECT_NE(tutorial->hero->getPosition(), hero);
}

// This head is a skeleton in place of a sprite, so exactly one of the two pointers is set. Only
// the chosen id is stored here; no unlocking is written to the profile.
TEST_F(HelpGameLayerTest, HeadTwentyGetsItsAnimatedHeadWhetherOrNotItIsUnlocked) {
  profile()->setIntegerForKey(ProfileKeys::headId, 20);
  helpGameLayer* tutorial = open();
  ASSERT_NE(tutorial->headSkeleton, nullptr);
  EXPECT_EQ(tutorial->headSprite, nullptr);
  EXPECT_EQ(tutorial->headSkeleton->getParent(), tutorial->hero);
  EXPECT_FLOAT_EQ(tutorial->headSkeleton->getScale(), 0.7f);
  runFrames(1);
  EXPECT_EQ(tutorial->headSkeleton->getCurrentAnimationName(), "animation");
}

// The tutorial dresses the hero as the round does: a stored id that names no head wears head 0.
TEST_F(HelpGameLayerTest, AHeadIdThatNamesNoHeadWearsHeadZeroAsInTheRound) {
  // One value below the range and two above it. Sprite and trail must both fall back to head 0,
  // and the log must name the rejected id.
  for (const int stored : {-1, 22, 1000}) {
    SCOPED_TRACE(stored);
    profile()->setIntegerForKey(ProfileKeys::headId, stored);
    helpGameLayer* tutorial = open();
    ASSERT_NE(tutorial->headSprite, nullptr);
    EXPECT_EQ(tutorial->headSkeleton, nullptr);
    EXPECT_TRUE(tutorial->headSprite->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ROLE/ROLE0.png")));
    ASSERT_NE(tutorial->trail, nullptr);
    EXPECT_EQ(tutorial->trail->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("ROLE/w0.png"));
    EXPECT_TRUE(logged("\"headId\" " + std::to_string(stored) + " is no head"));
    // Taken off the scene before the next pass opens another tutorial.
    tutorial->removeFromParent();
  }
}

}  // namespace
