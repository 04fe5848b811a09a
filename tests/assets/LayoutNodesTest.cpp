// The nodes the screens look up in the game's layouts, by name, type and parent, and the
// timeline ranges they play: a screen that finds a node missing or of another type leaves that
// piece out, so a renamed or moved node shows up here first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Timeline.hpp"
#include "tests/assets/LayoutFixture.hpp"

namespace zl::test {
namespace {

using engine::Node;
using engine::Widget;

// What a row expects the node to be. Widget accepts a widget of whatever type, for nodes the test
// needs to find but whose type it leaves open.
enum class Kind { Widget, Panel, ScrollView, Button, Text, Image };

// The switches here and in isKind have no default case, so a compiler that checks enum switches
// can point out a kind that was added to the enum and forgotten.
const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Widget:
      return "widget";
    case Kind::Panel:
      return "panel";
    case Kind::ScrollView:
      return "scroll view";
    case Kind::Button:
      return "button";
    case Kind::Text:
      return "text";
    case Kind::Image:
      return "image view";
  }
  return "?";
}

// A null widget is of no kind: dynamic_cast turns null into null, so every case gives false for
// it.
bool isKind(Widget* widget, Kind kind) {
  switch (kind) {
    case Kind::Widget:
      return widget != nullptr;
    case Kind::Panel:
      // Excludes scroll views explicitly, so a node that changed from a plain panel to a scroll
      // view, whose children live in a container, is reported and does not pass as a panel.
      return dynamic_cast<engine::Panel*>(widget) && !dynamic_cast<engine::ScrollView*>(widget);
    case Kind::ScrollView:
      return dynamic_cast<engine::ScrollView*>(widget) != nullptr;
    case Kind::Button:
      return dynamic_cast<engine::Button*>(widget) != nullptr;
    case Kind::Text:
      return dynamic_cast<engine::Text*>(widget) != nullptr;
    case Kind::Image:
      return dynamic_cast<engine::ImageView*>(widget) != nullptr;
  }
  return false;
}

/// Where the screen looks for the node: as a direct child of the parent, or anywhere below it.
enum class Where { Child, Below };

// One lookup as a screen makes it: find the parent, then the node under it. The fields are filled
// by position in the table, so their order must match the rows.
struct NodeCase {
  const char* layout;
  const char* parent;  ///< "" for the layout's root; else found by name below the root
  const char* name;
  Kind kind;
  Where where;
};

// GoogleTest prints a failing case through this operator, which it finds because it is in the same
// namespace as the type. The row for Image_1 in "homepage" prints as "homepage: Image_1 (image
// view) child of Button_3".
std::ostream& operator<<(std::ostream& out, const NodeCase& c) {
  // *c.parent reads the first character, which is the terminating zero for "", so an empty parent
  // name prints as the root.
  return out << c.layout << ": " << c.name << " (" << kindName(c.kind) << ") "
             << (c.where == Where::Child ? "child of " : "below ") << (*c.parent ? c.parent : "the root");
}

