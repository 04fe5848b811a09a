/*
 * Checks which listeners hear a touch or key, in what order, and for how long. A began event
 * passes through the listeners, for scene nodes from the topmost drawn down to the lowest; those
 * that return true have claimed the touch and get its later moves and its end or cancel, matched
 * by touch id. Most listeners come from one helper that logs each phase, so a test dispatches
 * input and compares the log. The lifetime tests clear the autorelease pool before dispatching, so
 * that removing a node in a handler really destroys it. Queued input is covered at the end, with
 * its delivery by the frame and its loss when the dispatcher is disabled.
 */
#include "engine/scene/EventDispatcher.hpp"

#include <gtest/gtest.h>

#include "SceneFixture.hpp"
#include "engine/scene/EventListenerKeyboard.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"
#include "engine/scene/EventTouch.hpp"
#include "engine/scene/Touch.hpp"

namespace engine::test {
namespace {

class EventDispatcherTest : public SceneFixture {
 protected:
  EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

  /// A listener on a new node (added to `parent` at z) that logs "<name>:<phase><id>".
  EventListenerTouchOneByOne* listenOn(Node* node, const std::string& name, bool claim, bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
      log.push_back(name + ":began" + std::to_string(t->getId()));
      return claim;
    };
    // The later phases are logged even for listeners that never claim, so a phase delivered to the
    // wrong listener would show up.
    l->onTouchMoved = [this, name](Touch* t, Event*) {
      log.push_back(name + ":moved" + std::to_string(t->getId()));
    };
    l->onTouchEnded = [this, name](Touch* t, Event*) {
      log.push_back(name + ":ended" + std::to_string(t->getId()));
    };
    l->onTouchCancelled = [this, name](Touch* t, Event*) {
      log.push_back(name + ":cancelled" + std::to_string(t->getId()));
    };
    // Registration comes after the handlers are set, because a listener without onTouchBegan is
    // refused.
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  // The parent keeps the node alive; z places it among its siblings, negative values behind the
  // parent itself.
  Node* child(Node* parent, int z) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
  }

  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventDispatcherTest, NodeDrawnOnTopHearsFirst) {
  Node* low = child(scene, 0);
  Node* high = child(scene, 1);
  Node* below = child(scene, -1);
  Node* sameZLater = child(scene, 0);  // added after `low`: drawn above it
  Node* insideLow = child(low, 0);     // drawn after its parent
  Node* behindLow = child(low, -1);    // drawn before its parent
  // The listeners are added in an order unlike the drawing order, to show that registration order
  // does not decide.
  listenOn(low, "low", false, false);
  listenOn(below, "below", false, false);
  listenOn(high, "high", false, false);
  listenOn(insideLow, "insideLow", false, false);
  listenOn(behindLow, "behindLow", false, false);
  listenOn(sameZLater, "sameZLater", false, false);
  dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
  // This is the drawing order reversed. The nodes are drawn as below, behindLow, low, insideLow,
  // sameZLater, high; a child with z 0 therefore hears before its parent, and one with z −1 after
  // it.
  EXPECT_EQ(log, (Log{"high:began0", "sameZLater:began0", "insideLow:began0", "low:began0",
                      "behindLow:began0", "below:began0"}));
}

TEST_F(EventDispatcherTest, ClaimerGetsMovesAndEndOthersDoNot) {
  listenOn(child(scene, 2), "top", false, false);
  listenOn(child(scene, 1), "claimer", true, false);
  listenOn(child(scene, 0), "bottom", false, false);
  dispatcher()->dispatchTouchBegan(3, Vec2(5, 5));
  dispatcher()->dispatchTouchMoved(3, Vec2(6, 7));
  dispatcher()->dispatchTouchEnded(3, Vec2(8, 9));
  dispatcher()->dispatchTouchMoved(3, Vec2(0, 0));  // over: ignored
  // The bottom listener still hears began, because the claimer above it does not swallow; only the
  // claimer gets the rest.
  EXPECT_EQ(log, (Log{"top:began3", "claimer:began3", "bottom:began3", "claimer:moved3", "claimer:ended3"}));
  EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, SwallowingClaimerStopsTheTouchBelowIt) {
  listenOn(child(scene, 3), "passer", true, false);  // claims but lets it through
  listenOn(child(scene, 2), "swallower", true, true);
  listenOn(child(scene, 1), "below", true, false);
  dispatcher()->dispatchTouchBegan(0, Vec2());
  dispatcher()->dispatchTouchEnded(0, Vec2());
  // A touch can have several claimers, and each of them hears the end. The listener below the
  // swallower never learns of the touch.
  EXPECT_EQ(log, (Log{"passer:began0", "swallower:began0", "passer:ended0", "swallower:ended0"}));
}

TEST_F(EventDispatcherTest, NonClaimingSwallowerDoesNotStopTheTouch) {
  listenOn(child(scene, 2), "declines", false, true);
  listenOn(child(scene, 1), "below", true, false);
  dispatcher()->dispatchTouchBegan(0, Vec2());
  EXPECT_EQ(log, (Log{"declines:began0", "below:began0"}));
}

TEST_F(EventDispatcherTest, TwoFingersAreSeparateTouches) {
  Node* left = child(scene, 1);
  Node* right = child(scene, 0);
  std::map<int, Vec2> starts;
  auto* l = EventListenerTouchOneByOne::create();
  l->setSwallowTouches(true);
  l->onTouchBegan = [this, &starts](Touch* t, Event*) {
    starts[t->getId()] = t->getStartLocation();
    log.push_back("left:began" + std::to_string(t->getId()));
    // Finger 0 at x = 10 is claimed and swallowed here; finger 1 at x = 150 is declined and so
    // goes on to the listener on the right.
    return t->getLocation().x < 100;  // claims only touches on its half
  };
  l->onTouchEnded = [this](Touch* t, Event*) { log.push_back("left:ended" + std::to_string(t->getId())); };
  l->onTouchMoved = [this](Touch* t, Event*) {
    log.push_back("left:moved" + std::to_string(t->getId()));
    // Only finger 0 moves for this listener, once, from (10, 10) to (15, 10), so these fixed
    // values hold.
    EXPECT_EQ(t->getPreviousLocation(), Vec2(10, 10));
    EXPECT_EQ(t->getDelta(), Vec2(5, 0));
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, left);
  listenOn(right, "right", true, true);

  dispatcher()->dispatchTouchBegan(0, Vec2(10, 10));
  dispatcher()->dispatchTouchBegan(1, Vec2(150, 10));
  EXPECT_EQ(dispatcher()->getActiveTouchCount(), 2u);
  // The phases of the two fingers are interleaved, so a dispatcher that kept a single claimer for
  // all touches would send some of them to the wrong side.
  dispatcher()->dispatchTouchMoved(0, Vec2(15, 10));
  dispatcher()->dispatchTouchMoved(1, Vec2(160, 10));
  dispatcher()->dispatchTouchEnded(1, Vec2(160, 10));
  dispatcher()->dispatchTouchCancelled(0, Vec2(15, 10));
  EXPECT_EQ(
      log, (Log{"left:began0", "left:began1", "right:began1", "left:moved0", "right:moved1", "right:ended1"}))
      << "the left listener has no cancel handler, so the cancel of finger 0 is silent";
  // Finger 1 was declined, but its start was still seen, as began is offered before anyone has
  // claimed.
  EXPECT_EQ(starts[1], Vec2(150, 10));
  EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, CancelGoesToTheClaimerAndARepeatedBeganCancelsTheOldTouch) {
  listenOn(child(scene, 0), "a", true, true);
  dispatcher()->dispatchTouchBegan(0, Vec2());
  dispatcher()->dispatchTouchCancelled(0, Vec2());
  dispatcher()->dispatchTouchBegan(1, Vec2());
  dispatcher()->dispatchTouchBegan(1, Vec2());  // the host lost the end of the first
  // A touch id can be in progress only once: the old touch is cancelled at its claimer before the
  // new one begins, so every began gets its counterpart.
  EXPECT_EQ(log, (Log{"a:began0", "a:cancelled0", "a:began1", "a:cancelled1", "a:began1"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOffStageOrDisabledHearNothing) {
  Node* offStage = Node::create();
  // A listener may be registered for a node outside the tree; it is passed over until the node is
  // on stage.
  listenOn(offStage, "off", true, false);
  Node* disabledNode = child(scene, 0);
  listenOn(disabledNode, "disabled", true, false)->setEnabled(false);
  dispatcher()->dispatchTouchBegan(0, Vec2());
  EXPECT_TRUE(log.empty());
  // Adding the node is enough for its listener to be heard; it is not registered again.
  scene->addChild(offStage);
  dispatcher()->dispatchTouchBegan(1, Vec2());
  EXPECT_EQ(log, (Log{"off:began1"}));
}

TEST_F(EventDispatcherTest, ListenerOfADestroyedNodeIsDropped) {
  Node* n = child(scene, 0);
  // The listener is kept so that its state can still be read once its node and registration are
  // gone.
  auto* l = keep(listenOn(n, "n", true, false));
  EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
  n->removeFromParent();
  // Removal leaves the node to the pool alone; draining the pool destroys it, and the listener's
  // registration goes with it.
  AutoreleasePool::current().clear();
  EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
  EXPECT_FALSE(l->isRegistered());
  EXPECT_EQ(l->getAssociatedNode(), nullptr);
  dispatcher()->dispatchTouchBegan(0, Vec2());
  EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
  // Negative priorities come before the scene graph and positive ones after it, each side in
  // ascending order. The calls below are shuffled to show that the order of adding does not
  // matter.
  auto fixed = [this](const std::string& name, int priority) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, name](Touch*, Event*) {
      log.push_back(name);
      return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(l, priority);
  };
  fixed("plus5", 5);
  fixed("minus1", -1);
  listenOn(child(scene, 0), "graph", false, false);
  fixed("minus9", -9);
  // Zero is accepted as a fixed priority and sorts after the scene graph, ahead of the positive
  // ones.
  fixed("zero", 0);
  dispatcher()->dispatchTouchBegan(0, Vec2());
  EXPECT_EQ(log, (Log{"minus9", "minus1", "graph:began0", "zero", "plus5"}));
}

TEST_F(EventDispatcherTest, RegistrationIsRefusedWhenIncomplete) {
  auto* noBegan = EventListenerTouchOneByOne::create();
  dispatcher()->addEventListenerWithSceneGraphPriority(noBegan, scene);
  EXPECT_FALSE(noBegan->isRegistered());
  auto* ok = listenOn(scene, "s", false, false);
  // The second registration changes nothing: the listener stays counted once and keeps its scene
  // graph priority.
  dispatcher()->addEventListenerWithFixedPriority(ok, 1);  // already registered
  EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
  EXPECT_TRUE(ok->hasSceneGraphPriority());
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch) {
  Node* top = child(scene, 1);
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [this, top](Touch*, Event* e) {
    EXPECT_EQ(e->getCurrentTarget(), top);
    EXPECT_EQ(static_cast<EventTouch*>(e)->getEventCode(), EventTouch::EventCode::BEGAN);
    log.push_back("top");
    // The touch is neither claimed nor swallowed here, so stopping the propagation is the only
    // thing that can keep it from the node below.
    e->stopPropagation();
    return false;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
  listenOn(child(scene, 0), "below", true, false);
  dispatcher()->dispatchTouchBegan(0, Vec2());
  EXPECT_EQ(log, (Log{"top"}));
}

TEST_F(EventDispatcherTest, ListenerAddedOrRemovedDuringADispatch) {
  Node* top = child(scene, 1);
  Node* bottom = child(scene, 0);
  EventListenerTouchOneByOne* bottomListener = listenOn(bottom, "bottom", false, false);
  auto* l = EventListenerTouchOneByOne::create();
  // The listeners change while the dispatcher is going through them. One removed before its turn
  // must not be called, and one added now must not hear the event in progress, so only "top" is
  // logged.
  l->onTouchBegan = [this, bottomListener, top](Touch*, Event*) {
    log.push_back("top");
    dispatcher()->removeEventListener(bottomListener);
    listenOn(top, "added", false, false);
    return false;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
  dispatcher()->dispatchTouchBegan(0, Vec2());
  EXPECT_EQ(log, (Log{"top"}));
}

// ---- Lifetime: handlers that remove their own node or its parent ------------------------------

TEST_F(EventDispatcherTest, HandlerRemovesItsOwnNodeOnBeganAndOnEnded) {
  // The first pass removes the node in began, the second in ended; the log expected is the same
  // for both.
  for (int onEnded = 0; onEnded < 2; ++onEnded) {
    bool gone = false;
    ProbeNode* n = ProbeNode::create();
    n->destroyed = &gone;
    scene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [n, onEnded](Touch*, Event*) {
      if (!onEnded) n->removeFromParent();
      // The claim is made by a listener whose node has just been destroyed. The handler must be
      // able to return, the touch must still go on to the node below, and the later end must not
      // reach this listener.
      return true;
    };
    l->onTouchEnded = [n](Touch*, Event*) { n->removeFromParent(); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    listenOn(child(scene, -1), "below", true, false);
    AutoreleasePool::current().clear();  // only the scene holds the node
    dispatcher()->dispatchTouchBegan(0, Vec2());
    dispatcher()->dispatchTouchEnded(0, Vec2());
    EXPECT_TRUE(gone) << onEnded;
    EXPECT_EQ(log, (Log{"below:began0", "below:ended0"})) << onEnded;
    log.clear();
    // Removes the "below" node of this pass, so that its listener does not log again in the next
    // one.
    scene->removeAllChildren();
  }
}

TEST_F(EventDispatcherTest, HandlerRemovesTheParentOfItsNode) {
  bool parentGone = false;
  ProbeNode* parent = ProbeNode::create();
  parent->destroyed = &parentGone;
  scene->addChild(parent);
  Node* button = child(parent, 0);
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  // Removing the parent destroys the button whose handler is running, and also the parent, which
  // holds a claim on the same touch. The child hears first, so the parent's ended must be dropped
  // in the middle of the delivery.
  l->onTouchEnded = [button](Touch*, Event*) { button->getParent()->removeFromParent(); };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, button);
  listenOn(parent, "parent", true, false);  // also claimed; its node is gone by the end
  AutoreleasePool::current().clear();
  dispatcher()->dispatchTouchBegan(0, Vec2());
  dispatcher()->dispatchTouchEnded(0, Vec2());
  EXPECT_TRUE(parentGone);
  EXPECT_EQ(log, (Log{"parent:began0"}));
  EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

// ---- Keyboard ----------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, KeyReleaseWithTheBackKey) {
  std::vector<KeyCode> released;
  int pressed = 0;
  auto* k = EventListenerKeyboard::create();
  k->onKeyReleased = [&released](KeyCode key, Event* e) {
    EXPECT_EQ(e->getType(), Event::Type::KEYBOARD);
    released.push_back(key);
  };
  k->onKeyPressed = [&pressed](KeyCode, Event*) { ++pressed; };
  Node* layer = child(scene, 0);
  dispatcher()->addEventListenerWithSceneGraphPriority(k, layer);
  dispatcher()->dispatchKeyPressed(KeyCode::KEY_BACK);
  dispatcher()->dispatchKeyReleased(KeyCode::KEY_BACK);
  // The escape key is heard as KEY_BACK, so a handler has to check for one key only.
  dispatcher()->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_ESCAPE);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::KEY_BACK, KeyCode::KEY_BACK}));
  // Keys have no position and no claim: being on stage is what lets the layer's listener hear
  // them, and that ends here.
  layer->removeFromParent();
  dispatcher()->dispatchKeyReleased(KeyCode::KEY_BACK);
  EXPECT_EQ(released.size(), 2u);
}

// ---- Queued input --------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, QueuedInputIsDeliveredAtTheStartOfTheNextFrame) {
  ProbeNode* n = ProbeNode::create();
  scene->addChild(n);
  n->scheduleUpdate();
  n->onUpdate = [this](float) { log.push_back("update"); };
  listenOn(n, "n", true, false);
  auto* k = EventListenerKeyboard::create();
  k->onKeyReleased = [this](KeyCode, Event*) { log.push_back("key"); };
  dispatcher()->addEventListenerWithSceneGraphPriority(k, n);

