/*
 * Plays the timeline of homepage.csb on its node tree, one frame at a time, and checks the values
 * it writes to the nodes. A timeline is made by the loader, given a range with gotoFrameAndPlay
 * and run as an action; the first step then shows the start frame, so frame n of a range needs n +
 * 1 steps. The tests cover ranges, looping, callbacks, speed, pausing, cloning and nodes that are
 * missing or go away. The last test needs no scene and checks the interpolation of single tracks.
 */
#include "engine/ui/Timeline.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/scene/Layer.hpp"

namespace engine::test {
namespace {

class TimelineTest : public UiFixture {
 protected:
  // The root must be in the running scene, or runFrames would not step its actions. A failed
  // ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use the root without
  // checking it.
  void SetUp() override {
    UiFixture::SetUp();
    root = LayoutLoader::createNode("homepage.csb", director()->getVisibleSize());
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    panel4 = root->getChildByName("Panel_4");
    panel3 = root->getChildByName("Panel_3");
    panel8 = root->getChildByName("Panel_8");
    help = root->findChildByName("btn_help");
    marker = root->findChildByName("Image_1");
  }
  /// Runs the file's timeline on `target` playing start–end, from the next frame on.
  Timeline* play(Node* target, int start, int end, bool loop = false) {
    // A new timeline for each call, with its range set before it starts to run. The caller gets
    // the pointer to steer or inspect it later.
    Timeline* timeline = LayoutLoader::createTimeline("homepage.csb");
    timeline->gotoFrameAndPlay(start, end, loop);
    target->runAction(timeline);
    return timeline;
  }