// Each row becomes a test of its own. A named parent is searched for through the whole layout, so
// it must be a widget, and a second widget of the same name could be found in its place.
const NodeCase kNodes[] = {
    // The round, and the tutorial that reuses its layout.
    {"gameLayer", "", "root_bg", Kind::Panel, Where::Child},
    {"gameLayer", "root_bg", "img_bg", Kind::Image, Where::Below},
    {"gameLayer", "", "root_game", Kind::Panel, Where::Child},
    {"gameLayer", "", "root_1", Kind::Widget, Where::Child},
    {"gameLayer", "", "root_1_0", Kind::Widget, Where::Child},
    {"gameLayer", "", "root_2", Kind::Widget, Where::Child},
    {"gameLayer", "", "root_2_0", Kind::Widget, Where::Child},
    {"gameLayer", "", "root_3", Kind::Panel, Where::Below},
    {"gameLayer", "root_3", "text_score", Kind::Text, Where::Below},
    {"fadeoutLayer", "", "Panel_1", Kind::Panel, Where::Child},
    // Home screen.
    {"homepage", "", "Panel_4", Kind::Panel, Where::Child},
    {"homepage", "Panel_4", "Button_3", Kind::Button, Where::Below},
    {"homepage", "Button_3", "Image_1", Kind::Image, Where::Child},
    {"homepage", "", "Panel_3", Kind::Panel, Where::Child},
    {"homepage", "Panel_3", "Button_2", Kind::Button, Where::Below},
    {"homepage", "", "Panel_7", Kind::Panel, Where::Child},
    {"homepage", "Panel_7", "btn_help", Kind::Button, Where::Below},
    {"homepage", "", "Panel_8", Kind::Panel, Where::Child},
    {"homepage", "Panel_8", "Text_1", Kind::Text, Where::Below},
    // Mission dialog and unlock notice.
    {"missionLayer", "", "Panel_1", Kind::Panel, Where::Child},
    {"missionLayer", "Panel_1", "Button_3", Kind::Button, Where::Below},
    {"missionLayer", "Panel_1", "Button_1_0_0", Kind::Button, Where::Below},
    {"missionLayer", "Panel_1", "Button_1_0", Kind::Button, Where::Below},
    {"missionLayer", "Panel_1", "Text_4_0_0", Kind::Text, Where::Below},
    {"missionLayer", "Panel_1", "Image_2", Kind::Image, Where::Below},
    {"unlockMissionLayer", "", "Panel_1", Kind::Panel, Where::Child},
    {"unlockMissionLayer", "Panel_1", "Button_1_0_0", Kind::Button, Where::Below},
    {"unlockMissionLayer", "Panel_1", "Text_4_0_0", Kind::Text, Where::Below},
    {"unlockMissionLayer", "Panel_1", "Image_2", Kind::Image, Where::Below},
    // Shop and its items.
    {"shop", "", "root_top", Kind::Panel, Where::Child},
    {"shop", "root_top", "btn_return", Kind::Button, Where::Below},
    {"shop", "", "Panel_1", Kind::Panel, Where::Child},
    {"shop", "Panel_1", "scrollView", Kind::ScrollView, Where::Child},
    {"shop", "scrollView", "root_head", Kind::Widget, Where::Child},
    {"shop", "root_head", "txt_openCount", Kind::Text, Where::Below},
    {"shop", "root_head", "Text_20_0", Kind::Text, Where::Below},
    {"RoleItem", "", "Panel_1", Kind::Panel, Where::Child},
    {"RoleItem", "Panel_1", "Panel_6", Kind::Panel, Where::Child},
    {"RoleItem", "Panel_1", "Button_7", Kind::Button, Where::Child},
    {"RoleItem", "Button_7", "select", Kind::Image, Where::Child},
    {"RoleItem", "Button_7", "role_small", Kind::Image, Where::Child},
    {"RoleItem", "Button_7", "img_new", Kind::Image, Where::Child},
    // Game-over screen.
    {"gameover", "", "Panel_6", Kind::Panel, Where::Child},
    {"gameover", "Panel_6", "Text_1", Kind::Text, Where::Below},
    {"gameover", "", "Panel_5_0", Kind::Panel, Where::Child},
    {"gameover", "Panel_5_0", "Button_6", Kind::Button, Where::Below},
    {"gameover", "", "Panel_gb", Kind::Panel, Where::Child},
    {"gameover", "", "Panel_1", Kind::Panel, Where::Child},
    {"gameover", "Panel_1", "Panel_2", Kind::Panel, Where::Below},
    {"gameover", "Panel_1", "Panel_3", Kind::Panel, Where::Below},
    // Revive wait and pause.
    {"waitAdLayer", "", "Panel_1", Kind::Panel, Where::Child},
    {"pauseLayer", "", "root_pause", Kind::Panel, Where::Child},
    {"pauseLayer", "root_pause", "btn_resume", Kind::Button, Where::Below},
    // Settings: four buttons share the name "Button_5", each below its own panel.
    {"Setting", "", "Panel_7", Kind::Panel, Where::Below},
    {"Setting", "Panel_5", "Button_5", Kind::Button, Where::Below},
    {"Setting", "Panel_6", "Button_6", Kind::Button, Where::Below},
    {"Setting", "Panel_2", "Button_2", Kind::Button, Where::Below},
    {"Setting", "Panel_3", "Button_3", Kind::Button, Where::Below},
    {"Setting", "Panel_4", "Button_4", Kind::Button, Where::Below},
    {"Setting", "Panel_5_0", "Button_5", Kind::Button, Where::Below},
    {"Setting", "Panel_5_0_0", "Button_5", Kind::Button, Where::Below},
    {"Setting", "Panel_delete", "Button_5", Kind::Button, Where::Below},
    {"Setting", "Panel_1", "Button_1", Kind::Button, Where::Below},
    // Consent screens.
    {"gdprLayer", "", "Image_3", Kind::Image, Where::Child},
    {"gdprLayer", "Image_3", "btn_continue", Kind::Button, Where::Below},
    {"gdprLayer", "Image_3", "btn_up", Kind::Button, Where::Below},
    {"gdprLayer", "Image_3", "btn_down", Kind::Button, Where::Below},
    {"attLayer", "", "root", Kind::Panel, Where::Child},
    {"attLayer", "root", "Text_3", Kind::Text, Where::Below},
    {"attLayer", "root", "Text_5", Kind::Text, Where::Below},
};

