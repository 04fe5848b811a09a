/*
 * Parses skeleton JSON against an atlas and checks the three possible outcomes: filled structures
 * for good input, a log line for parts that are left out, and null with a logged cause for input
 * that is refused. The tests of good input follow the data's own links, from a slot index and a
 * name through findAttachment to an entry in attachments, and from an animation to its timelines
 * and keys. Malformed documents form a table that feeds one parameterised test. The last tests
 * cover bad arguments and the fixture cut short at many lengths.
 */
#include "engine/skeleton/SkeletonData.hpp"

#include <gtest/gtest.h>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

class SkeletonDataTest : public SkeletonFixture {
 protected:
  std::shared_ptr<const Atlas> atlas() { return Atlas::load("dancer.atlas"); }
  // Gives each document the name "test.json", which the log checks then look for. Scale 1 keeps
  // positions equal to the numbers in the JSON; a null result means the text was refused.
  std::shared_ptr<const SkeletonData> parse(const std::string& text, float scale = 1) {
    return SkeletonData::parse(text, atlas(), scale, "test.json");
  }
};

// Uses scale 2, so that a length the loader forgot to scale would differ from the expected value
// by half.
TEST_F(SkeletonDataTest, ReadsTheFixture) {
  auto data = SkeletonData::parse(FileUtils::getInstance()->getStringFromFile("dancer.json"), atlas(), 2,
                                  "dancer.json");
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->bones.size(), 2u);
  EXPECT_EQ(data->bones[1].name, "arm");
  // Parents are stored as indexes into bones, not as names; 0 is the first bone.
  EXPECT_EQ(data->bones[1].parent, 0);
  ASSERT_EQ(data->slots.size(), 2u);
  EXPECT_EQ(data->slots[1].attachment, "blue");
  ASSERT_EQ(data->attachments.size(), 2u);
  // Attachments are looked up by slot index and name. A failed lookup gives -1, so the check that
  // follows has to come before the cast to an unsigned index.
  const int blue = data->findAttachment(1, "blue");
  ASSERT_GE(blue, 0);
  const AttachmentData& a = data->attachments[static_cast<std::size_t>(blue)];
  EXPECT_EQ(a.region.name, "blue");
  // Scaled by 2: 64 wide around x = 120.
  EXPECT_FLOAT_EQ(a.corners[0], 88);
  EXPECT_FLOAT_EQ(a.corners[1], -32);
  EXPECT_FLOAT_EQ(a.corners[4], 152);
  EXPECT_FLOAT_EQ(a.corners[5], 32);
  const AnimationData* hold = data->findAnimation("hold");
  ASSERT_NE(hold, nullptr);
  // The scale applies to lengths, not to time, so the duration stays in the file's seconds.
  EXPECT_EQ(hold->duration, 2);
  ASSERT_EQ(hold->bones.size(), 1u);
  EXPECT_EQ(hold->bones[0].keys[1].x, 80);  // translations are scaled
  EXPECT_TRUE(hold->bones[0].keys[1].stepped);
  ASSERT_EQ(hold->colors.size(), 1u);
  EXPECT_EQ(hold->colors[0].keys[1].color, Color4F(1, 0, 0, 0));
  EXPECT_EQ(data->findAnimation("animation")->duration, 1);
  // An unknown animation name gives null, so callers must check before they read the duration.
  EXPECT_EQ(data->findAnimation("run"), nullptr);
}

