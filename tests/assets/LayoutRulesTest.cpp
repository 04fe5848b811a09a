// What the screens rely on in the layouts beyond the names: which screens block the touches to
// the layers beneath, the playing field's geometry, what the timelines leave alone, the shop
// item's fit, and where taps go inside a screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Timeline.hpp"
#include "tests/assets/LayoutFixture.hpp"

namespace zl::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::Widget;

/// Counts the taps that end on a widget.
struct TapCounter {
  int ended = 0;
  void attach(Widget* widget) {
    // The lambda captures this, so the counter must keep its address for as long as taps can reach
    // the widget. Copying or moving a counter after attach() would leave the listener counting
    // into the old object.
    widget->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
      // Only ENDED counts, so a began and ended pair adds one, and a touch that begins here
      // without ending on the widget adds nothing.
      if (type == Widget::TouchEventType::ENDED) ++ended;
    });
  }
};

// Shared helpers for the layout tests. The order matters: set the visible size first, then clear
// the scene, add the layer beneath and load the layout, because the layer copies the visible size
// once when it is made and does not follow later changes.
class LayoutRules : public LayoutFixture {
 protected:
  /// A full-screen touch-enabled panel on the running scene, drawn below what is added later:
  /// the layers beneath a screen. It counts the taps that reach it.
  Widget* addLayerBeneath() {
    auto* beneath = engine::Panel::create();
    beneath->setContentSize(director()->getVisibleSize());
    beneath->setTouchEnabled(true);
    scene->addChild(beneath);
    // One counter serves every layer this method makes, and it is not reset between calls. A test
    // that loops over layouts and expects taps to arrive must therefore compare with the count it
    // read before tapping.
    m_beneath.attach(beneath);
    return beneath;
  }
  int tapsBeneath() const { return m_beneath.ended; }

  static void tap(const Vec2& at) {
    // Began and ended go out at the same point with the same touch id, which makes a complete tap
    // without a move. The callers read the counters straight afterwards, without running a frame.
    director()->getEventDispatcher()->dispatchTouchBegan(0, at);
    director()->getEventDispatcher()->dispatchTouchEnded(0, at);
  }
  /// Points spread over the whole screen: corners, edges and middle.
  static std::vector<Vec2> screenPoints() {
    // The size is read on each call, so the points fit the screen only if the visible width was
    // set before.
    const Size v = director()->getVisibleSize();
    std::vector<Vec2> points;
    for (float fx : {0.01f, 0.5f, 0.99f}) {
      // Three columns of five rows give 15 points. The outer ones sit one percent inside the
      // border: on a width of 1080 the columns are at x = 10.8, 540 and 1069.2.
      for (float fy : {0.01f, 0.3f, 0.5f, 0.7f, 0.99f}) points.emplace_back(v.width * fx, v.height * fy);
    }
    return points;
  }
  static Rect worldBounds(Node* node) { return worldBoundsOf(node); }

