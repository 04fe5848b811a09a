/*
 * Checks the scene tree: child order and lookup, transforms, cascading colours, enter and exit
 * events, and above all lifetime. Many tests depend on reference counts. A created node is also
 * held by the autorelease pool, which a frame or an explicit clear() drains, so a test that wants
 * a node destroyed at a given moment drains the pool first and leaves the tree as the only holder.
 * ProbeNode reports destruction through a flag or the events list, and frames are run by hand to
 * see which schedules and actions still fire.
 */
#include "engine/scene/Node.hpp"

#include <gtest/gtest.h>

#include "SceneFixture.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/scene/ActionManager.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scheduler.hpp"
#include "engine/scene/Touch.hpp"

// Game classes as the game writes them: outside the engine's namespace, named as the game names
// them; one states another name than its C++ one.
class homeLayer : public engine::Node {};
// The name it states wins over the C++ class name, also when asked through a base pointer.
class ShopScreenImpl : public engine::Node {
 public:
  std::string getTypeName() const override { return "shopLayer"; }
};

namespace engine::test {
namespace {

class probeLayer : public Node {};

class NodeTest : public SceneFixture {
 protected:
  // Log shared by the probe nodes of one test. They append "name:event" as things happen, so it
  // also shows the order between nodes.
  std::vector<std::string> events;
};

// Joins the children's names in their stored order, so with one-letter names a whole child order
// can be compared as one string.
std::string names(const Node* parent) {
  std::string out;
  for (const Node* child : parent->getChildren()) out += child->getName();
  return out;
}

Node* named(const std::string& name) {
  Node* n = Node::create();
  n->setName(name);
  return n;
}

TEST_F(NodeTest, TheTypeNameIsTheClassOwnNameUnlessTheClassStatesAnother) {
  EXPECT_EQ(Node::create()->getTypeName(), "Node");
  EXPECT_EQ(Scene::create()->getTypeName(), "Scene");
  EXPECT_EQ(LayerGradient::create()->getTypeName(), "LayerGradient");
  // homeLayer declares no getTypeName() of its own, so the name has to come from the type itself.
  EXPECT_EQ(createObject<homeLayer>()->getTypeName(), "homeLayer");
  // In namespaces of its own: the namespaces are dropped.
  EXPECT_EQ(createObject<probeLayer>()->getTypeName(), "probeLayer");
  const Node* shop = createObject<ShopScreenImpl>();
  EXPECT_EQ(shop->getTypeName(), "shopLayer");
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenByInsertion) {
  Node* parent = Node::create();
  parent->addChild(named("a"), 0);
  parent->addChild(named("b"), -1);
  parent->addChild(named("c"), 0);
  parent->addChild(named("d"), 2);
  parent->addChild(named("e"), -1);
  parent->addChild(named("f"));  // the child's own order, 0
  // The orders are b and e at -1, then a, c and f at 0, then d at 2; equal orders keep the
  // sequence of adding.
  EXPECT_EQ(names(parent), "beacfd");

  // A changed order puts the child after its new peers, as if it had just been added.
  parent->getChildByName("a")->setLocalZOrder(0);
  // The order of "a" was 0 already; setting it again still moves it behind c and f.
  EXPECT_EQ(names(parent), "becfad");
  parent->getChildByName("d")->setLocalZOrder(-1);
  // At -1, "d" goes behind b and e, which were there before it, and in front of the zeros.
  EXPECT_EQ(names(parent), "bedcfa");
  parent->reorderChild(parent->getChildByName("b"), 5);
  EXPECT_EQ(names(parent), "edcfab");
  EXPECT_EQ(parent->getChildrenCount(), 6u);
}

TEST_F(NodeTest, AddChildSetsTagOrNameAndParent) {
  Node* parent = Node::create();
  Node* tagged = Node::create();
  Node* byName = Node::create();
  parent->addChild(tagged, 3, 42);
  parent->addChild(byName, 1, std::string("label"));
  EXPECT_EQ(tagged->getTag(), 42);
  EXPECT_EQ(tagged->getLocalZOrder(), 3);
  EXPECT_EQ(byName->getName(), "label");
  EXPECT_EQ(tagged->getParent(), parent);
  EXPECT_EQ(parent->getChildByTag(42), tagged);
  EXPECT_EQ(parent->getChildByName("label"), byName);
  EXPECT_EQ(parent->getChildByTag(7), nullptr);

  // A node with a parent cannot be added elsewhere, nor can a node be added below itself.
  Node* other = Node::create();
  // The call is refused and changes nothing; the node has to be removed from its parent first.
  other->addChild(tagged);
  EXPECT_EQ(tagged->getParent(), parent);
  // If this were accepted, parent and child would contain each other, and a walk down the tree
  // would not end.
  tagged->addChild(parent);
  EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, ChildByNameIsDirectFindIsDepthFirstInChildOrder) {
  Node* root = Node::create();
  Node* first = named("first");
  Node* second = named("second");
  Node* deepA = named("target");
  Node* deepB = named("target");
  root->addChild(second, 1);
  root->addChild(first, 0);
  first->addChild(named("x"));
  first->getChildByName("x")->addChild(deepA);  // first → x → target
  second->addChild(deepB);                      // second → target
  EXPECT_EQ(root->getChildByName("target"), nullptr);
  // The child at order 0 is searched to the bottom before its sibling at order 1, although it was
  // added later. So the target two levels below "first" wins over the one directly below "second",
  // which a search level by level would have found.
  EXPECT_EQ(root->findChildByName("target"), deepA);
  EXPECT_EQ(second->findChildByName("target"), deepB);
  EXPECT_EQ(root->findChildByName("missing"), nullptr);
}

TEST_F(NodeTest, RemoveByTagNameAndAll) {
  Node* parent = Node::create();
  parent->addChild(named("a"), 0, 1);
  parent->getChildByTag(1)->setName("a");
  parent->addChild(named("b"));
  parent->addChild(named("c"));
  parent->removeChildByTag(1);
  EXPECT_EQ(names(parent), "bc");
  parent->removeChildByName("c");
  EXPECT_EQ(names(parent), "b");
  parent->removeChildByName("nothing");
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, RemovedChildIsReleasedOrSurvivesWithAnotherReference) {
  bool kept = false;
  bool dropped = false;
  Node* parent = Node::create();
  ProbeNode* a = ProbeNode::create();
  ProbeNode* b = ProbeNode::create();
  a->destroyed = &kept;
  b->destroyed = &dropped;
  parent->addChild(a);
  parent->addChild(b);
  // Nothing else holds the parent, so without this reference the drain below would destroy it
  // together with its children.
  parent->retain();
  director()->mainLoop();  // drains the pool: the parent's references are the only ones
  a->retain();
  a->removeFromParent();
  EXPECT_FALSE(kept);
  EXPECT_EQ(a->getParent(), nullptr);
  // The parent held the last reference to b, so b is destroyed inside this call and must not be
  // used afterwards.
  b->removeFromParent();
  EXPECT_TRUE(dropped);
  a->release();
  EXPECT_TRUE(kept);
  parent->release();
}

TEST_F(NodeTest, DestroyedParentReleasesChildren) {
  bool childGone = false;
  // Made with new, so the pool does not hold it: the single release() below destroys it at once.
  Node* parent = new Node();
  ProbeNode* child = ProbeNode::create();
  child->destroyed = &childGone;
  child->retain();
  parent->addChild(child);
  parent->release();
  EXPECT_FALSE(childGone);
  // The dying parent clears the child's back pointer; a child that outlives it would otherwise
  // point at freed memory.
  EXPECT_EQ(child->getParent(), nullptr);
  child->release();
  // The test's reference is gone, but the pool still holds one from create(); the end of the frame
  // drops it.
  director()->mainLoop();
  EXPECT_TRUE(childGone);
}

// One placement of a node, a point in its own space, and where that point must land in the world.
struct TransformCase {
  const char* what;
  Vec2 position;
  Vec2 anchor;
  Size size;
  float scaleX;
  float scaleY;
  float rotation;
  bool ignoreAnchor;
  Vec2 local;
  Vec2 expectedWorld;
};

class NodeTransformTest : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

// The offset from the anchor point is scaled, rotated and added to the position. In "rotation and
// scale" the anchor point is (10, 5), so (20, 5) is (10, 0) away from it, scaled to (20, 0),
// turned clockwise to (0, -20), and ends at (100, 80). With the anchor ignored, the offset is
// taken from the corner.
TEST_P(NodeTransformTest, NodeToWorldMapsLocalPoints) {
  const TransformCase& c = GetParam();
  Node* n = Node::create();
  n->setPosition(c.position);
  n->setAnchorPoint(c.anchor);
  n->setContentSize(c.size);
  n->setScale(c.scaleX, c.scaleY);
  n->setRotation(c.rotation);
  n->ignoreAnchorPointForPosition(c.ignoreAnchor);
  const Vec2 world = n->convertToWorldSpace(c.local);
  EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3) << c.what;
  EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3) << c.what;
  // The way back needs the inverse transform, which exists only while neither scale is 0; the
  // cases keep to that. The tolerance allows for rounding in the rotation.
  const Vec2 back = n->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
  EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"position only", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {5, 5}, {15, 25}},
        TransformCase{"anchor centre", {100, 100}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, false, {0, 0}, {90, 95}},
        TransformCase{
            "anchor ignored", {100, 100}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, true, {0, 0}, {100, 100}},
        TransformCase{
            "scale about anchor", {100, 100}, {0.5f, 0.5f}, {20, 10}, 2, 3, 0, false, {20, 10}, {120, 115}},
        // 90° clockwise: the point 10 to the right of the anchor ends up 10 below it.
        TransformCase{
            "rotation clockwise", {100, 100}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90, false, {20, 5}, {100, 90}},
        TransformCase{
            "rotation and scale", {100, 100}, {0.5f, 0.5f}, {20, 10}, 2, 2, 90, false, {20, 5}, {100, 80}},
        TransformCase{
            "point above rotates right", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {0, 10}, {10, 0}},
        TransformCase{
            "minus 90 is anticlockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, -90, false, {10, 0}, {0, 10}},
        TransformCase{"flip x", {50, 0}, {0, 0}, {10, 10}, -1, 1, 0, false, {10, 0}, {40, 0}}));