// Here skins are a list of named objects, while other tests give them as an object keyed by skin
// name; both forms have to load.
TEST_F(SkeletonDataTest, ReadsTheNewerSkinListAndValueKeys) {
  auto data =
      parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "a",
      "blend": "additive"}],
      "skins": [{"name": "other", "attachments": {"s": {"b": {"path": "blue"}}}},
                {"name": "default", "attachments": {"s": {"a": {"name": "red", "rotation": 90, "color": "ff000080"}}}}],
      "animations": {"spin": {"bones": {"root": {"rotate": [{"value": 10}, {"time": 0.5, "value": 20}]}},
                              "slots": {"s": {"rgba": [{"time": 0.25, "rgba": "00ff00ff"}],
                                              "attachment": [{"time": 0.5, "name": null}]}}}}})");
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->attachments.size(), 2u);  // the default skin's and the other skin's
  // The default skin gets no entry in skins. Its attachments are found without a skin index, and
  // the others need one.
  ASSERT_EQ(data->skins.size(), 1u);
  EXPECT_EQ(data->skins[0].name, "other");
  EXPECT_EQ(data->findAttachment(0, "b"), -1);  // not in the default skin
  // The third argument is an index into skins, so 0 means "other", the skin in which "b" was
  // defined.
  EXPECT_EQ(data->attachments[static_cast<std::size_t>(data->findAttachment(0, "b", 0))].region.name, "blue");
  const AttachmentData& a = data->attachments[static_cast<std::size_t>(data->findAttachment(0, "a"))];
  // The attachment's key in the skin is "a", but its "name" picks the atlas region, just as "path"
  // does for "b".
  EXPECT_EQ(a.region.name, "red");
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(a.color.a, 128 / 255.0, 1e-6);
  EXPECT_NEAR(a.corners[0], 4, 1e-4);  // turned a quarter: bottom left of (-4,-4)–(4,4) goes to (4, -4)
  EXPECT_NEAR(a.corners[1], -4, 1e-4);
  EXPECT_EQ(data->slots[0].blend, SkeletonBlend::ADDITIVE);
  const AnimationData& spin = data->animations[0];
  // A rotation key has a single value, and it is kept in the x of the key.
  EXPECT_EQ(spin.bones[0].keys[0].x, 10);
  // The duration is the latest key time across all timelines: rotation and attachment end at 0.5,
  // the colour at 0.25.
  EXPECT_EQ(spin.duration, 0.5f);
  EXPECT_EQ(spin.colors[0].keys[0].color, Color4F(0, 1, 0, 1));
  // A null attachment name in the JSON is stored as an empty string.
  EXPECT_EQ(spin.attachments[0].keys[0].name, "");
}

// Unsupported or missing content does not make the whole document fail. Of the three attachments
// only "r" is kept, since "m" has an unsupported type and "x" names a region the atlas lacks; the
// animation's inherit timeline is skipped too. Each omission is logged.
TEST_F(SkeletonDataTest, LeavesOutWhatItCannotDrawWithALogLine) {
  auto data = parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
      "skins": {"default": {"s": {"m": {"type": "boundingbox"}, "x": {"path": "missing"}, "r": {"path": "red"}}}},
      "animations": {"a": {"bones": {"root": {"inherit": [{"time": 0}]}}}}})");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->attachments.size(), 1u);
  EXPECT_TRUE(logged({"test.json", "no region \"missing\""}));
  EXPECT_TRUE(logged({"test.json", "\"boundingbox\" is not supported"}));
  EXPECT_TRUE(logged({"test.json", "\"inherit timeline\" is not supported"}));
}

// One row of the table. The name becomes part of the test's name, so it must be unique and use
// only letters, digits and underscores.
struct BadSkeleton {
  const char* name;
  std::string text;
  // Text the log must contain. Broken syntax is reported as "not valid JSON"; most other rows give
  // the path to the faulty value. 1e999 overflows a double and falls in the first group, while
  // 1e30 parses and is then refused as out of range.
  std::string cause;
};

// SkeletonDataTest already brings in gtest's Test class, so only the parameter interface is added.
// TestWithParam would bring in Test a second time and make it ambiguous.
class MalformedSkeletons : public SkeletonDataTest, public ::testing::WithParamInterface<BadSkeleton> {};

// Null alone would not show that the intended rule refused the document, so the logged cause is
// checked as well. The last log line is printed when it does not match.
TEST_P(MalformedSkeletons, AreRefusedWithTheCause) {
  EXPECT_EQ(parse(GetParam().text), nullptr);
  EXPECT_TRUE(logged({"test.json", GetParam().cause})) << lastLine();
}

// The inside of a JSON object without its braces, so a row can add more members after it. Rows
// start from std::string("{") because two plain character pointers cannot be added. It declares
// one bone and one slot, both at index 0, so any higher index is out of range.
const char* const kBase = R"("bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}])";

