// Sequences as the editor exports them: an attachment whose picture steps through numbered
// frames, and the keys that say which frame shows and how the frames go on from there.
#include <gtest/gtest.h>

#include <string>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

// Four wing frames side by side on the 16 × 8 fixture page.
const char* const kWings =
    "dancer.png\n\tsize: 16, 8\nwing1\n\tbounds: 0, 0, 4, 8\nwing2\n\tbounds: 4, 0, 4, 8\n"
    "wing3\n\tbounds: 8, 0, 4, 8\nwing4\n\tbounds: 12, 0, 4, 8\n";

class SkeletonSequenceTest : public SkeletonFixture {
 protected:
  // `length`: seconds the animation lasts besides its sequence keys (a key of another timeline
  // then); none when empty.
  std::shared_ptr<const SkeletonData> read(const std::string& keys, const std::string& atlas = kWings,
                                           const std::string& length = "2") {
    const std::string bones =
        length.empty() ? "" : R"("bones": {"root": {"rotate": [{"time": )" + length + "}]}}, ";
    const std::string text = R"({"skeleton": {"spine": "4.2.11"}, "bones": [{"name": "root"}],
      "slots": [{"name": "wing", "bone": "root", "attachment": "wing"},
                {"name": "membrane", "bone": "root", "attachment": "membrane"}],
      "skins": [{"name": "default", "attachments": {
        "wing": {"wing": {"width": 4, "height": 8, "sequence": {"count": 4, "start": 1, "setup": 1}}},
        "membrane": {"membrane": {"type": "mesh", "path": "wing", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2],
                     "vertices": [0, 0, 4, 0, 4, -8], "sequence": {"count": 4}}}}}],
      "animations": {"flap": {)" +
                             bones + R"("attachments": {"default": {"wing": {"wing": {"sequence": )" + keys +
                             R"(}}, "membrane": {"membrane": {"sequence": )" + keys + "}}}}}}}";
    auto data = SkeletonData::parse(text, Atlas::parse(atlas, "wings.atlas"), 1, "dragon.json");
    EXPECT_NE(data, nullptr) << lastLine();
    return data;
  }
};

struct FrameCase {
  const char* name;
  const char* keys;
  float at;
  int frame;  // -1: the setup frame
};

class SequenceModes : public SkeletonSequenceTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SequenceModes, StepThroughTheFramesAsTheKeySays) {
  const FrameCase& c = GetParam();
  auto data = read(c.keys);
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  skeleton.apply(*data->findAnimation("flap"), c.at, false);
  EXPECT_EQ(skeleton.findSlot("wing")->getSequenceIndex(), c.frame);
  EXPECT_EQ(skeleton.findSlot("membrane")->getSequenceIndex(), c.frame);
  EXPECT_FALSE(logged({"left out"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SequenceModes,
    ::testing::Values(
        FrameCase{"Hold", R"([{"mode": "hold", "index": 2, "delay": 0.1}])", 0.55f, 2},
        FrameCase{"Once", R"([{"mode": "once", "delay": 0.1}])", 0.25f, 2},
        FrameCase{"OnceStopsAtTheLast", R"([{"mode": "once", "delay": 0.1}])", 1, 3},
        FrameCase{"Loop", R"([{"mode": "loop", "index": 1, "delay": 0.1}])", 0.45f, 1},
        // Forwards and back: 0 1 2 3 2 1 0 ...
        FrameCase{"Pingpong", R"([{"mode": "pingpong", "delay": 0.1}])", 0.45f, 2},
        FrameCase{"PingpongBackAtTheStart", R"([{"mode": "pingpong", "delay": 0.1}])", 0.65f, 0},
        // The reverse forms count from the last frame: 3 2 1 0 ...
        FrameCase{"OnceReverse", R"([{"mode": "onceReverse", "delay": 0.1}])", 0.15f, 2},
        FrameCase{"OnceReverseStopsAtTheFirst", R"([{"mode": "onceReverse", "delay": 0.1}])", 1, 0},
        FrameCase{"LoopReverse", R"([{"mode": "loopReverse", "delay": 0.1}])", 0.45f, 3},
        FrameCase{"PingpongReverse", R"([{"mode": "pingpongReverse", "delay": 0.1}])", 0.45f, 1},
        // Frames go from the key's own time; a later key starts again from its index.
        FrameCase{"FromTheKeysTime",
                  R"([{"mode": "hold"}, {"time": 0.5, "mode": "loop", "index": 3, "delay": 0.2}])", 0.75f, 0},
        FrameCase{"BeforeTheFirstKey", R"([{"time": 0.5, "mode": "hold", "index": 3}])", 0.25f, -1},
        // The editor leaves out a key's index 0 and the mode hold.
        FrameCase{"Defaults", R"([{"delay": 0.1}])", 0.35f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonSequenceTest, TheFrameShownIsDrawn) {
  // An animation of one sequence key lasts no time, and looping it the frames still go on.
  auto data = read(R"([{"mode": "loop", "delay": 0.25}])", kWings, "");
  ASSERT_NE(data, nullptr);
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
  ASSERT_NE(node, nullptr);
  // The setup pose shows the setup frames: wing2 (start 1 + setup 1) and, for the mesh, wing1.
  QuadRecorder setup;
  node->visit(setup, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(setup.quads.size(), 1u);
  EXPECT_FLOAT_EQ(setup.quads[0].quad.bl.texCoord.x, 4 / 16.0f);
  ASSERT_EQ(setup.meshes.size(), 1u);
  EXPECT_FLOAT_EQ(setup.meshes[0].vertices[0].texCoord.x, 0);
  ASSERT_TRUE(node->setAnimation(0, "flap", true));
  node->update(0.6f);  // the third frame: wing3
  QuadRecorder flapping;
  node->visit(flapping, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(flapping.quads.size(), 1u);
  EXPECT_FLOAT_EQ(flapping.quads[0].quad.bl.texCoord.x, 8 / 16.0f);
  EXPECT_FLOAT_EQ(flapping.quads[0].quad.br.texCoord.x, 12 / 16.0f);
  ASSERT_EQ(flapping.meshes.size(), 1u);
  EXPECT_FLOAT_EQ(flapping.meshes[0].vertices[0].texCoord.x, 8 / 16.0f);
  EXPECT_FLOAT_EQ(flapping.meshes[0].vertices[1].texCoord.x, 12 / 16.0f);
}

TEST_F(SkeletonSequenceTest, AFrameMissingFromTheAtlasShowsTheSetupFrame) {
  auto data = read(R"([{"mode": "hold", "index": 2}])",
                   "dancer.png\n\tsize: 16, 8\nwing1\n\tbounds: 0, 0, 4, 8\nwing2\n\tbounds: 4, 0, 4, 8\n"
                   "wing4\n\tbounds: 12, 0, 4, 8\n");
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(logged({"dragon.json", "no region \"wing3\""}));
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(node->setAnimation(0, "flap", false));
  QuadRecorder drawn;
  node->visit(drawn, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(drawn.quads.size(), 1u);
  EXPECT_FLOAT_EQ(drawn.quads[0].quad.bl.texCoord.x, 4 / 16.0f);  // wing2, the setup frame
}

}  // namespace
}  // namespace engine::test