TEST_F(NodeTest, WorldTransformComposesParents) {
  Node* parent = Node::create();
  parent->setPosition(100, 200);
  parent->setScale(2);
  parent->setRotation(90);
  Node* child = Node::create();
  child->setPosition(10, 0);
  child->setContentSize(Size(4, 4));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  parent->addChild(child);
  // The child's anchor sits at (10, 0) in the parent: scaled to 20, turned clockwise to (0, -20).
  const Vec2 anchorWorld = child->convertToWorldSpaceAR(Vec2::ZERO);
  EXPECT_NEAR(anchorWorld.x, 100, 1e-3);
  EXPECT_NEAR(anchorWorld.y, 180, 1e-3);
  const Vec2 nodeAR = child->convertToNodeSpaceAR(Vec2(100, 180));
  EXPECT_NEAR(nodeAR.x, 0, 1e-3);
  EXPECT_NEAR(nodeAR.y, 0, 1e-3);
  Touch touch(0, Vec2(100, 180));
  // Without AR the result counts from the node's corner and not from its anchor. The anchor is in
  // the middle of the 4 × 4 node, so the touch on it reads (2, 2).
  const Vec2 inNode = child->convertTouchToNodeSpace(&touch);
  EXPECT_NEAR(inNode.x, 2, 1e-3);
  EXPECT_NEAR(inNode.y, 2, 1e-3);
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
  Node* n = Node::create();
  n->setContentSize(Size(20, 10));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setPosition(100, 100);
  const Rect plain = n->getBoundingBox();
  EXPECT_FLOAT_EQ(plain.getMinX(), 90);
  EXPECT_FLOAT_EQ(plain.getMinY(), 95);
  EXPECT_FLOAT_EQ(plain.size.width, 20);
  n->setRotation(90);
  n->setScale(2);
  // Scaled by 2 the node measures 40 × 20; turned by 90° it is 20 wide and 40 high around (100,
  // 100), so x runs from 90 to 110 and y from 80 to 120.
  const Rect turned = n->getBoundingBox();
  EXPECT_NEAR(turned.getMinX(), 90, 1e-3);
  EXPECT_NEAR(turned.getMaxX(), 110, 1e-3);
  EXPECT_NEAR(turned.getMinY(), 80, 1e-3);
  EXPECT_NEAR(turned.getMaxY(), 120, 1e-3);
}

