/*
 * Checks that layout documents, written as JSON, are turned into node descriptions and a timeline,
 * and that bad ones are refused. Good input is parsed from strings, and the resulting tree is
 * compared field by field, including what is filled in when a field is left out. Bad input comes
 * from a table: parse must return null and log both the document's name and the cause, usually
 * with the path to the offending value. The fixture supplies the log that is searched. The last
 * tests work on files, cutting a real layout short and asking for one that does not exist.
 */
#include "engine/ui/LayoutDocument.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"

namespace engine::test {
namespace {

class LayoutDocumentTest : public UiFixture {};

TEST_F(LayoutDocumentTest, ReadsEveryFieldAndTheDefaults) {
  // The root has nothing but children, so it shows the defaults, while the children between them
  // set the fields of the different node types.
  auto doc = LayoutDocument::parse(R"({"version": 1, "root": {"children": [
      {"type": "button", "name": "b", "tag": 7, "position": [1, 2], "percentPosition": [10, 20], "anchor": [0, 1],
       "size": [30, 40], "percentSize": [50, 60], "scale": [2, 3], "rotation": 45, "z": -2, "visible": false,
       "opacity": 100, "color": [1, 2, 3], "touchEnabled": false, "enabled": false,
       "normal": {"frame": "n.png"}, "pressed": {"file": "p.png"}, "title": "OK", "titleFont": "f.ttf",
       "titleFontSize": 12, "titleColor": [4, 5, 6]},
      {"type": "text", "text": "hi", "fontSize": 9, "textColor": [1, 2, 3, 4], "hAlign": "right", "vAlign": "bottom"},
      {"type": "scrollview", "direction": "horizontal", "innerSize": [5, 6], "scrollBar": false, "clipping": false,
       "backgroundColor": [7, 8, 9], "backgroundOpacity": 10},
      {"type": "sprite", "image": {"file": "s.png"}, "scale": 0.5}
  ]}})",
                                   "all.csb");
  ASSERT_NE(doc, nullptr);
  const LayoutNodeDesc& root = doc->root;
  EXPECT_EQ(root.type, LayoutNodeDesc::Type::NODE);
  // An anchor that was left out stays unset instead of getting a value, so it can be told from one
  // written in the file.
  EXPECT_FALSE(root.anchor.has_value());
  EXPECT_EQ(root.opacity, 255);
  EXPECT_TRUE(root.visible);
  ASSERT_EQ(root.children.size(), 4u);
  const LayoutNodeDesc& b = root.children[0];
  EXPECT_EQ(b.type, LayoutNodeDesc::Type::BUTTON);
  EXPECT_EQ(b.name, "b");
  EXPECT_EQ(b.tag, 7);
  EXPECT_EQ(b.position, Vec2(1, 2));
  EXPECT_EQ(*b.percentPosition, Vec2(10, 20));
  EXPECT_EQ(*b.anchor, Vec2(0, 1));
  EXPECT_EQ(*b.size, Size(30, 40));
  EXPECT_EQ(*b.percentSize, Vec2(50, 60));
  EXPECT_EQ(b.scaleX, 2);
  EXPECT_EQ(b.scaleY, 3);
  EXPECT_EQ(b.rotation, 45);
  EXPECT_EQ(b.z, -2);
  EXPECT_FALSE(b.visible);
  EXPECT_EQ(b.opacity, 100);
  EXPECT_EQ(b.color, Color3B(1, 2, 3));
  // Comparing with a filled optional checks two things at once: an empty optional is not equal to
  // one that holds false, so the field must be both present and off.
  EXPECT_EQ(b.touchEnabled, std::optional<bool>(false));
  EXPECT_FALSE(b.enabled);
  EXPECT_EQ(b.normal.name, "n.png");
  // The key inside the image object picks the source: "frame" means a sprite frame and "file" a
  // file.
  EXPECT_EQ(b.normal.source, ImageSource::SPRITE_FRAME);
  EXPECT_EQ(b.pressed.source, ImageSource::FILE);
  EXPECT_TRUE(b.disabled.name.empty());
  EXPECT_EQ(b.title, "OK");
  EXPECT_EQ(b.titleFontSize, 12);
  EXPECT_EQ(b.titleColor, Color3B(4, 5, 6));
  const LayoutNodeDesc& t = root.children[1];
  // Text colour has a fourth number for alpha, unlike the three of "color" and "titleColor".
  EXPECT_EQ(t.textColor, Color4B(1, 2, 3, 4));
  EXPECT_EQ(t.hAlign, TextHAlignment::RIGHT);
  EXPECT_EQ(t.vAlign, TextVAlignment::BOTTOM);
  const LayoutNodeDesc& s = root.children[2];
  EXPECT_EQ(s.direction, ScrollView::Direction::HORIZONTAL);
  EXPECT_EQ(*s.innerSize, Size(5, 6));
  EXPECT_FALSE(s.scrollBar);
  EXPECT_EQ(s.clipping, std::optional<bool>(false));
  EXPECT_EQ(*s.backgroundColor, Color3B(7, 8, 9));
  EXPECT_EQ(s.backgroundOpacity, 10);
  // A single number scales both axes, while the button's [2, 3] sets them separately.
  EXPECT_EQ(root.children[3].scaleX, 0.5f);
  EXPECT_EQ(root.children[3].scaleY, 0.5f);
  // Without a "timeline" section there is still a timeline object, with no tracks and no length.
  ASSERT_NE(doc->timeline, nullptr);
  EXPECT_TRUE(doc->timeline->tracks.empty());
  EXPECT_EQ(doc->timeline->duration, 0);
}