/// The direct child of `parent` named `name` (a scroll view's children live in its container).
Node* childNamed(Node* parent, const std::string& name) {
  // The shop's row for root_head depends on this: it is listed as a direct child of scrollView
  // although it sits in the scroll view's container.
  if (auto* scroll = dynamic_cast<engine::ScrollView*>(parent)) return scroll->getChildByName(name);
  return parent->getChildByName(name);
}

// Every row gets a new scene and freshly filled frame cache from LayoutFixture, so a broken layout
// cannot affect the other cases.
class LayoutNodes : public LayoutFixture, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(LayoutNodes, HoldTheNamedNodeOfItsTypeUnderItsParent) {
  const NodeCase& c = GetParam();
  Node* root = load(c.layout);
  ASSERT_NE(root, nullptr);
  Node* parent = root;
  // An empty parent name leaves the layout's root as the parent.
  if (*c.parent) {
    parent = engine::LayoutHelper::seekWidgetByName(root, c.parent);
    ASSERT_NE(parent, nullptr) << "no parent " << c.parent;
  }
  // The result is null both when no node has the name and when the direct child is not a widget,
  // since the cast fails then; the message below covers both.
  Widget* widget = c.where == Where::Child ? dynamic_cast<Widget*>(childNamed(parent, c.name))
                                           : engine::LayoutHelper::seekWidgetByName(parent, c.name);
  ASSERT_NE(widget, nullptr) << "not found as a widget";
  // Reached only with a node in hand, so a failure here means a changed type and not a missing or
  // moved node.
  EXPECT_TRUE(isKind(widget, c.kind)) << "of another type";
  // Rejects a search that answers with the node it started from instead of one below it.
  EXPECT_NE(widget, parent);
}

// The cases are numbered by their place in the table, so a row inserted in the middle changes the
// test names of all rows after it. New rows at the end leave the existing names alone.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutNodes, ::testing::ValuesIn(kNodes));

