/*
 * Sends synthetic touches and layout passes to widgets and checks the events, highlight, hit area
 * and percent placement that come out. Most tests take a 100 by 50 widget from makeWidget, whose
 * listener appends to a vector owned by the test, then touch it phase by phase or with whole taps
 * and compare the vector. Below counts the touches that reach a layer drawn lower. The vector and
 * the counter are reached through raw pointers, so they must outlive the touches sent.
 */
#include "engine/ui/Widget.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Panel.hpp"

namespace engine::test {
namespace {

using Type = Widget::TouchEventType;
using Events = std::vector<Type>;

class WidgetTest : public UiFixture {
 protected:
  /// A touch-enabled widget covering (100, 100)–(200, 150) of the scene, recording its events.
  Widget* makeWidget(Node* parent, Events* events) {
    Widget* w = Widget::create();
    w->setContentSize(Size(100, 50));
    w->setPosition(100, 100);
    w->setTouchEnabled(true);
    w->addTouchEventListener([events](Ref*, Type type) { events->push_back(type); });
    parent->addChild(w);
    return w;
  }
};

struct TouchCase {
  const char* name;
  std::vector<Vec2> path;  // began at the first point, moved through the middle ones, ended at the last
  Events expected;
};

class WidgetTouchPaths : public WidgetTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(WidgetTouchPaths, ReportsTheFourEvents) {
  Events events;
  makeWidget(scene, &events);
  const std::vector<Vec2>& path = GetParam().path;
  // The path needs at least one point, since both ends are read unconditionally. Two points skip
  // the loop (1 + 1 < 2 is false) and so give no move.
  dispatcher()->dispatchTouchBegan(0, path.front());
  for (std::size_t i = 1; i + 1 < path.size(); ++i) dispatcher()->dispatchTouchMoved(0, path[i]);
  dispatcher()->dispatchTouchEnded(0, path.back());
  EXPECT_EQ(events, GetParam().expected);
}

const Vec2 kIn(150, 125), kIn2(190, 140), kOut(300, 300);

// Where the finger lifts decides between ENDED and CANCELLED, not where it went in between. A
// touch that begins outside is never the widget's, so BeganOutside reports nothing although it
// lifts inside. The edge case takes two opposite corners, which makes the bounds inclusive on all
// four sides.
INSTANTIATE_TEST_SUITE_P(
    Paths, WidgetTouchPaths,
    ::testing::Values(
        TouchCase{"TapInside", {kIn, kIn}, {Type::BEGAN, Type::ENDED}},
        TouchCase{"MoveInsideThenLift", {kIn, kIn2, kIn2}, {Type::BEGAN, Type::MOVED, Type::ENDED}},
        TouchCase{"LeaveAndLiftOutside", {kIn, kOut, kOut}, {Type::BEGAN, Type::MOVED, Type::CANCELLED}},
        TouchCase{"LeaveAndComeBack",
                  {kIn, kOut, kIn2, kIn2},
                  {Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}},
        TouchCase{"EdgeCountsAsInside", {Vec2(100, 100), Vec2(200, 150)}, {Type::BEGAN, Type::ENDED}},
        TouchCase{"BeganOutside", {kOut, kIn}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, SystemCancelGivesCancelled) {
  Events events;
  Widget* w = makeWidget(scene, &events);
  dispatcher()->dispatchTouchBegan(0, kIn);
  EXPECT_TRUE(w->isHighlighted());
  // The cancel comes at a point inside the widget, so CANCELLED can follow only from the phase,
  // not from the position.
  dispatcher()->dispatchTouchCancelled(0, kIn);
  EXPECT_EQ(events, (Events{Type::BEGAN, Type::CANCELLED}));
  EXPECT_FALSE(w->isHighlighted());
}

// A listener on a layer drawn below the widget, as a screen below a dialog would have.
struct Below {
  int began = 0;
  explicit Below(Node* node) {
    auto* l = EventListenerTouchOneByOne::create();
    // The lambda keeps this, so a Below must stay at its address while touches are sent. Returning
    // true claims the touch.
    l->onTouchBegan = [this](Touch*, Event*) {
      ++began;
      return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
  }
};

TEST_F(WidgetTest, ClaimingWidgetKeepsTheTouchFromWhatLiesBelow) {
  Layer* low = Layer::create();
  scene->addChild(low, 0);
  Below below(low);
  Events events;
  Layer* high = Layer::create();
  scene->addChild(high, 1);
  Widget* w = makeWidget(high, &events);

  tap(kIn);
  EXPECT_EQ(below.began, 0);
  tap(kOut);  // beside the widget: the layer below gets it
  EXPECT_EQ(below.began, 1);

  w->setSwallowTouches(false);
  tap(kIn);
  EXPECT_EQ(below.began, 2);
  EXPECT_EQ(events.size(), 4u);  // the widget heard both taps on it
}

TEST_F(WidgetTest, SwitchesStopTheWidgetFromTakingTouches) {
  struct Switch {
    const char* name;
    std::function<void(Widget*, Node*)> apply;
  };
  const Switch switches[] = {
      {"disabled", [](Widget* w, Node*) { w->setEnabled(false); }},
      {"touch off", [](Widget* w, Node*) { w->setTouchEnabled(false); }},
      {"hidden", [](Widget* w, Node*) { w->setVisible(false); }},
      {"parent hidden", [](Widget*, Node* parent) { parent->setVisible(false); }},
      {"parent disabled", [](Widget*, Node* parent) { static_cast<Widget*>(parent)->setEnabled(false); }},
      {"not running", [](Widget*, Node* parent) { parent->removeFromParentAndCleanup(false); }},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.name);
    Layer* low = Layer::create();
    scene->addChild(low, 0);
    Below below(low);
    Widget* parent = Widget::create();
    parent->setContentSize(Size(540, 960));
    scene->addChild(parent, 1);
    Events events;
    Widget* w = makeWidget(parent, &events);
    parent->retain();
    s.apply(w, parent);
    tap(kIn);
    // An empty list alone would also fit a tap that was never sent; the count below rules that
    // out.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(below.began, 1);  // the touch went through
    parent->release();
    low->removeFromParent();
    if (parent->getParent() != nullptr) parent->removeFromParent();
  }
}

TEST_F(WidgetTest, DisablingTouchDuringATouchEndsIt) {
  Events events;
  Widget* w = makeWidget(scene, &events);
  dispatcher()->dispatchTouchBegan(0, kIn);
  w->setTouchEnabled(false);
  dispatcher()->dispatchTouchEnded(0, kIn);
  // The touch ends silently: neither ENDED nor CANCELLED follows, though the lift is inside.
  EXPECT_EQ(events, (Events{Type::BEGAN}));
  EXPECT_FALSE(w->isHighlighted());
  w->setTouchEnabled(true);
  tap(kIn);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(WidgetTest, ClippingAncestorHidesTouchesOutsideIt) {
  Panel* clip = Panel::create();
  clip->setContentSize(Size(150, 200));  // covers x 0–150: the widget's right part sticks out
  clip->setClippingEnabled(true);
  scene->addChild(clip);
  Events events;
  makeWidget(clip, &events);
  // Inside the widget (x 100–200) but right of the clip's edge at 150; the next tap, at 120, is
  // inside both.
  tap(Vec2(180, 125));
  EXPECT_TRUE(events.empty());
  tap(Vec2(120, 125));
  EXPECT_EQ(events, (Events{Type::BEGAN, Type::ENDED}));
}

TEST_F(WidgetTest, TransformedWidgetIsHitInItsOwnSpace) {
  Events events;
  Widget* w = makeWidget(scene, &events);
  w->setAnchorPoint(Vec2(0.5f, 0.5f));
  w->setScale(2);
  w->setRotation(90);  // now 100 wide and 200 tall around (100, 100)
  // Unturned, the doubled widget would cover x 0–200 and y 50–150 and the two results would swap;
  // turned, it covers x 50–150 and y 0–200, so the first tap hits and the second misses.
  tap(Vec2(100, 190));
  tap(Vec2(190, 100));
  EXPECT_EQ(events, (Events{Type::BEGAN, Type::ENDED}));
}

TEST_F(WidgetTest, AWidgetScaledToNothingIsNotHit) {
  Events events;
  Widget* w = makeWidget(scene, &events);
  w->setScale(0, 1);  // as at the first frame of a pop-in animation
  tap(Vec2(50, 25));  // where the unscaled rectangle would lie, were the scale ignored
  // The widget has shrunk to the line x = 100, y 100–150, and this point lies right on it.
  tap(Vec2(100, 125));
  EXPECT_TRUE(events.empty());
  w->setScale(1);
  tap(kIn);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTest, CallbackMayRemoveTheWidget) {
  bool destroyed = false;
  struct Probe : Widget {
    bool* flag = nullptr;
    ~Probe() override { *flag = true; }
  };
  auto* w = new Probe();
  w->init();
  w->flag = &destroyed;
  w->autorelease();
  w->setContentSize(Size(100, 50));
  w->setPosition(100, 100);
  w->setTouchEnabled(true);
  w->addTouchEventListener([](Ref* sender, Type type) {
    // Drops the last reference while the widget's own callback is still running.
    if (type == Type::ENDED) static_cast<Node*>(sender)->removeFromParent();
  });
  scene->addChild(w);
  runFrames(1);  // the autorelease pool lets go: the scene holds the only reference
  tap(kIn);
  EXPECT_TRUE(destroyed);
  tap(kIn);  // nothing left to hear it
}

TEST_F(WidgetTest, PercentPositionAndSizeFollowTheParentOnLayout) {
  Widget* parent = Widget::create();
  parent->setContentSize(Size(200, 100));
  Widget* child = Widget::create();
  // Percentages are of the parent's size: 50 % of 200 is x 100, 25 % of 100 is y 25, and the size
  // becomes 20 by 100.
  child->setPercentPosition(Vec2(50, 25));
  child->setPercentSize(Vec2(10, 100));
  parent->addChild(child);
  parent->doLayout();
  EXPECT_EQ(child->getPosition(), Vec2(100, 25));
  EXPECT_EQ(child->getContentSize(), Size(20, 100));

  parent->setContentSize(Size(400, 40));
  EXPECT_EQ(child->getPosition(), Vec2(100, 25));  // only a layout pass moves it
  parent->doLayout();
  EXPECT_EQ(child->getPosition(), Vec2(200, 10));
  EXPECT_EQ(child->getContentSize(), Size(40, 40));

  // Moving a percent-placed widget by hand keeps it there through later layouts.
  child->setPositionY(30);
  // The parent is still 40 high, so with the old 25 % this pass would put the child back at y 10.
  parent->doLayout();
  EXPECT_EQ(child->getPosition(), Vec2(200, 30));
  // Clears the position only: at 50 % of 800 x would become 400, but it stays 200, while the size
  // still follows as 10 % of 800 and 100 % of 80.
  child->clearPercentPosition();
  parent->setContentSize(Size(800, 80));
  parent->doLayout();
  EXPECT_EQ(child->getPosition(), Vec2(200, 30));
  EXPECT_EQ(child->getContentSize(), Size(80, 80));
}

}  // namespace
}  // namespace engine::test
