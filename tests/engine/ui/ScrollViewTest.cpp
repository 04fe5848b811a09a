/*
 * Checks how a ScrollView moves its inner container: by jumps, by timed scrolling and by dragging.
 * What the tests compare is mostly the container's y, which runs from view height minus container
 * height (top shown) up to 0 (bottom shown). Timed scrolls advance with runFrames, while touches
 * sent through the dispatcher act at once. The last two tests cover children, which live in the
 * container although they are added to the view, and the scroll bar.
 */
#include "engine/ui/ScrollView.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"

namespace engine::test {
namespace {

using Type = Widget::TouchEventType;

// A 100 × 200 view at (0, 0) over a 100 × 1000 container (positions -800 to 0 vertically).
class ScrollViewTest : public UiFixture {
 protected:
  // The base class comes first because it sets up the scene. With these sizes the lowest position
  // is 200 - 1000 = -800, and 1 % of scrolling is 8 units.
  void SetUp() override {
    UiFixture::SetUp();
    view = ScrollView::create();
    view->setContentSize(Size(100, 200));
    view->setInnerContainerSize(Size(100, 1000));
    scene->addChild(view);
  }
  float y() const { return view->getInnerContainerPosition().y; }

  ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ShowsTheTopFirstAndKeepsItWhenTheContainerGrows) {
  EXPECT_EQ(y(), -800);
  EXPECT_EQ(view->getScrolledPercentVertical(), 0);
  view->jumpToPercentVertical(25);
  EXPECT_EQ(y(), -600);
  view->setInnerContainerSize(Size(100, 1200));  // the top edge stays on the screen
  // The top edge was at -600 + 1000 = 400, and 400 - 1200 = -800 keeps it there. The percentage
  // does change, as the range is now 1000.
  EXPECT_EQ(y(), -800);
  view->setInnerContainerSize(Size(10, 50));  // never smaller than the view
  EXPECT_EQ(view->getInnerContainerSize(), Size(100, 200));
  EXPECT_EQ(y(), 0);
  // Container and view are equally high, so there is no range to divide by; the result is 0.
  EXPECT_EQ(view->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, JumpsToPercentagesWithinTheEdges) {
  // Pairs of percentage and expected y, from -800 + 8 × percent; the last two lie outside 0 to 100
  // and are held at the edges.
  const std::pair<float, float> cases[] = {{0, -800}, {50, -400}, {100, 0}, {-20, -800}, {150, 0}};
  for (const auto& [percent, expected] : cases) {
    view->jumpToPercentVertical(percent);
    EXPECT_EQ(y(), expected) << percent;
  }
  view->jumpToTop();
  EXPECT_EQ(y(), -800);
  view->jumpToBottom();
  EXPECT_EQ(y(), 0);
  EXPECT_EQ(view->getScrolledPercentVertical(), 100);
}

TEST_F(ScrollViewTest, ScrollsOverTheTimeAtAnEvenSpeed) {
  view->scrollToPercentVertical(50, 0.25f, false);  // 400 units over 15 frames
  EXPECT_TRUE(view->isAutoScrolling());
  EXPECT_EQ(y(), -800);  // starts in the next frame
  runFrames(3);
  // Three of fifteen frames: -800 + 80 = -720.
  EXPECT_NEAR(y(), -800 + 400 * 3 / 15.0, 1e-3);
  runFrames(6);
  EXPECT_NEAR(y(), -800 + 400 * 9 / 15.0, 1e-3);
  runFrames(6);
  EXPECT_EQ(y(), -400);
  EXPECT_FALSE(view->isAutoScrolling());
  runFrames(2);
  EXPECT_EQ(y(), -400);

  view->scrollToPercentVertical(100, 0.25f, true);  // eased: ahead of the even pace
  runFrames(3);
  // An even pace would be at -320 by now.
  EXPECT_GT(y(), -400 + 400 * 3 / 15.0);
  runFrames(12);
  EXPECT_EQ(y(), 0);
  view->scrollToPercentVertical(0, 0, false);  // no time: a jump
  EXPECT_EQ(y(), -800);
}

TEST_F(ScrollViewTest, DragsWithTheFingerWithinTheEdges) {
  dispatcher()->dispatchTouchBegan(0, Vec2(50, 50));
  dispatcher()->dispatchTouchMoved(0, Vec2(55, 54));  // under the threshold: nothing moves
  EXPECT_EQ(y(), -800);
  EXPECT_FALSE(view->isDragging());
  // Far enough to start the drag. This point, not the first touch, becomes the origin: the next
  // move to 170 counts as 170 - 70 = 100.
  dispatcher()->dispatchTouchMoved(0, Vec2(60, 70));
  EXPECT_TRUE(view->isDragging());
  dispatcher()->dispatchTouchMoved(0, Vec2(80, 170));  // 100 up from where the drag began; x ignored
  EXPECT_EQ(y(), -700);
  EXPECT_EQ(view->getInnerContainerPosition().x, 0);
  // Far past the range, so the container stops at its upper limit of 0.
  dispatcher()->dispatchTouchMoved(0, Vec2(80, 5000));
  EXPECT_EQ(y(), 0);
  dispatcher()->dispatchTouchEnded(0, Vec2(80, 5000));
  EXPECT_FALSE(view->isDragging());

  view->setDirection(ScrollView::Direction::NONE);
  dispatcher()->dispatchTouchBegan(0, Vec2(50, 150));
  // Downwards on purpose: at y 0 an upward drag would be stopped by the edge anyway and prove
  // nothing about the direction setting.
  dispatcher()->dispatchTouchMoved(0, Vec2(50, 10));
  dispatcher()->dispatchTouchEnded(0, Vec2(50, 10));
  EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonScrollsAndCancelsThePress) {
  std::vector<Type> events;
  Button* item = Button::create();
  item->setContentSize(Size(80, 80));
  // Container coordinates: 900 - 800 = 100 in the view.
  item->setPosition(50, 900);  // shown at y 100 while the top is shown
  item->addTouchEventListener([&](Ref*, Type t) { events.push_back(t); });
  view->addChild(item);
  EXPECT_EQ(item->getParent(), view->getInnerContainer());

  tap(Vec2(50, 100));
  EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
  events.clear();

  dispatcher()->dispatchTouchBegan(0, Vec2(50, 100));
  dispatcher()->dispatchTouchMoved(0, Vec2(50, 110));
  dispatcher()->dispatchTouchMoved(0, Vec2(50, 130));
  // The highlight goes as soon as the drag takes over, before the finger is lifted.
  EXPECT_FALSE(item->isHighlighted());
  dispatcher()->dispatchTouchEnded(0, Vec2(50, 130));
  // The drag began at 110, so the container moved by 130 - 110 = 20.
  EXPECT_EQ(y(), -780);
  // The finger is still over the button, which moved along with it, so only the drag explains
  // CANCELLED in place of ENDED.
  EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::MOVED, Type::CANCELLED}));