TEST_F(NodeTest, DisplayedOpacityAndColorCascadeOnlyWhenTheParentCascades) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacity(255);
  parent->setColor(Color3B(255, 0, 128));
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
  // Switching the cascade on must reach children that are already there: the child shows 128 below
  // without being set again.
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  child->setOpacity(128);
  // Both opacities multiply: 128 × 128 / 255 = 64.25, shown as 64. The child's own colour is
  // white, so the product in the next check is simply the parent's colour.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(NodeTest, PropertiesKeepWhatIsSet) {
  Node* n = Node::create();
  EXPECT_EQ(n->getTag(), kInvalidTag);
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->getOpacity(), 255);
  EXPECT_EQ(n->getAnchorPoint(), Vec2::ZERO);
  n->setPositionX(3);
  n->setPositionY(4);
  EXPECT_EQ(n->getPosition(), Vec2(3, 4));
  n->setScaleX(2);
  n->setScaleY(5);
  EXPECT_FLOAT_EQ(n->getScaleX(), 2);
  EXPECT_FLOAT_EQ(n->getScaleY(), 5);
  n->setVisible(false);
  EXPECT_FALSE(n->isVisible());
}

TEST_F(NodeTest, EnterAndExitFollowTheStage) {
  ProbeNode* parent = ProbeNode::create(&events, "p");
  ProbeNode* child = ProbeNode::create(&events, "c");
  parent->addChild(child);
  EXPECT_FALSE(parent->isRunning());
  scene->addChild(parent);
  EXPECT_TRUE(parent->isRunning());
  EXPECT_TRUE(child->isRunning());
  // The whole subtree enters, parent first, before the first node is told that entering is done.
  EXPECT_EQ(events, (std::vector<std::string>{"p:enter", "c:enter", "p:enterDone", "c:enterDone"}));
  EXPECT_EQ(child->getScene(), scene);

  events.clear();
  // No cleanup event follows, because clean-up was declined. The pool has not been drained yet, so
  // it still holds the parent for the second round.
  parent->removeFromParentAndCleanup(false);
  EXPECT_EQ(events, (std::vector<std::string>{"p:exit", "c:exit"}));
  EXPECT_FALSE(child->isRunning());

  events.clear();
  scene->addChild(parent);
  scene->removeChild(parent);
  // Drops the last references. The parent reports its destruction before the child, which it still
  // holds at that moment.
  AutoreleasePool::current().clear();
  EXPECT_EQ(events, (std::vector<std::string>{"p:enter", "c:enter", "p:enterDone", "c:enterDone", "p:exit",
                                              "c:exit", "p:cleanup", "c:cleanup", "p:destroy", "c:destroy"}));
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsSchedulesAndActionsForLater) {
  ProbeNode* n = ProbeNode::create();
  // Keeps the node alive while it is off stage, since the frames run there drain the pool.
  n->retain();
  scene->addChild(n);
  n->scheduleUpdate();
  int ticks = 0;
  n->schedule([&ticks](float) { ++ticks; }, 0, "tick");
  // Long enough to be still running when the actions are counted off stage.
  n->runAction(RecordingInterval::create(10));
  runFrames(2);
  EXPECT_EQ(n->updates, 2);
  EXPECT_EQ(ticks, 2);

  n->removeFromParentAndCleanup(false);
  runFrames(3);  // off stage: everything waits
  EXPECT_EQ(n->updates, 2);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

  scene->addChild(n);
  runFrames(1);
  // Exactly one more: the frames spent off stage are not made up for.
  EXPECT_EQ(n->updates, 3);
  EXPECT_EQ(ticks, 3);

  n->removeFromParent();  // with clean-up: all gone
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(n->isScheduled("tick"));
  // Entering again resumes only what was kept, and after the clean-up nothing was, so the counts
  // stay at 3.
  scene->addChild(n);
  runFrames(2);
  EXPECT_EQ(n->updates, 3);
  EXPECT_EQ(ticks, 3);
  n->release();
}