  // Queuing stores the input without calling any handler. The frame then delivers it in the order
  // it was queued, keys after the touches here, and ahead of the node's update.
  dispatcher()->queueTouchBegan(0, Vec2());
  dispatcher()->queueTouchMoved(0, Vec2(1, 1));
  dispatcher()->queueTouchEnded(0, Vec2(1, 1));
  dispatcher()->queueKeyReleased(KeyCode::KEY_BACK);
  EXPECT_TRUE(log.empty());
  director()->mainLoop();
  EXPECT_EQ(log, (Log{"n:began0", "n:moved0", "n:ended0", "key", "update"}));
}

TEST_F(EventDispatcherTest, DisablingDropsQueuedInputAndTouchesInProgress) {
  listenOn(child(scene, 0), "a", true, false);
  dispatcher()->dispatchTouchBegan(0, Vec2());
  dispatcher()->queueTouchEnded(0, Vec2());
  // Disabling forgets the queued end and also the claim on touch 0, and the listener is not told:
  // it gets neither an end nor a cancel.
  dispatcher()->setEnabled(false);
  dispatcher()->dispatchTouchBegan(1, Vec2());
  // Enabling again brings nothing back. The queue is empty, the touch that began while disabled
  // was ignored, and the end of touch 0 finds no claimer.
  dispatcher()->setEnabled(true);
  dispatcher()->processQueuedEvents();
  dispatcher()->dispatchTouchEnded(0, Vec2());
  EXPECT_EQ(log, (Log{"a:began0"}));
}

}  // namespace
}  // namespace engine::test