 public:
  // Public and static so that verticalExtent(), a free function outside the fixture, can use it
  // too.
  static Rect worldBoundsOf(Node* node) {
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b =
        node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
    // The two converted corners can swap sides when a node is mirrored, hence the minimum and the
    // absolute difference. With corners at x = 300 and x = 200 the result starts at 200 and is 100
    // wide. Two opposite corners describe the box only for nodes that are not rotated or skewed.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  }

 protected:
  static Widget* seek(Node* root, const std::string& name) {
    return engine::LayoutHelper::seekWidgetByName(root, name);
  }

 private:
  TapCounter m_beneath;
};

// ---- Covering screens block touches; the round and the home screen do not ---------------------

struct BackdropCase {
  const char* layout;
  const char* backdrop;
};

// GoogleTest uses this operator to print the parameter of a failing case. It has to stay in the
// namespace of BackdropCase, where the lookup by argument type finds it.
std::ostream& operator<<(std::ostream& out, const BackdropCase& c) {
  return out << c.layout;
}

// Each row pairs a layout with the name of its backdrop, which must be a direct child of the
// layout's root. A new screen that should cover the layers beneath it needs a row here.
const BackdropCase kCovering[] = {
    {"shop", "Panel_1"},          {"Setting", "Panel_7"},
    {"missionLayer", "Panel_1"},  {"unlockMissionLayer", "Panel_1"},
    {"gameover", "Panel_gb"},     {"waitAdLayer", "Panel_1"},
    {"pauseLayer", "root_pause"}, {"gdprLayer", "Panel_1"},
    {"attLayer", "root"},         {"fadeoutLayer", "Panel_1"},
};

class CoveringScreens : public LayoutRules, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(CoveringScreens, HaveAFullScreenBackdropThatBlocksTouchesBeneath) {
  for (float width : {1080.0f, 1440.0f}) {
    SCOPED_TRACE(width);
    useVisibleWidth(width);
    // Without this the second width would still have the first width's layer and screen in the
    // scene, and the old backdrop could catch taps that the new one lets through.
    scene->removeAllChildren();
    addLayerBeneath();
    Node* root = load(GetParam().layout);
    ASSERT_NE(root, nullptr);
    // A missing child and a child that is not a Panel both end up as null here, so the next
    // assertion covers both.
    auto* backdrop = dynamic_cast<engine::Panel*>(root->getChildByName(GetParam().backdrop));
    ASSERT_NE(backdrop, nullptr) << "no backdrop panel as a child of the root";
    EXPECT_TRUE(backdrop->isTouchEnabled());
    EXPECT_TRUE(backdrop->isTouchReachable());
    const Rect bounds = worldBounds(backdrop);
    const Size visible = director()->getVisibleSize();
    // The backdrop may overhang the screen but not fall short of it, so the lower left corner is
    // at or below zero and the upper right corner at or beyond the visible size.
    EXPECT_LE(bounds.origin.x, 0);
    EXPECT_LE(bounds.origin.y, 0);
    EXPECT_GE(bounds.origin.x + bounds.size.width, visible.width);
    EXPECT_GE(bounds.origin.y + bounds.size.height, visible.height);
    // The bounds alone do not show who receives a touch, so real taps check it as well. The
    // expected count is zero, so no starting value has to be subtracted even on the second width.
    for (const Vec2& point : screenPoints()) tap(point);
    EXPECT_EQ(tapsBeneath(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CoveringScreens, ::testing::ValuesIn(kCovering));

TEST_F(LayoutRules, TheRoundAndTheHomeScreenLetATouchBesideTheButtonsThrough) {
  for (const char* layout : {"gameLayer", "homepage"}) {
    SCOPED_TRACE(layout);
    scene->removeAllChildren();
    addLayerBeneath();
    // The counter runs on across both layouts: if four taps pass through the first, the second
    // starts at four and must end at eight.
    const int before = tapsBeneath();
    Node* root = load(layout);
    ASSERT_NE(root, nullptr);
    const Size v = director()->getVisibleSize();
    // Centre, upper left, lower right and lower middle, with y growing upwards. Moving a button
    // onto one of these spots makes the test fail although the screen still lets other touches
    // through.
    const std::vector<Vec2> besideButtons = {{v.width * 0.5f, v.height * 0.5f},
                                             {v.width * 0.05f, v.height * 0.95f},
                                             {v.width * 0.95f, v.height * 0.05f},
                                             {v.width * 0.5f, v.height * 0.1f}};
    for (const Vec2& point : besideButtons) tap(point);
    EXPECT_EQ(tapsBeneath() - before, static_cast<int>(besideButtons.size()));
  }
}

// ---- The playing field ---------------------------------------------------------------------------

TEST_F(LayoutRules, PlayingFieldIsCentred1535HighWithItsLowerEdgeAtTheBottom) {
  // The widths include one below 1080, so a field that is only right at the design width or wider
  // does not pass.
  for (float width : {1080.0f, 1440.0f, 900.0f}) {
    SCOPED_TRACE(width);
    useVisibleWidth(width);
    Node* root = load("gameLayer");
    ASSERT_NE(root, nullptr);
    Widget* world = seek(root, "root_game");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(world->getContentSize().height, 1535);
    // As the round sets it up: the field as wide as the screen, laid out again.
    world->setContentSize(Size(width, world->getContentSize().height));
    world->doLayout();
    const Rect bounds = worldBounds(world);
    // With the anchor in the middle, the left edge is the position minus half the width. At 1440
    // the position must be 720 for the edge to land on 0. The 0.01 allows for float rounding.
    EXPECT_NEAR(bounds.origin.y, 0, 0.01);
    EXPECT_NEAR(bounds.origin.x, 0, 0.01);
    EXPECT_NEAR(world->getPosition().x, width / 2, 0.01);
    EXPECT_FALSE(world->isTouchEnabled());
    EXPECT_FALSE(world->isClippingEnabled()) << "the course ahead of the hero would be cut off";
  }
}

/// The lowest and highest y, in the world, that the node or anything below it covers.
void verticalExtent(Node* node, float& low, float& high) {
  // The caller starts low very high and high very low, and the recursion only widens that range.
  // The node's own box is taken first, then its children's.
  const Rect b = LayoutRules::worldBoundsOf(node);
  // Nodes without height are skipped, since a bare container would add its origin as if something
  // were drawn there. Their children still count. If nothing below has a height, the start values
  // remain and the callers' comparisons fail.
  if (node->getContentSize().height > 0) {
    low = std::min(low, b.origin.y);
    high = std::max(high, b.origin.y + b.size.height);
  }
  for (Node* child : node->getChildren()) verticalExtent(child, low, high);
}

TEST_F(LayoutRules, EdgesMeetTheFieldOnNormalAndTallScreens) {
  struct Screen {
    float designWidth, designHeight, frameWidth, frameHeight;
    bool tall;
  };
  // The two normal screens share a design size but differ in frame shape, 9:16 and 3:4. The third
  // has a design size and frame of nearly the same tall ratio.
  for (const Screen& s : {Screen{1080, 1920, 540, 960, false}, Screen{1080, 1920, 720, 960, false},
                          Screen{1125, 2436, 540, 1170, true}}) {
    SCOPED_TRACE(s.tall ? "tall" : "normal");
    director()->setDesignResolutionSize(s.designWidth, s.designHeight);
    director()->setFrameSize(s.frameWidth, s.frameHeight);
    scene->removeAllChildren();
    Node* root = load("gameLayer");
    ASSERT_NE(root, nullptr);
    const Rect field = worldBounds(seek(root, "root_game"));
    // On a notched phone the round stretches the edges and moves them outwards.
    for (const char* name : {"root_1", "root_1_0", "root_2", "root_2_0"}) {
      Widget* edge = seek(root, name);
      ASSERT_NE(edge, nullptr) << name;
      if (!s.tall) continue;
      // The sixth character tells the edges apart: "root_1" and "root_1_0" have '1' there and are
      // the floor, "root_2" and "root_2_0" are the ceiling. Renaming the nodes breaks this choice.
      const bool floor = name[5] == '1';
      edge->setScaleY(1.5f);
      edge->setPositionY(edge->getPositionY() + (floor ? -200.0f : 200.0f));
    }
    const float fieldLow = field.origin.y;
    const float fieldHigh = field.origin.y + field.size.height;
    // The floor's top may lie up to tolerance + 30 above the field's lower edge: 30.01 on a normal
    // screen, 80 on a tall one, where the stretched and shifted edges fit less exactly.
    const float tolerance = s.tall ? 50.0f : 0.01f;
    for (const char* name : {"root_1", "root_1_0"}) {
      float low = 1e9f, high = -1e9f;
      verticalExtent(seek(root, name), low, high);
      // The floor's lines lie just inside the field, above its lower edge.
      EXPECT_GE(high, fieldLow) << name;
      EXPECT_LE(high, fieldLow + tolerance + 30) << name;
      EXPECT_LE(low, fieldLow) << name;
    }
    for (const char* name : {"root_2", "root_2_0"}) {
      float low = 1e9f, high = -1e9f;
      verticalExtent(seek(root, name), low, high);
      // The ceiling mirrors the floor: its lowest point must reach down to the field's upper edge
      // without hanging more than tolerance + 30 into the field, and its highest point must reach
      // that edge or pass it.
      EXPECT_LE(low, fieldHigh) << name;
      EXPECT_GE(low, fieldHigh - tolerance - 30) << name;
      EXPECT_GE(high, fieldHigh) << name;
    }
  }
}

// ---- What the timelines leave to the code --------------------------------------------------------

/// One property of one node that the screen's code sets itself, so the layout's timeline must
/// not touch it: the code's value survives every frame of the whole timeline.
struct UntouchedCase {
  const char* layout;
  const char* node;  ///< "" for the root
  const char* property;
  const char* why;
};

std::ostream& operator<<(std::ostream& out, const UntouchedCase& c) {
  return out << c.layout << " " << (*c.node ? c.node : "root") << " " << c.property;
}

// The property must be one of "position", "scale", "visible" and "opacity". With any other word
// mark() sets nothing and unchanged() compares the opacity, so a misspelt row would not test what
// it names.
const UntouchedCase kUntouched[] = {
    {"gameLayer", "", "position", "the game-over shake moves the root"},
    {"gameLayer", "", "scale", "the root stays the layout"},
    {"gameLayer", "root_game", "position", "the field scrolls with the hero"},
    {"gameLayer", "root_game", "scale", "the field holds the course"},
    {"gameLayer", "text_score", "scale", "each point pulses the score"},
    {"gameLayer", "root_1", "position", "tall screens move the edges"},
    {"gameLayer", "root_1", "scale", "tall screens stretch the edges"},
    {"gameLayer", "root_1_0", "position", "tall screens move the edges"},
    {"gameLayer", "root_1_0", "scale", "tall screens stretch the edges"},
    {"gameLayer", "root_2", "position", "tall screens move the edges"},
    {"gameLayer", "root_2", "scale", "tall screens stretch the edges"},
    {"gameLayer", "root_2_0", "position", "tall screens move the edges"},
    {"gameLayer", "root_2_0", "scale", "tall screens stretch the edges"},
    {"homepage", "Image_1", "visible", "the new-head marker follows the new-flags"},
    {"homepage", "Image_1", "opacity", "the new-head marker follows the new-flags"},
    {"gameover", "Button_6", "opacity", "the hint blinks"},
    {"gameover", "Panel_2", "scale", "the revive button pulses"},
    {"gameover", "Panel_2", "visible", "the revive button shows while the offer runs"},
};

class TimelineLeavesAlone : public LayoutRules, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(TimelineLeavesAlone, WhatTheCodeSets) {
  const UntouchedCase& c = GetParam();
  SCOPED_TRACE(c.why);
  auto doc = document(c.layout);
  ASSERT_NE(doc, nullptr);
  Node* root = load(c.layout);
  ASSERT_NE(root, nullptr);
  Node* node = *c.node ? static_cast<Node*>(seek(root, c.node)) : root;
  ASSERT_NE(node, nullptr);
  const std::string property = c.property;
  // Two values each, so a track that happens to hold the code's value is caught too.
  for (int pass = 0; pass < 2; ++pass) {
    // The positions and scales are exact in binary floating point, so unchanged() can compare with
    // ==. A track that holds the scale at 0.5 would go unnoticed in the second pass, but the first
    // pass expects 1.375 and catches it.
    const Vec2 markPosition = pass == 0 ? Vec2(123.25f, 456.5f) : Vec2(-40, 1900);
    const float markScale = pass == 0 ? 1.375f : 0.5f;
    const uint8_t markOpacity = pass == 0 ? 77 : 255;
    const bool markVisible = pass == 0;
    auto mark = [&] {
      if (property == "position") node->setPosition(markPosition);
      if (property == "scale") node->setScale(markScale);
      if (property == "visible") node->setVisible(markVisible);
      if (property == "opacity") node->setOpacity(markOpacity);
    };
    // Returns a bool instead of asserting, because an ASSERT inside a lambda would leave only the
    // lambda. The assertion in the frame loop can end the test at the first changed frame.
    auto unchanged = [&] {
      if (property == "position") return node->getPosition() == markPosition;
      if (property == "scale") return node->getScaleX() == markScale && node->getScaleY() == markScale;
      if (property == "visible") return node->isVisible() == markVisible;
      return node->getOpacity() == markOpacity;
    };
    // The timeline runs on the layout's root and, as at game over, on a node above it.
    for (Node* host : {root, static_cast<Node*>(scene)}) {
      mark();
      engine::Timeline* timeline = engine::Timeline::create(doc->timeline, std::string(c.layout) + ".csb");
      timeline->gotoFrameAndPlay(0, doc->timeline->duration, false);
      host->runAction(timeline);
      // Runs past the end on purpose: a duration of 60 gives 62 steps, 0 to 61, so a value written
      // on the last frame or on finishing is seen too. Checking after every step also catches a
      // change that is later undone.
      for (int frame = 0; frame <= doc->timeline->duration + 1; ++frame) {
        runFrames(1);
        ASSERT_TRUE(unchanged()) << "changed at frame " << frame << " (pass " << pass << ")";
      }
      // Stopped before the next host or pass starts, so that two timelines never drive the same
      // nodes together.
      host->stopAction(timeline);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TimelineLeavesAlone, ::testing::ValuesIn(kUntouched));

// ---- The shop ----------------------------------------------------------------------------------

TEST_F(LayoutRules, ShopItemFitsTheGridCellAnchoredAtItsLowerLeftCorner) {
  Node* root = load("RoleItem");
  ASSERT_NE(root, nullptr);
  Widget* item = seek(root, "Panel_1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(item->getPosition(), Vec2(0, 0));
  EXPECT_FALSE(item->hasPercentPosition()) << "the shop places the item itself";
  EXPECT_FALSE(item->hasPercentSize());
  EXPECT_LE(item->getContentSize().width, 426);
  EXPECT_LE(item->getContentSize().height, 297);
  // Everything drawn lies inside the cell, so neighbouring items do not overlap.
  std::function<void(Node*)> inside = [&](Node* node) {
    for (Node* child : node->getChildren()) {
      // World bounds can be compared with the cell's 426 by 297 directly because the item sits at
      // the origin with its anchor in the lower left corner. Hidden children are measured as well,
      // so the badge and the frame must also fit.
      const Rect b = worldBounds(child);
      EXPECT_GE(b.origin.x, -0.01) << child->getName();
      EXPECT_GE(b.origin.y, -0.01) << child->getName();
      EXPECT_LE(b.origin.x + b.size.width, 426.01) << child->getName();
      EXPECT_LE(b.origin.y + b.size.height, 297.01) << child->getName();
      inside(child);
    }
  };
  inside(item);
  // The shop shows the badge and the frame itself; a new item has neither.
  EXPECT_FALSE(seek(item, "img_new")->isVisible());
  EXPECT_FALSE(seek(item, "select")->isVisible());
}

TEST_F(LayoutRules, LockedShopItemStillPassesTheTapToItsHeadButton) {
  Node* root = load("RoleItem");
  ASSERT_NE(root, nullptr);
  Widget* item = seek(root, "Panel_1");
  ASSERT_NE(item, nullptr);
  // As the shop does: the item detached from its loaded root and placed in the grid.
  item->retain();
  // Removal drops the parent's reference, so the retain() before it keeps the item alive until the
  // scene holds it. The release() afterwards gives back that extra reference.
  item->removeFromParent();
  scene->addChild(item);
  item->release();
  item->setPosition(Vec2(84, 600));
  // The search starts at the item, since it no longer hangs below the loaded root.
  Widget* cover = seek(item, "Panel_6");
  Widget* button = seek(item, "Button_7");
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(button, nullptr);
  cover->setVisible(true);
  TapCounter head;
  head.attach(button);
  // The button's centre is converted after the item has been moved, so the tap follows the item to
  // its place in the grid.
  tap(button->convertToWorldSpace(
      Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
  EXPECT_EQ(head.ended, 1);
}

TEST_F(LayoutRules, ShopHeaderStaysCentredOnAWideScreen) {
  useVisibleWidth(1440);
  Node* root = load("shop");
  ASSERT_NE(root, nullptr);
  Widget* header = seek(root, "root_head");
  ASSERT_NE(header, nullptr);
  const Rect bounds = worldBounds(header);
  EXPECT_NEAR(bounds.origin.x + bounds.size.width / 2, 720, 0.5);
  Widget* scroll = seek(root, "scrollView");
  ASSERT_NE(scroll, nullptr);
  // Two cells of 426 and 60 units to spare make 912, the least width the scroll view may have
  // here.
  EXPECT_GE(scroll->getContentSize().width, 2 * 426 + 60) << "two columns of items fit";
}

// ---- Taps inside a screen -------------------------------------------------------------------

TEST_F(LayoutRules, GameOverHintPassesTheTapToTheBackgroundThatReplays) {
  Node* root = load("gameover");
  ASSERT_NE(root, nullptr);
  Widget* background = seek(root, "Panel_gb");
  Widget* hint = seek(root, "Button_6");
  ASSERT_NE(background, nullptr);
  ASSERT_NE(hint, nullptr);
  TapCounter replays;
  replays.attach(background);
  // The tap lands on the middle of the hint while the counter listens on the background, so a hint
  // that keeps the touch for itself leaves the count at 0.
  tap(hint->convertToWorldSpace(Vec2(hint->getContentSize().width / 2, hint->getContentSize().height / 2)));
  EXPECT_EQ(replays.ended, 1);
}

TEST_F(LayoutRules, ConsentConfirmAndLinksAreTouchable) {
  Node* att = load("attLayer");
  ASSERT_NE(att, nullptr);
  for (const char* name : {"Text_3", "Text_5"}) {
    Widget* widget = seek(att, name);
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_TRUE(widget->isTouchEnabled()) << name;
    // A new counter for each text, so the expected count is 1 both times.
    TapCounter taps;
    taps.attach(widget);
    tap(widget->convertToWorldSpace(
        Vec2(widget->getContentSize().width / 2, widget->getContentSize().height / 2)));
    EXPECT_EQ(taps.ended, 1) << name;
  }
}

// ---- Text -------------------------------------------------------------------------------------

const char* const kLayouts[] = {
    "gameLayer",          "onclickEffect", "homepage",  "fadeoutLayer", "missionLayer",
    "unlockMissionLayer", "shop",          "RoleItem",  "gameover",     "waitAdLayer",
    "pauseLayer",         "Setting",       "gdprLayer", "attLayer"};

TEST_F(LayoutRules, EveryTextIsClearSansBold) {
  for (const char* layout : kLayouts) {
    auto doc = document(layout);
    ASSERT_NE(doc, nullptr) << layout;
    // Walks the parsed description rather than loaded nodes, so texts that start hidden are
    // checked too. It is a std::function because the lambda calls itself for the children.
    std::function<void(const engine::LayoutNodeDesc&)> walk = [&](const engine::LayoutNodeDesc& node) {
      if (node.type == engine::LayoutNodeDesc::Type::TEXT) {
        EXPECT_EQ(node.font, "font/ClearSans-Bold.ttf") << layout << " " << node.name;
      }
      // A button without a title draws no text, so its font does not matter.
      if (node.type == engine::LayoutNodeDesc::Type::BUTTON && !node.title.empty()) {
        EXPECT_EQ(node.titleFont, "font/ClearSans-Bold.ttf") << layout << " " << node.name;
      }
      for (const auto& child : node.children) walk(child);
    };
    walk(doc->root);
  }
}

}  // namespace
}  // namespace zl::test