  // A drag stops a scroll from code.
  view->scrollToBottom(1, false);
  // Lets the scroll get under way, so that the drag has something to stop.
  runFrames(1);
  dispatcher()->dispatchTouchBegan(0, Vec2(50, 100));
  dispatcher()->dispatchTouchMoved(0, Vec2(50, 150));
  EXPECT_FALSE(view->isAutoScrolling());
  dispatcher()->dispatchTouchEnded(0, Vec2(50, 150));
}

TEST_F(ScrollViewTest, ChildLookupsAndRemovalReachTheContainer) {
  Node* a = Node::create();
  Node* b = Node::create();
  view->addChild(a, 1, "a");
  view->addChild(b, 0, 42);
  EXPECT_EQ(view->getChildrenCount(), 2u);
  EXPECT_EQ(view->getChildByName("a"), a);
  EXPECT_EQ(view->getChildByTag(42), b);
  EXPECT_EQ(view->getChildren().front(), b);  // lower z first
  EXPECT_EQ(view->findChildByName("a"), a);
  view->removeChildByName("a");
  view->removeChild(b);
  EXPECT_EQ(view->getChildrenCount(), 0u);
  view->addChild(Node::create());
  view->removeAllChildren();
  EXPECT_EQ(view->getChildrenCount(), 0u);
  // Removing all children empties the container but must leave the container itself in the view.
  EXPECT_EQ(view->getInnerContainer()->getParent(), view);
}

TEST_F(ScrollViewTest, DrawsItsBarOnlyWhenEnabledAndThereIsMoreToSee) {
  // Draws the view into a fresh recorder on each call and returns its draws. The clip check runs
  // each time too: the view clips whether or not a bar is shown.
  auto bars = [&] {
    RecordingRenderer r;
    view->visit(r, AffineTransform::IDENTITY, 255);
    EXPECT_EQ(r.maxClipDepth, 1);
    return r.draws;
  };
  auto drawn = bars();
  ASSERT_EQ(drawn.size(), 1u);  // the bar: at the top while the top is shown
  EXPECT_EQ(drawn[0].worldMax.y, 200);
  EXPECT_EQ(drawn[0].worldMin.y, 160);  // 200 × 200 / 1000 long
  view->jumpToBottom();
  // The bar has reached the lower edge, as the container has.
  EXPECT_EQ(bars()[0].worldMin.y, 0);
  view->setScrollBarEnabled(false);
  EXPECT_TRUE(bars().empty());
  view->setScrollBarEnabled(true);
  // As high as the view: nothing to scroll, so no bar even though it is enabled.
  view->setInnerContainerSize(Size(100, 200));
  EXPECT_TRUE(bars().empty());
}

}  // namespace
}  // namespace engine::test
