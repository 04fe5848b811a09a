// A handler that removes the layer it belongs to and then goes on reading the layer's members, as
// the game's buttons, dialogs and message handlers do: the layer and the nodes in it stay alive
// until the handler returns (AddressSanitizer reports any use after free here).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SceneFixture.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/EventListenerKeyboard.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"

namespace engine::test {
namespace {

// A layer with a member to read after it has left, and a button-like child two levels down
// (layer > panel > button) whose handlers do the removing.
class DialogLayer : public Node {
 public:
  static DialogLayer* create(bool* destroyed) {
    auto* layer = new DialogLayer();
    layer->m_destroyed = destroyed;
    layer->init();
    auto* panel = Node::create();
    layer->addChild(panel);
    layer->button = Node::create();
    panel->addChild(layer->button);
    layer->autorelease();
    return layer;
  }
  ~DialogLayer() override {
    score = -1;
    *m_destroyed = true;
  }

  // What the handler reads after the removal.
  int score = 42;
  Node* button = nullptr;

 private:
  bool* m_destroyed = nullptr;
};

enum class Callback { TouchBegan, TouchEnded, Key, Message, MessageToButton, Action, Schedule, Update };

struct Case {
  const char* name;
  Callback kind;
};

class SelfRemovalTest : public SceneFixture, public ::testing::WithParamInterface<Case> {
 protected:
  EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
};

// A node whose update runs a function (the per-frame update callback).
class UpdatingNode : public Node {
 public:
  static UpdatingNode* create(std::function<void()> fn) {
    auto* node = createObject<UpdatingNode>();
    node->m_fn = std::move(fn);
    return node;
  }
  void update(float /*dt*/) override { m_fn(); }

 private:
  std::function<void()> m_fn;
};

TEST_P(SelfRemovalTest, HandlerRemovesItsLayerAndReadsAMember) {
  bool destroyed = false;
  DialogLayer* layer = DialogLayer::create(&destroyed);
  layer->button->setContentSize(Size(100, 100));
  scene->addChild(layer);
  int seen = 0;
  bool afterwardAlive = false;
  // Removes the layer (its last reference goes with it) and reads on.
  auto leave = [layer, &seen, &destroyed, &afterwardAlive] {
    layer->removeFromParent();
    afterwardAlive = !destroyed;
    seen = layer->score + static_cast<int>(layer->button->getContentSize().width);
  };
  Node* button = layer->button;

  switch (GetParam().kind) {
    case Callback::TouchBegan:
    case Callback::TouchEnded: {
      const bool onBegin = GetParam().kind == Callback::TouchBegan;
      auto* listener = EventListenerTouchOneByOne::create();
      listener->onTouchBegan = [leave, onBegin](Touch*, Event*) {
        if (onBegin) leave();
        return true;
      };
      listener->onTouchEnded = [leave, onBegin](Touch*, Event*) {
        if (!onBegin) leave();
      };
      dispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
      break;
    }
    case Callback::Key: {
      auto* listener = EventListenerKeyboard::create();
      listener->onKeyReleased = [leave](KeyCode, Event*) { leave(); };
      dispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
      break;
    }
    case Callback::Message:
      NotificationCenter::getInstance()->addObserver(layer, "MSG_CLOSE", leave);
      break;
    case Callback::MessageToButton:
      NotificationCenter::getInstance()->addObserver(button, "MSG_CLOSE", leave);
      break;
    case Callback::Action:
      button->runAction(CallAction::create(leave));
      break;
    case Callback::Schedule:
      button->scheduleOnce([leave](float) { leave(); }, 0, "close");
      break;
    case Callback::Update: {
      auto* updating = UpdatingNode::create(leave);
      button->addChild(updating);
      updating->scheduleUpdate();
      break;
    }
  }
  AutoreleasePool::current().clear();  // only the scene holds the layer now

  switch (GetParam().kind) {
    case Callback::TouchBegan:
    case Callback::TouchEnded:
      dispatcher()->dispatchTouchBegan(0, Vec2(10, 10));
      dispatcher()->dispatchTouchEnded(0, Vec2(10, 10));
      break;
    case Callback::Key:
      dispatcher()->dispatchKeyPressed(KeyCode::KEY_BACK);
      dispatcher()->dispatchKeyReleased(KeyCode::KEY_BACK);
      break;
    case Callback::Message:
    case Callback::MessageToButton:
      NotificationCenter::getInstance()->postNotification("MSG_CLOSE");
      break;
    case Callback::Action:
    case Callback::Schedule:
    case Callback::Update:
      runFrames(2);
      break;
  }

  EXPECT_TRUE(afterwardAlive) << "the layer outlives the handler that removed it";
  EXPECT_EQ(seen, 142);
  EXPECT_TRUE(destroyed) << "and goes as soon as the handler has returned";
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(NotificationCenter::getInstance()->getObserverCount("MSG_CLOSE"), 0u)
      << "a destroyed observer is unregistered";
  runFrames(2);
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfCallback, SelfRemovalTest,
    ::testing::Values(Case{"TouchBegan", Callback::TouchBegan}, Case{"TouchEnded", Callback::TouchEnded},
                      Case{"Key", Callback::Key}, Case{"Message", Callback::Message},
                      Case{"MessageToButton", Callback::MessageToButton}, Case{"Action", Callback::Action},
                      Case{"Schedule", Callback::Schedule}, Case{"Update", Callback::Update}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The registrations of a destroyed observer end with it: a later post calls nothing of it.
TEST(ObserverLifetimeTest, ADestroyedNodeIsUnregisteredFromEveryMessage) {
  auto* center = NotificationCenter::getInstance();
  int calls = 0;
  Node* node = Node::create();
  node->retain();
  center->addObserver(node, "MSG_A", [&calls] { ++calls; });
  center->addObserver(node, "MSG_B", [&calls] { ++calls; });
  EXPECT_TRUE(center->isObserving(node, "MSG_A"));
  AutoreleasePool::current().clear();
  node->release();  // destroyed without unregistering
  EXPECT_EQ(center->getObserverCount("MSG_A"), 0u);
  EXPECT_EQ(center->getObserverCount("MSG_B"), 0u);
  center->postNotification("MSG_A");
  center->postNotification("MSG_B");
  EXPECT_EQ(calls, 0);
}

// A handler that removes another observer of the same message (who is destroyed by it) is
// followed by nothing of the destroyed one.
TEST(ObserverLifetimeTest, AnObserverDestroyedByAnEarlierHandlerIsNotCalled) {
  auto* center = NotificationCenter::getInstance();
  Node* parent = Node::create();
  parent->retain();
  Node* second = Node::create();
  parent->addChild(second);
  int calls = 0;
  Node* first = Node::create();
  first->retain();
  center->addObserver(first, "MSG_CLEAR", [parent] { parent->removeAllChildren(); });
  center->addObserver(second, "MSG_CLEAR", [&calls] { ++calls; });
  AutoreleasePool::current().clear();
  center->postNotification("MSG_CLEAR");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(center->getObserverCount("MSG_CLEAR"), 1u);
  first->release();
  parent->release();
  EXPECT_EQ(center->getObserverCount("MSG_CLEAR"), 0u);
}

}  // namespace
}  // namespace engine::test