TEST_F(NodeTest, ChildAddedToARunningParentEntersAtOnce) {
  ProbeNode* parent = ProbeNode::create(&events, "p");
  ProbeNode* late = ProbeNode::create(&events, "late");
  scene->addChild(parent);
  events.clear();
  parent->addChild(late);
  // The running parent is not entered a second time; only the new child gets events.
  EXPECT_EQ(events, (std::vector<std::string>{"late:enter", "late:enterDone"}));
}

// ---- Lifetime: a node removing itself or its parent from its own callbacks ---------------------

TEST_F(NodeTest, NodeRemovesItselfFromItsOwnUpdate) {
  bool gone = false;
  ProbeNode* n = ProbeNode::create();
  n->destroyed = &gone;
  scene->addChild(n);
  n->scheduleUpdate();
  n->onUpdate = [n, &gone](float) {
    n->removeFromParent();
    EXPECT_FALSE(gone) << "kept alive until the update returns";
  };
  AutoreleasePool::current().clear();  // the scene's reference is the only one
  director()->mainLoop();
  // The removal dropped the scene's reference, and whatever kept the node alive for its update has
  // let go by the end of the frame.
  EXPECT_TRUE(gone);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // Further frames would call into the destroyed node if its update were still registered.
  runFrames(2);
}