  Node* root = nullptr;
  Node* panel4 = nullptr;
  Node* panel3 = nullptr;
  Node* panel8 = nullptr;
  Node* help = nullptr;
  Node* marker = nullptr;
};

TEST_F(TimelineTest, EntranceThenExitAfterAStop) {
  Timeline* entrance = play(root, 0, 139);
  runFrames(1);  // the first step shows the start frame
  EXPECT_EQ(entrance->getCurrentFrame(), 0);
  // The keyframes hold absolute positions: x becomes 270, although the layout at 600 wide had put
  // the panel at 300.
  EXPECT_EQ(panel4->getPosition(), Vec2(270, -100));
  EXPECT_EQ(panel3->getOpacity(), 0);
  EXPECT_EQ(panel8->getScaleX(), 0.5f);
  EXPECT_FALSE(marker->isVisible());

  runFrames(30);  // frame 30
  EXPECT_EQ(entrance->getCurrentFrame(), 30);
  // Panel_4 rises by 676 from -100 to 576 over frames 0 to 60; halfway it is at 238.
  EXPECT_NEAR(panel4->getPositionY(), -100 + 676 * 30 / 60.0, 1e-3);
  EXPECT_EQ(panel3->getOpacity(), 255);
  EXPECT_NEAR(panel8->getScaleX(), 0.65, 1e-5);
  EXPECT_NEAR(panel8->getScaleY(), 0.95, 1e-5);
  // The rotation runs over the whole entrance, so frame 30 gives about 19.4 degrees.
  EXPECT_NEAR(help->getRotation(), 90 * 30 / 139.0, 1e-3);

  // 30 + 39 = 69, the last frame before the step; visibility is not blended.
  runFrames(39);  // frame 69: the marker's visibility steps at 70
  EXPECT_FALSE(marker->isVisible());
  runFrames(1);
  EXPECT_TRUE(marker->isVisible());

  runFrames(69);  // frame 139, the end of the entrance
  EXPECT_EQ(entrance->getCurrentFrame(), 139);
  EXPECT_FALSE(entrance->isPlaying());
  runFrames(10);  // held, and still on the node
  EXPECT_EQ(panel4->getPosition(), Vec2(270, 576));
  EXPECT_NEAR(help->getRotation(), 90, 1e-4);
  // A finished timeline remains a running action of the node, which is why stopAllActions comes
  // before the exit is played.
  EXPECT_EQ(root->getNumberOfRunningActions(), 1u);

  root->stopAllActions();
  Timeline* exit = play(root, 139, 190);
  runFrames(1);
  EXPECT_EQ(exit->getCurrentFrame(), 139);
  EXPECT_EQ(panel4->getPosition(), Vec2(270, 576));
  runFrames(25);
  // The way back takes 51 frames, from 139 to 190; 25 of them lead to about 244.6.
  EXPECT_NEAR(panel4->getPositionY(), 576 - 676 * 25 / 51.0, 1e-3);
  runFrames(26);  // frame 190
  EXPECT_EQ(exit->getCurrentFrame(), 190);
  EXPECT_EQ(panel4->getPosition(), Vec2(270, -100));
  EXPECT_EQ(panel3->getOpacity(), 0);
  EXPECT_NEAR(help->getRotation(), 90, 1e-4);  // that track ended at 139 and holds
  EXPECT_EQ(panel8->getScaleY(), 2);
}

TEST_F(TimelineTest, ARangeBeyondTheLastKeyframeHoldsTheLastValues) {
  Timeline* t = play(root, 180, 400);
  runFrames(1);
  // Frame 180 is 41 frames into the exit movement that starts at 139.
  EXPECT_NEAR(panel4->getPositionY(), 576 - 676 * 41 / 51.0, 1e-3);
  runFrames(220);
  // The range is not cut to the file's length of 190: the count goes on to 400 while the values
  // stay as they are.
  EXPECT_EQ(t->getCurrentFrame(), 400);
  EXPECT_FALSE(t->isPlaying());
  EXPECT_EQ(panel4->getPosition(), Vec2(270, -100));
}

TEST_F(TimelineTest, LoopingWrapsToTheStartAndCallsBack) {
  Timeline* t = play(root, 0, 10, true);
  int wraps = 0;
  t->setLastFrameCallFunc([&] { ++wraps; });
  std::vector<int> frames;
  for (int i = 0; i < 22; ++i) {
    runFrames(1);
    frames.push_back(t->getCurrentFrame());
  }
  // Frame 10 does not appear: the step that would reach it shows frame 0 instead. A round thus
  // takes 10 steps, and 22 steps contain two wraps.
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
  EXPECT_EQ(wraps, 2);
  EXPECT_TRUE(t->isPlaying());
}

TEST_F(TimelineTest, ASinglePlayCallsBackOnceAtItsEndAndCanBePlayedAgain) {
  Timeline* t = play(root, 35, 70);
  int ends = 0;
  t->setLastFrameCallFunc([&] { ++ends; });
  // Reaching frame 70 takes 1 + 35 = 36 steps; the remaining four show that the callback does not
  // repeat while the end is held.
  runFrames(40);
  EXPECT_EQ(ends, 1);
  t->gotoFrameAndPlay(35, 70, false);  // the same action again, as the touch effects do
  runFrames(1);
  EXPECT_EQ(t->getCurrentFrame(), 35);
  runFrames(35);
  EXPECT_EQ(ends, 2);
}

TEST_F(TimelineTest, SpeedAndPause) {
  Timeline* t = play(root, 0, 100);
  t->setTimeSpeed(2);
  // The first step shows frame 0 and the other ten advance by 2 each, giving 20.
  runFrames(11);
  EXPECT_EQ(t->getCurrentFrame(), 20);
  t->pause();
  runFrames(5);
  EXPECT_EQ(t->getCurrentFrame(), 20);
  t->resume();
  runFrames(1);
  // Continues from 20 with the speed of 2 still in force; no step is spent on showing frame 20
  // again.
  EXPECT_EQ(t->getCurrentFrame(), 22);
  t->gotoFrameAndPause(60);  // shown at once while running
  EXPECT_EQ(panel4->getPosition(), Vec2(270, 576));
  runFrames(3);
  EXPECT_EQ(t->getCurrentFrame(), 60);
}

TEST_F(TimelineTest, NothingChangesBeforeAPlayOrAfterARefusedOne) {
  const Vec2 before = panel4->getPosition();
  Timeline* t = LayoutLoader::createTimeline("homepage.csb");
  // Running without a range: the timeline is on the node but writes nothing, or the panel would
  // have jumped to its start keyframe.
  root->runAction(t);
  runFrames(5);
  EXPECT_EQ(panel4->getPosition(), before);
  t->gotoFrameAndPlay(50, 10, false);
  EXPECT_TRUE(logged({"homepage.csb", "start frame 50 is after end frame 10"}));
  // A refused range must not start the timeline that is already on the node.
  runFrames(5);
  EXPECT_EQ(panel4->getPosition(), before);
  EXPECT_FALSE(t->isPlaying());
}

TEST_F(TimelineTest, RunsOnANodeAboveTheLayoutRoot) {
  // The game plays its layout's timeline on the layer that holds the layout.
  Layer* layer = Layer::create();
  // The parent may hold the only reference, so removal could destroy the tree. The extra one
  // bridges the gap until the layer holds its own.
  root->retain();
  root->removeFromParent();
  layer->addChild(root);
  root->release();
  scene->addChild(layer);
  // A range of a single frame: the first step already shows frame 60, where the panel has arrived.
  play(layer, 60, 60);
  runFrames(1);
  EXPECT_EQ(panel4->getPosition(), Vec2(270, 576));
}

TEST_F(TimelineTest, MissingNodesAreLoggedAndSkipped) {
  Node* other = Node::create();
  other->setName("other");
  Node* p = Node::create();
  p->setName("Panel_3");
  other->addChild(p);
  scene->addChild(other);
  // Only Panel_3 exists below this node; the tracks of the other nodes have no target, yet its own
  // must still play.
  play(other, 0, 30);
  runFrames(31);
  EXPECT_EQ(p->getOpacity(), 255);
  EXPECT_TRUE(logged({"homepage.csb", "no node \"Panel_4\" below \"other\""}));
  EXPECT_TRUE(logged({"no node \"Panel_7/btn_help\""}));
}

TEST_F(TimelineTest, ANodeThatGoesAwayIsLeftAlone) {
  play(root, 0, 139);
  runFrames(10);
  panel4->removeFromParent();  // destroyed: the root held its only reference
  panel4 = nullptr;
  // 20 steps in all, so frame 19. The timeline must go on with the other tracks and not touch the
  // removed panel.
  runFrames(10);
  EXPECT_EQ(panel3->getOpacity(), 162);  // 255 × 19 / 30, rounded
}

TEST_F(TimelineTest, CloneReplaysTheSameRange) {
  Timeline* t = LayoutLoader::createTimeline("homepage.csb");
  t->gotoFrameAndPlay(30, 60, false);
  Timeline* copy = t->clone();
  // Only the copy is run, so its range must have come over from the original, which has not played
  // a single frame.
  root->runAction(copy);
  runFrames(1);
  EXPECT_EQ(copy->getCurrentFrame(), 30);
  EXPECT_EQ(copy->getEndFrame(), 60);
}

TEST(TimelineTrackTest, ValuesBetweenAndBeyondKeyframes) {
  // Position blends between keyframes: frame 15 is halfway from (0, 0) to (10, -10), so (5, -5).
  // Visibility keeps the earlier value until the next keyframe is reached: 0 at 19.5, 1 at 20.
  TimelineTrack move{
      "n", TimelineProperty::POSITION, {{10, Vec2(0, 0)}, {20, Vec2(10, -10)}, {30, Vec2(10, 10)}}};
  TimelineTrack show{"n", TimelineProperty::VISIBLE, {{10, Vec2(0, 0)}, {20, Vec2(1, 0)}}};
  struct Case {
    double frame;
    Vec2 position;
    float visible;
  };
  // Frames 0 and 99 lie outside the keyframes and get the first and last values.
  const Case cases[] = {{0, Vec2(0, 0), 0},           {10, Vec2(0, 0), 0},    {15, Vec2(5, -5), 0},
                        {19.5, Vec2(9.5f, -9.5f), 0}, {20, Vec2(10, -10), 1}, {25, Vec2(10, 0), 1},
                        {99, Vec2(10, 10), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_NEAR(move.valueAt(c.frame).x, c.position.x, 1e-5);
    EXPECT_NEAR(move.valueAt(c.frame).y, c.position.y, 1e-5);
    EXPECT_EQ(show.valueAt(c.frame).x, c.visible);
  }
  // A track without keyframes gives a default Vec2.
  EXPECT_EQ(TimelineTrack{}.valueAt(5), Vec2());
}

}  // namespace
}  // namespace engine::test