// A mesh is weighted when its vertices hold more numbers than its uvs: each corner then gives a
// bone count, followed by bone, x, y and weight per bone. In WeightedMeshCutShort the second
// corner ends after its bone. The deform row writes 2 numbers from offset 1 into a mesh that has
// 2, needing 3. A closed path of 6 corners has two curves but gets one length. With a single slot,
// a draw order offset of 1 points past the end. A translate curve needs four numbers each for x
// and y, hence 8.
const BadSkeleton kBadSkeletons[] = {
    BadSkeleton{"Empty", "", "not valid JSON"},
    BadSkeleton{"Truncated", R"({"bones": [{"name": "root"})", "not valid JSON"},
    BadSkeleton{"NotAnObject", "[]", "expected an object"},
    BadSkeleton{"BonesNotList", R"({"bones": {}})", "/bones: expected a list"},
    BadSkeleton{"BoneWithoutName", R"({"bones": [{}]})", "/bones/0: needs a \"name\""},
    BadSkeleton{"ParentAfterChild", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                "/bones/0/parent: no bone \"b\" before this one"},
    BadSkeleton{"BoneTwice", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "is named twice"},
    BadSkeleton{"NaNLikeNumber", R"({"bones": [{"name": "a", "x": 1e999}]})", "not valid JSON"},
    BadSkeleton{"HugeNumber", R"({"bones": [{"name": "a", "x": 1e30}]})", "/bones/0/x: number out of range"},
    BadSkeleton{"TextNumber", R"({"bones": [{"name": "a", "rotation": "90"}]})",
                "/bones/0/rotation: expected a number"},
    BadSkeleton{"SlotOnNoBone", R"({"slots": [{"name": "s", "bone": "x"}]})", "/slots/0/bone: no bone"},
    BadSkeleton{
        "BadColour",
        std::string("{") +
            R"("bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "fffffg00"}]})",
        "/slots/0/color: expected a colour"},
    BadSkeleton{"SkinOfNoSlot", std::string("{") + kBase + R"(, "skins": {"default": {"t": {}}}})",
                "/skins/default/t: no slot \"t\""},
    BadSkeleton{"AttachmentNotObject",
                std::string("{") + kBase + R"(, "skins": {"default": {"s": {"a": 3}}}})",
                "/skins/default/s/a: expected an attachment"},
    BadSkeleton{"AnimationOfNoBone",
                std::string("{") + kBase + R"(, "animations": {"a": {"bones": {"x": {"rotate": []}}}}})",
                "/animations/a/bones/x: no bone"},
    BadSkeleton{"KeysNotList",
                std::string("{") + kBase + R"(, "animations": {"a": {"bones": {"root": {"rotate": {}}}}}})",
                "/animations/a/bones/root/rotate: expected a list of keys"},
    BadSkeleton{
        "TimeGoingBack",
        std::string("{") + kBase +
            R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
        "/animations/a/bones/root/rotate/1/time: times must not go back"},
    BadSkeleton{
        "NegativeTime",
        std::string("{") + kBase + R"(, "animations": {"a": {"slots": {"s": {"color": [{"time": -1}]}}}}})",
        "/animations/a/slots/s/color/0/time: time out of range"},
    BadSkeleton{"AnimationOfNoSlot",
                std::string("{") + kBase + R"(, "animations": {"a": {"slots": {"q": {"color": []}}}}})",
                "/animations/a/slots/q: no slot"},
    BadSkeleton{"MeshCornerMissing",
                std::string("{") + kBase +
                    R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "path": "red", "uvs": [0, 0, 1, 1],
                    "triangles": [0, 1, 2], "vertices": [0, 0, 1, 1]}}}}})",
                "/skins/default/s/m/triangles/2: no such corner"},
    BadSkeleton{"WeightedMeshCutShort",
                std::string("{") + kBase +
                    R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "path": "red", "uvs": [0, 0, 1, 1],
                    "triangles": [], "vertices": [1, 0, 2, 2, 1, 1, 0]}}}}})",
                "/skins/default/s/m/vertices: fewer numbers than the corners need"},
    BadSkeleton{"WeightOnNoBone",
                std::string("{") + kBase +
                    R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "path": "red", "uvs": [0, 0],
                    "triangles": [], "vertices": [1, 5, 2, 2, 1]}}}}})",
                "/skins/default/s/m/vertices/1: no such bone"},
    BadSkeleton{"DeformPastTheMesh",
                std::string("{") + kBase +
                    R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "path": "red", "uvs": [0, 0],
                    "triangles": [], "vertices": [3, 4]}}}},
                    "animations": {"a": {"deform": {"default": {"s": {"m": [{"offset": 1, "vertices": [1, 1]}]}}}}}})",
                "/animations/a/deform/default/s/m/0/vertices: more numbers than the mesh has"},
    BadSkeleton{"DrawOrderPastTheEnd",
                std::string("{") + kBase +
                    R"(, "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 1}]}]}}})",
                "/animations/a/drawOrder/0/offsets/0/offset: no free place there"},
    BadSkeleton{"UndeclaredEvent",
                std::string("{") + kBase + R"(, "animations": {"a": {"events": [{"name": "boom"}]}}})",
                "/animations/a/events/0/name: no event \"boom\""},
    BadSkeleton{"PathOnNoSlot",
                std::string("{") + kBase + R"(, "path": [{"name": "p", "bones": ["root"], "target": "q"}]})",
                "/path/0/target: no slot \"q\""},
    BadSkeleton{"PathModeUnknown",
                std::string("{") + kBase +
                    R"(, "path": [{"name": "p", "bones": ["root"], "target": "s", "rotateMode": "spin"}]})",
                "/path/0/rotateMode: no mode \"spin\""},
    BadSkeleton{
        "PathCornersNotInThrees",
        std::string("{") + kBase +
            R"(, "skins": {"default": {"s": {"p": {"type": "path", "vertexCount": 7, "lengths": [1, 2],
                    "vertices": [0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6]}}}}})",
        "/skins/default/s/p/vertexCount: expected three corners per point, at least 6"},
    BadSkeleton{"PathLengthsCutShort",
                std::string("{") + kBase +
                    R"(, "skins": {"default": {"s": {"p": {"type": "path", "closed": true, "vertexCount": 6,
                    "lengths": [1], "vertices": [0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5]}}}}})",
                "/skins/default/s/p/lengths: expected a length per curve"},
    BadSkeleton{
        "SequenceModeUnknown",
        std::string("{") + kBase +
            R"(, "skins": {"default": {"s": {"w": {"path": "red", "sequence": {"count": 1, "start": 0}}}}},
                    "animations": {"a": {"attachments": {"default": {"s": {"w": {"sequence": [{"mode": "spin"}]}}}}}}})",
        "/animations/a/attachments/default/s/w/sequence/0/mode: no mode \"spin\""},
    BadSkeleton{"PhysicsOnNoBone",
                std::string("{") + kBase + R"(, "physics": [{"name": "p", "bone": "tail"}]})",
                "/physics/0/bone: no bone \"tail\""},
    BadSkeleton{"PhysicsWithoutSteps",
                std::string("{") + kBase + R"(, "physics": [{"name": "p", "bone": "root", "fps": 0}]})",
                "/physics/0/fps: expected 1 to 1000 steps a second"},
    BadSkeleton{"PhysicsKeyOfNoMass",
                std::string("{") + kBase + R"(, "physics": [{"name": "p", "bone": "root"}],
                    "animations": {"a": {"physics": {"p": {"mass": [{"value": 0}]}}}}})",
                "/animations/a/physics/p/mass/0/value: expected a mass above 0"},
    BadSkeleton{"PathKeyOfNoConstraint",
                std::string("{") + kBase + R"(, "animations": {"a": {"path": {"p": {"position": []}}}}})",
                "/animations/a/path/p: no path constraint \"p\""},
    BadSkeleton{
        "NewerCurveCutShort",
        std::string("{") + R"("skeleton": {"spine": "4.2.0"}, )" + kBase +
            R"(, "animations": {"a": {"bones": {"root": {"translate": [{"curve": [0, 0, 1, 1]}]}}}}})",
        "/animations/a/bones/root/translate/0/curve: expected 8 numbers"}};