TEST_F(NodeTest, NodeRemovesItsParentFromItsOwnScheduleAndAction) {
  // The first pass removes the parent from a schedule, the second from an action; the callback is
  // the same.
  for (int viaAction = 0; viaAction < 2; ++viaAction) {
    bool parentGone = false;
    bool childGone = false;
    int calls = 0;
    ProbeNode* parent = ProbeNode::create();
    ProbeNode* child = ProbeNode::create();
    parent->destroyed = &parentGone;
    child->destroyed = &childGone;
    scene->addChild(parent);
    parent->addChild(child);
    auto removeParent = [child, &calls, &parentGone] {
      ++calls;
      // Taken before the removal, to compare with afterwards: the parent leaves the scene, but the
      // child stays attached to it.
      Node* removed = child->getParent();
      removed->removeFromParent();
      // The engine keeps the child and its parent alive until the callback returns.
      EXPECT_FALSE(parentGone);
      EXPECT_EQ(child->getParent(), removed);
      EXPECT_EQ(removed->getParent(), nullptr);
    };
    if (viaAction) {
      child->runAction(CallAction::create(removeParent));
    } else {
      child->schedule([removeParent](float) { removeParent(); }, 0, "kill");
    }
    // A sibling schedule in the same frame must not reach the freed node.
    child->scheduleOnce([&calls](float) { ++calls; }, 0, "later");
    // A reference left in the pool would hide the moment of destruction, because the nodes would
    // then live until the pool is drained.
    AutoreleasePool::current().clear();  // only the tree holds the nodes now
    director()->mainLoop();
    EXPECT_TRUE(parentGone) << "destroyed inside the frame, as soon as the callback returned";
    runFrames(2);
    EXPECT_TRUE(parentGone) << viaAction;
    EXPECT_TRUE(childGone) << viaAction;
    // In the first pass the removal also cancels "later", leaving 1 call. In the second "later"
    // has fired before the action starts, which makes 2.
    EXPECT_EQ(calls, viaAction ? 2 : 1) << "an action runs after the schedules of the frame";
  }
}