// A search for "Button_5" from the root can give only one of the four, so a screen has to find the
// panel first and search from there. This checks that doing so leads to four different buttons.
TEST_F(LayoutFixture, SettingsFindsEachButton5BelowItsOwnPanel) {
  Node* root = load("Setting");
  ASSERT_NE(root, nullptr);
  std::vector<Widget*> found;
  for (const char* panel : {"Panel_5", "Panel_5_0", "Panel_5_0_0", "Panel_delete"}) {
    Widget* owner = engine::LayoutHelper::seekWidgetByName(root, panel);
    ASSERT_NE(owner, nullptr) << panel;
    Widget* button = engine::LayoutHelper::seekWidgetByName(owner, "Button_5");
    ASSERT_NE(button, nullptr) << panel;
    // Stricter than the table's rows, which accept the button at whatever depth: here it must hang
    // directly on its panel, so one belonging to a nested panel is not taken for it.
    EXPECT_EQ(button->getParent(), owner) << panel;
    // Compares with the buttons of the earlier panels only; over the whole loop this covers each
    // pair once.
    for (Widget* other : found) EXPECT_NE(button, other) << panel;
    found.push_back(button);
  }
}

// ---- Timelines -------------------------------------------------------------------------------

struct RangeCase {
  const char* layout;
  // First frame of the range, and the one that the later frames are compared with.
  int start;
  // Last frame, included in the range; the timeline must be at least this long.
  int end;
};

// Names the range in a failure message, as in "gameLayer 0-70".
std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
  return out << c.layout << " " << c.start << "-" << c.end;
}

// Where one layout has two ranges they share a frame, such as 70 in "gameLayer" and 139 in
// "homepage": the second starts from the pose in which the first ends.
const RangeCase kRanges[] = {
    {"gameLayer", 0, 70},   {"gameLayer", 70, 140},  {"onclickEffect", 35, 70},     {"homepage", 0, 139},
    {"homepage", 139, 190}, {"missionLayer", 0, 25}, {"unlockMissionLayer", 0, 32}, {"gameover", 0, 90},
};

class LayoutRanges : public LayoutFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LayoutRanges, AnimateTheRangeTheScreenPlays) {
  const RangeCase& c = GetParam();
  // Read separately from the load below, because the tracks are examined and the timeline is built
  // from the document itself.
  auto doc = document(c.layout);
  ASSERT_NE(doc, nullptr);
  EXPECT_GE(doc->timeline->duration, c.end);
  bool moves = false;
  // One track that changes is enough. Once moves is true, the inner loop's condition ends it at
  // once for the remaining tracks.
  for (const engine::TimelineTrack& track : doc->timeline->tracks) {
    for (int frame = c.start; frame <= c.end && !moves; ++frame) {
      // Each frame is compared with the start of the range and not with the frame before it: for
      // "onclickEffect" frames 35 to 70 are all held against frame 35. A track that moves and then
      // returns to its first value still counts.
      moves = !(track.valueAt(frame) == track.valueAt(c.start));
    }
  }
  EXPECT_TRUE(moves) << "nothing changes between the range's frames";

  // Played on the loaded layout, as the screen plays it, every track finds its node.
  Node* root = load(c.layout);
  ASSERT_NE(root, nullptr);
  engine::Timeline* timeline = engine::Timeline::create(doc->timeline, std::string(c.layout) + ".csb");
  // The last argument turns looping off, so the timeline stops at the end frame and the check
  // below can rely on where it stands.
  timeline->gotoFrameAndPlay(c.start, c.end, false);
  root->runAction(timeline);
  // Runs a few frames more than the range is long, 38 for the 35 steps from 35 to 70, so the end
  // is surely reached; without looping the extra frames change nothing.
  runFrames(c.end - c.start + 3);
  EXPECT_EQ(timeline->getCurrentFrame(), c.end);
  // LayoutFixture keeps log lines of every priority, so a track whose node is not in the layout
  // shows up here even if it is only reported as information.
  for (const std::string& line : lines()) EXPECT_EQ(line.find("no node"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutRanges, ::testing::ValuesIn(kRanges));

}  // namespace
}  // namespace zl::test