// Names each test after its row instead of its position, so a failure shows which document was
// accepted or refused for another cause.
INSTANTIATE_TEST_SUITE_P(Table, MalformedSkeletons, ::testing::ValuesIn(kBadSkeletons),
                         [](const auto& info) { return std::string(info.param.name); });

// The text is valid JSON in both calls, so the refusal has to come from the argument. The second
// call goes to SkeletonData::parse directly because the helper supplies an atlas itself.
TEST_F(SkeletonDataTest, RefusesABadScaleOrNoAtlas) {
  EXPECT_EQ(parse("{}", 0), nullptr);
  EXPECT_TRUE(logged({"test.json", "must be above 0"}));
  EXPECT_EQ(SkeletonData::parse("{}", nullptr, 1, "test.json"), nullptr);
  EXPECT_TRUE(logged({"test.json", "has no atlas"}));
}

TEST_F(SkeletonDataTest, EveryTruncationOfTheFixtureIsRefusedWithoutACrash) {
  const std::string text = FileUtils::getInstance()->getStringFromFile("dancer.json");
  // Needed before the loop: in an empty text rfind finds nothing and returns the largest size, so
  // the loop would run practically without end.
  ASSERT_FALSE(text.empty());
  // The last brace closes the outermost object. Any cut before it leaves the document unfinished,
  // while a cut after it could lose no more than trailing white space and still parse.
  const std::size_t last = text.rfind('}');
  // Starts with the empty text and grows by 5 characters, which lands cuts inside names, numbers
  // and nested lists without parsing at every length. The length is printed on failure.
  for (std::size_t n = 0; n < last; n += 5) EXPECT_EQ(parse(text.substr(0, n)), nullptr) << n;
}

}  // namespace
}  // namespace engine::test