TEST_F(NodeTest, NodeRemovesItselfFromItsOwnAction) {
  bool gone = false;
  ProbeNode* n = ProbeNode::create();
  n->destroyed = &gone;
  scene->addChild(n);
  // Kept by the test, because its record is read after the node and its actions are gone.
  auto* after = keep(RecordingInterval::create(1));
  // Added before the other action, so the node is already cleaned up when that one would get its
  // first step.
  n->runAction(CallAction::create([n] { n->removeFromParent(); }));
  n->runAction(after);
  AutoreleasePool::current().clear();
  director()->mainLoop();
  EXPECT_TRUE(gone);
  EXPECT_TRUE(after->ts.empty()) << "the node's later action went with its clean-up";
  runFrames(2);
}

// A layer that leaves on a message and unregisters its handlers when destroyed, as the game's
// screens do: the post goes on safely past the destroyed observer.
class MessageLayer : public Node {
 public:
  // The handler captures the bare pointer and the notification centre outlives the layer, so this
  // is sound only because the destructor unregisters. The layer is returned autoreleased: whoever
  // wants to keep it adds it to a parent or retains it.
  static MessageLayer* create(int* calls) {
    auto* layer = new MessageLayer();
    layer->m_calls = calls;
    NotificationCenter::getInstance()->addObserver(layer, "MSG_LEAVE", [layer] {
      // Counted before the removal, as m_calls belongs to the layer and is gone with it.
      ++*layer->m_calls;
      layer->removeFromParent();  // destroys the layer: nothing after this touches it
    });
    layer->autorelease();
    return layer;
  }
  // Removes the handlers registered under this address; a later post would otherwise call one
  // whose layer no longer exists.
  ~MessageLayer() override { NotificationCenter::getInstance()->removeAllObservers(this); }

 private:
  // Points to the test's counter, which is not owned here and has to outlive the layer.
  int* m_calls = nullptr;
};

TEST_F(NodeTest, NodeRemovesItselfFromItsMessageHandler) {
  int calls = 0;
  scene->addChild(MessageLayer::create(&calls));
  scene->addChild(MessageLayer::create(&calls));
  AutoreleasePool::current().clear();
  NotificationCenter::getInstance()->postNotification("MSG_LEAVE");
  // Each layer destroys itself during the post, and the second is still reached after the first
  // has gone.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // Nothing was registered under a null observer, so the number of handlers removed is 0.
  EXPECT_EQ(NotificationCenter::getInstance()->removeAllObservers(static_cast<const void*>(nullptr)), 0);
  NotificationCenter::getInstance()->postNotification("MSG_LEAVE");
  // The destructors took the handlers out, so the second post finds nobody to call.
  EXPECT_EQ(calls, 2);
}

TEST_F(NodeTest, NothingFiresForADestroyedNode) {
  int ticks = 0;
  ProbeNode* n = ProbeNode::create();
  n->schedule([&ticks](float) { ++ticks; }, 0, "tick");
  n->scheduleUpdate();
  // Counts into the same variable as the schedule, so one check for 0 covers both.
  n->runAction(CallAction::create([&ticks] { ++ticks; }));
  // Never added, so everything waits; then the pool drains and the node is destroyed.
  runFrames(3);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(director()->getScheduler()->isTargetPaused(n));
}

TEST_F(NodeTest, CleanupStopsTheWholeSubtree) {
  Node* parent = Node::create();
  ProbeNode* child = ProbeNode::create();
  scene->addChild(parent);
  parent->addChild(child);
  child->scheduleUpdate();
  int ticks = 0;
  child->schedule([&ticks](float) { ++ticks; }, 0, "tick");
  child->runAction(RecordingInterval::create(1));
  // Holds the parent, and through it the child, so that the same subtree can go back on stage
  // later.
  parent->retain();
  // Only the parent is removed, but clean-up goes down the tree and clears the child's action and
  // schedules too.
  parent->removeFromParent();
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
  scene->addChild(parent);
  runFrames(2);
  // No frame ran before the removal, so even one update here would come from a registration that
  // survived it.
  EXPECT_EQ(child->updates, 0);
  EXPECT_EQ(ticks, 0);
  parent->release();
}

}  // namespace
}  // namespace engine::test