TEST_F(LayoutDocumentTest, ReadsTheTimeline) {
  auto doc = LayoutDocument::parse(R"({"root": {}, "timeline": {"tracks": [
      {"node": "a", "property": "position", "keyframes": [{"frame": 0, "value": [1, 2]}, {"frame": 9, "value": [3, 4]}]},
      {"node": "a/b", "property": "scale", "keyframes": [{"frame": 5, "value": 2}]},
      {"property": "visible", "keyframes": [{"frame": 12, "value": true}]}]}})",
                                   "t.csb");
  ASSERT_NE(doc, nullptr);
  const TimelineData& t = *doc->timeline;
  // The tracks end at frames 9, 5 and 12, so the largest counts.
  EXPECT_EQ(t.duration, 12);  // the last keyframe, when the file does not say
  ASSERT_EQ(t.tracks.size(), 3u);
  EXPECT_EQ(t.tracks[1].node, "a/b");
  // Every keyframe value is stored as a Vec2, so a scale of 2 becomes (2, 2).
  EXPECT_EQ(t.tracks[1].keyframes[0].value, Vec2(2, 2));
  // A track without "node" is accepted and keeps an empty path.
  EXPECT_EQ(t.tracks[2].node, "");
  // True is stored as 1 in x, which lets a visibility track share the keyframe type of the others.
  EXPECT_EQ(t.tracks[2].keyframes[0].value.x, 1.0f);
}

// One refused document: the text to parse and a fragment that must turn up in the log.
struct BadLayout {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores, as GoogleTest requires.
  const char* name;
  std::string text;
  std::string cause;  // part of the log line
};

class MalformedLayouts : public UiFixture, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(MalformedLayouts, AreRefusedWithTheCause) {
  // "bad.csb" is only a label for the log; the text itself is passed in and no such file is
  // opened.
  EXPECT_EQ(LayoutDocument::parse(GetParam().text, "bad.csb"), nullptr);
  // On failure the last log line is printed to show which cause was given instead. The check for
  // an empty log is needed because back() on an empty vector is undefined.
  EXPECT_TRUE(logged({"bad.csb", GetParam().cause})) << (lines().empty() ? "" : lines().back());
}

// Wraps an empty node in depth parents and makes the result the root. A depth of 2 gives {"root":
// {"children": [{"children": [{}]}]}}, three nodes deep.
std::string deepNodes(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({"children": [)";
  s += "{}";
  for (int i = 0; i < depth; ++i) s += "]}";
  return R"({"root": )" + s + "}";
}

// Each row breaks one rule, so the expected cause cannot come from another. Paths start at the
// document and count list entries from 0: /root/children/1 is the second child. Several rows sit
// just past a limit, such as opacity 256 and font size 513. 1e300 is a valid JSON number but too
// large for a float, and 99999999999 does not fit a 32-bit int. Types are not converted, so 1 is
// no substitute for true. Two keyframes at frame 5 are refused because frames must strictly
// increase. TooDeep nests past the limit whether or not the root is counted.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedLayouts,
    ::testing::Values(
        BadLayout{"Empty", "", "not valid JSON"},
        BadLayout{"Truncated", R"({"root": {"children": [{"name": "a")", "not valid JSON"},
        BadLayout{"NotAnObject", "[1, 2]", "expected an object"},
        BadLayout{"NoRoot", R"({"version": 1})", "no \"root\""},
        BadLayout{"WrongVersion", R"({"version": 2, "root": {}})", "unsupported version 2"},
        BadLayout{"UnknownType", R"({"root": {"type": "slider"}})", "/root/type: unknown node type"},
        BadLayout{"PositionOfOne", R"({"root": {"position": [1]}})", "/root/position: expected two numbers"},
        BadLayout{"PositionText", R"({"root": {"position": ["1", 2]}})",
                  "/root/position/0: expected a number"},
        BadLayout{"HugeNumber", R"({"root": {"rotation": 1e300}})", "/root/rotation: number out of range"},
        BadLayout{"NegativeSize", R"({"root": {"size": [-1, 5]}})", "/root/size: a size may not be negative"},
        BadLayout{"OpacityAbove255", R"({"root": {"opacity": 256}})",
                  "/root/opacity: whole number out of range"},
        BadLayout{"FractionalTag", R"({"root": {"tag": 1.5}})", "/root/tag: expected a whole number"},
        BadLayout{"TagBeyondInt", R"({"root": {"tag": 99999999999}})",
                  "/root/tag: whole number out of range"},
        BadLayout{"ColourOfTwo", R"({"root": {"color": [1, 2]}})", "/root/color: expected three"},
        BadLayout{"VisibleNumber", R"({"root": {"visible": 1}})", "/root/visible: expected true or false"},
        BadLayout{"ChildrenNotList", R"({"root": {"children": {}}})", "/root/children: expected a list"},
        BadLayout{"ChildNotObject", R"({"root": {"children": [{}, 3]}})",
                  "/root/children/1: expected a node"},
        BadLayout{"ImageBothSources", R"({"root": {"type": "image", "image": {"frame": "a", "file": "b"}}})",
                  "/root/image: expected exactly one"},
        BadLayout{"ZeroFontSize", R"({"root": {"type": "text", "fontSize": 0}})",
                  "/root/fontSize: a font size"},
        BadLayout{"HugeFontSize", R"({"root": {"type": "button", "titleFontSize": 513}})",
                  "/root/titleFontSize: a font size must be above 0 and at most 512"},
        BadLayout{"HugeTextArea", R"({"root": {"type": "text", "size": [10, 5000]}})",
                  "/root/size: a text area may be at most 4096"},
        BadLayout{"UnknownDirection", R"({"root": {"type": "scrollview", "direction": "up"}})",
                  "/root/direction: unknown direction"},
        BadLayout{"TooDeep", deepNodes(LayoutDocument::MAX_DEPTH + 1), "nested too deeply"},
        BadLayout{"TrackWithoutProperty",
                  R"({"root": {}, "timeline": {"tracks": [{"node": "a", "keyframes": []}]}})",
                  "/timeline/tracks/0: a track needs a \"property\""},
        BadLayout{"UnknownProperty",
                  R"({"root": {}, "timeline": {"tracks": [{"property": "skew", "keyframes": []}]}})",
                  "/timeline/tracks/0/property: unknown property"},
        BadLayout{"FramesGoingBack",
                  R"({"root": {}, "timeline": {"tracks": [{"property": "rotation", "keyframes":
                  [{"frame": 5, "value": 1}, {"frame": 5, "value": 2}]}]}})",
                  "/timeline/tracks/0/keyframes/1/frame: frames must increase"},
        BadLayout{"NegativeFrame",
                  R"({"root": {}, "timeline": {"tracks": [{"property": "rotation", "keyframes":
                  [{"frame": -1, "value": 1}]}]}})",
                  "/timeline/tracks/0/keyframes/0/frame: whole number out of range"},
        BadLayout{"WrongValueType",
                  R"({"root": {}, "timeline": {"tracks": [{"property": "visible", "keyframes":
                  [{"frame": 0, "value": 1}]}]}})",
                  "/timeline/tracks/0/keyframes/0/value: expected true or false"},
        BadLayout{"KeyframeWithoutValue", R"({"root": {}, "timeline": {"tracks": [{"property": "opacity",
                  "keyframes": [{"frame": 0}]}]}})",
                  "/timeline/tracks/0/keyframes/0: expected {\"frame\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutDocumentTest, EveryTruncationOfTheFixtureIsRefusedWithoutACrash) {
  const std::string text = FileUtils::getInstance()->getStringFromFile("homepage.csb");
  ASSERT_FALSE(text.empty());
  // The whole file has to parse first; otherwise the refusals below would prove nothing about the
  // cuts. This also rules out a text without a brace, for which rfind returns npos and the loop
  // would practically never end.
  ASSERT_NE(LayoutDocument::parse(text, "homepage.csb"), nullptr);
  // Cutting the file anywhere before its final brace leaves it incomplete.
  const std::size_t last = text.rfind('}');
  // Lengths go 0, 7, 14 and so on, beginning with the empty text. The bound is the last brace and
  // not the file's size, because a cut that loses only trailing white space would still be valid.
  for (std::size_t n = 0; n < last; n += 7) {
    EXPECT_EQ(LayoutDocument::parse(text.substr(0, n), "cut.csb"), nullptr) << n;
  }
}

TEST_F(LayoutDocumentTest, MissingFileIsNamed) {
  // Unlike parse, load takes a file name and reads the text itself; a missing file gives null and
  // a log line, not an empty document.
  EXPECT_EQ(LayoutDocument::load("nothere.csb"), nullptr);
  EXPECT_TRUE(logged({"nothere.csb", "not found"}));
}

}  // namespace
}  // namespace engine::test
