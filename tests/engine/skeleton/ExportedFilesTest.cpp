// Skeletons as the editors export them, in the older (3.x) and newer (4.x) layouts: our own small
// fixtures (walker: 3.6 layout with the 3.x atlas; flyer: 4.1 layout with the 4.x atlas) played
// to chosen times.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
// A Bezier ease from (0, 0) through (0.25, 0) and (0.75, 1) to (1, 1), at a quarter of its time.
constexpr float kEaseAtAQuarter = 0.182356f;

class ExportedFilesTest : public SkeletonFixture {
 protected:
  SkeletonAnimation* flyer() { return SkeletonAnimation::createWithJsonFile("flyer.json", "flyer.atlas"); }
  SkeletonAnimation* walker() { return SkeletonAnimation::createWithJsonFile("walker.json", "dancer.atlas"); }
  // Plays the animation (not looping) to the time.
  static void playTo(SkeletonAnimation* node, const std::string& name, float time) {
    ASSERT_TRUE(node->setAnimation(0, name, false));
    node->update(time);
  }
  static std::vector<std::string> drawOrder(SkeletonAnimation* node) {
    std::vector<std::string> names;
    for (const SkeletonSlot* slot : node->getSkeleton().getDrawOrder()) names.push_back(slot->getName());
    return names;
  }
};

TEST_F(ExportedFilesTest, ReadsTheNewerAtlasLayoutWithIndentedPageProperties) {
  auto atlas = Atlas::load("flyer.atlas");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->pages.size(), 1u);
  EXPECT_EQ(atlas->pages[0].width, 16);
  EXPECT_EQ(atlas->pages[0].height, 8);
  EXPECT_TRUE(atlas->pages[0].premultipliedAlpha);
  ASSERT_EQ(atlas->regions.size(), 3u);
  EXPECT_EQ(atlas->findRegion("wing02")->x, 12);
  // A region outside the page declared in the newer layout is still refused.
  EXPECT_EQ(Atlas::parse("p.png\n\tsize: 8, 8\nr\n\tbounds: 4, 0, 8, 8\n", "bad.atlas"), nullptr);
  EXPECT_TRUE(logged({"bad.atlas", "reaches outside its page"}));
}

TEST_F(ExportedFilesTest, PremultipliedPagesDrawWithTheirBlend) {
  SkeletonAnimation* node = flyer();
  ASSERT_NE(node, nullptr);
  QuadRecorder recorder;
  node->visit(recorder, AffineTransform::IDENTITY, 255);
  // The body multiplies, the wing is drawn over what is below.
  ASSERT_EQ(recorder.quads.size(), 2u);
  EXPECT_EQ(recorder.quads[0].blend, BlendFunc::MULTIPLY);
  EXPECT_EQ(recorder.quads[1].blend, BlendFunc::ALPHA_PREMULTIPLIED);
  ASSERT_FALSE(recorder.meshes.empty());
  EXPECT_EQ(recorder.meshes[0].blend, BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(ExportedFilesTest, SplitTimelinesMoveScaleAndShearEachAxis) {
  SkeletonAnimation* node = flyer();
  ASSERT_NE(node, nullptr);
  playTo(node, "fly", 0.25f);
  SkeletonBone* body = node->findBone("body");
  EXPECT_NEAR(body->x, 15, 1e-4);                   // 10 + a quarter of 20
  EXPECT_NEAR(body->y, 8 * kEaseAtAQuarter, 1e-3);  // along its curve, not 2
  EXPECT_NEAR(body->scaleX, 1.5f, 1e-5);
  EXPECT_NEAR(body->scaleY, 2, 1e-5);
  EXPECT_NEAR(body->shearX, 17.5f, 1e-4);  // setup 10 + a quarter of 30
  EXPECT_NEAR(body->shearY, 0, 1e-5);
}

TEST_F(ExportedFilesTest, SetupShearLeansTheBonesXAxis) {
  SkeletonAnimation* node = flyer();
  ASSERT_NE(node, nullptr);
  const AffineTransform& world = node->findBone("body")->getWorldTransform();
  EXPECT_NEAR(world.a, std::cos(10 * kDegrees), 1e-5);
  EXPECT_NEAR(world.b, std::sin(10 * kDegrees), 1e-5);
  EXPECT_NEAR(world.c, 0, 1e-5);  // the y axis stays upright
  EXPECT_NEAR(world.d, 1, 1e-5);
}

TEST_F(ExportedFilesTest, EveryFeatureLeftOutIsLoggedOnceForTheFile) {
  ASSERT_NE(flyer(), nullptr);
  ASSERT_NE(flyer(), nullptr);  // the second node shares the file read once
  for (const char* feature : {"\"top-level \"extra\"\"", "\"bone inherit \"noScale\"\""}) {
    EXPECT_EQ(countLogged({"flyer.json", feature, "is not supported, left out"}), 1) << feature;
  }
  // Its IK, transform, path and physics constraints and their timelines, its sequence's keys and
  // its slot's dark colour and blend are read.
  EXPECT_EQ(countLogged({"flyer.json", "path"}), 0);
  EXPECT_EQ(countLogged({"flyer.json", "sequence"}), 0);
  EXPECT_EQ(countLogged({"flyer.json", "blend"}), 0);
  EXPECT_EQ(countLogged({"flyer.json", "physics"}), 0);
  EXPECT_EQ(countLogged({"flyer.json", "dark"}), 0);
  EXPECT_EQ(countLogged({"flyer.json", "ik constraint"}), 0);
  EXPECT_EQ(countLogged({"flyer.json", "transform constraint"}), 0);
  ASSERT_NE(walker(), nullptr);
  EXPECT_EQ(countLogged({"walker.json", "\"bone inheritRotation false\"", "left out"}), 1);
  EXPECT_EQ(countLogged({"walker.json", "left out"}), 1);  // all else in it is read
}

TEST_F(ExportedFilesTest, ASequenceShowsItsSetupFrame) {
  SkeletonAnimation* node = flyer();
  ASSERT_NE(node, nullptr);
  const SkeletonAttachment* wing = node->findSlot("wing")->getAttachment();
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(wing->getData().region.name, "wing02");  // start 1 + setup 1, two digits
  EXPECT_FALSE(logged({"no region"}));
  // Flying, the wing flaps through its two frames a tenth of a second each.
  const char* const frames[] = {"wing01", "wing02", "wing01"};
  for (int i = 0; i < 3; ++i) {
    playTo(node, "fly", 0.1f * static_cast<float>(i) + 0.05f);
    const SkeletonSlot* slot = node->findSlot("wing");
    ASSERT_GE(slot->getSequenceIndex(), 0);
    EXPECT_EQ(
        slot->getAttachment()->getData().frames[static_cast<std::size_t>(slot->getSequenceIndex())].name,
        frames[i])
        << i;
  }
}

struct RotationCase {
  const char* name;
  const char* version;
  float at;
  float expected;  // degrees, up to whole turns
};

class RotationBetweenKeys : public SkeletonFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationBetweenKeys, TurnTheWayTheirEditorVersionDid) {
  const RotationCase& c = GetParam();
  const std::string text =
      std::string(R"({"skeleton": {"spine": ")") + c.version +
      R"("}, "bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [
      {"time": 0, "angle": 3.7}, {"time": 0.5, "angle": -278.3}]}}}}})";
  auto data = SkeletonData::parse(text, Atlas::load("dancer.atlas"), 1, "turn.json");
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  skeleton.apply(*data->findAnimation("a"), c.at, false);
  const float turn = std::remainder(skeleton.getBones()[0].rotation - c.expected, 360.0f);
  EXPECT_NEAR(turn, 0, 1e-3) << skeleton.getBones()[0].rotation;
}

INSTANTIATE_TEST_SUITE_P(Table, RotationBetweenKeys,
                         ::testing::Values(RotationCase{"Older_ShorterWay", "3.6.53", 0.25f, 42.7f},
                                           RotationCase{"Older_AtTheKey", "3.4.02", 0.5f, -278.3f},
                                           RotationCase{"Newer_RawDifference", "4.1.17", 0.25f, -137.3f},
                                           RotationCase{"Unversioned_RawDifference", "", 0.25f, -137.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportedFilesTest, OlderCurvesEaseBetweenKeys) {
  SkeletonAnimation* node = walker();
  ASSERT_NE(node, nullptr);
  playTo(node, "swing", 0.25f);
  EXPECT_NEAR(node->findBone("arm")->x, 10 * kEaseAtAQuarter, 1e-3);
  node->update(0.25f);  // a symmetric ease is halfway at half its time
  EXPECT_NEAR(node->findBone("arm")->x, 5, 1e-3);
  // 3.8's form: "curve" with "c2"–"c4".
  auto data = SkeletonData::parse(
      R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}], "animations": {"a": {"bones": {"root":
        {"translate": [{"curve": 0.25, "c3": 0.75}, {"time": 1, "x": 10}]}}}}})",
      Atlas::load("dancer.atlas"), 1, "ease.json");
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  skeleton.apply(*data->findAnimation("a"), 0.25f, false);
  EXPECT_NEAR(skeleton.getBones()[0].x, 10 * kEaseAtAQuarter, 1e-3);
}

TEST_F(ExportedFilesTest, AWeightedMeshFollowsItsBonesAndItsDeformKeys) {
  SkeletonAnimation* node = flyer();
  ASSERT_NE(node, nullptr);
  QuadRecorder recorder;
  node->visit(recorder, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(recorder.meshes.size(), 1u);
  const auto& mesh = recorder.meshes[0];
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
  // Corner 1: half on the root at (4, 4), half on the tail (at x -10) at (14, 4).
  EXPECT_NEAR(mesh.vertices[1].position.x, 4, 1e-4);
  EXPECT_NEAR(mesh.vertices[1].position.y, 4, 1e-4);
  EXPECT_NEAR(mesh.vertices[2].position.x, 4, 1e-4);
  EXPECT_NEAR(mesh.vertices[2].position.y, -4, 1e-4);
  // The region "body" is the page's left half: the mesh's top-right corner is its top-right.
  EXPECT_NEAR(mesh.vertices[1].texCoord.x, 0.5f, 1e-5);
  EXPECT_NEAR(mesh.vertices[1].texCoord.y, 0, 1e-5);
  EXPECT_NEAR(mesh.vertices[3].texCoord.x, 0, 1e-5);
  EXPECT_NEAR(mesh.vertices[3].texCoord.y, 1, 1e-5);

  playTo(node, "fly", 0.5f);  // half of the root's entry moved 2 across
  recorder.meshes.clear();
  node->visit(recorder, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(recorder.meshes.size(), 1u);
  EXPECT_NEAR(recorder.meshes[0].vertices[1].position.x, 4.5f, 1e-4);
  EXPECT_NEAR(recorder.meshes[0].vertices[0].position.x, -4, 1e-4);
  // The linked mesh takes the parent's shape and follows its deformation.
  const int copy = node->getSkeleton().getData().findAttachment(2, "copy");
  ASSERT_GE(copy, 0);
  const AttachmentData& linked = node->getSkeleton().getData().attachments[static_cast<std::size_t>(copy)];
  EXPECT_EQ(linked.region.name, "wing01");
  EXPECT_EQ(linked.triangles.size(), 6u);
  EXPECT_NE(node->findSlot("skin")->getDeform(linked), nullptr);
}

TEST_F(ExportedFilesTest, AnOlderUnweightedMeshDeforms) {
  SkeletonAnimation* node = walker();
  ASSERT_NE(node, nullptr);
  playTo(node, "swing", 0.5f);
  QuadRecorder recorder;
  node->visit(recorder, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(recorder.meshes.size(), 1u);
  EXPECT_NEAR(recorder.meshes[0].vertices[1].position.x, 5, 1e-4);
  EXPECT_NEAR(recorder.meshes[0].vertices[1].position.y, 5, 1e-4);
  EXPECT_NEAR(recorder.meshes[0].vertices[3].position.x, -4, 1e-4);
  const Rect bounds = node->getSkeletonBounds();
  EXPECT_GE(bounds.origin.x + bounds.size.width, 24);  // the hand, 20 across
}

TEST_F(ExportedFilesTest, DrawOrderKeysReorderTheSlots) {
  SkeletonAnimation* node = walker();
  ASSERT_NE(node, nullptr);
  playTo(node, "swing", 0.25f);
  EXPECT_EQ(drawOrder(node), (std::vector<std::string>{"arm", "patch", "hand"}));
  node->update(0.25f);
  EXPECT_EQ(drawOrder(node), (std::vector<std::string>{"hand", "arm", "patch"}));
  QuadRecorder recorder;
  node->visit(recorder, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(recorder.quads.size(), 2u);
  EXPECT_NEAR(recorder.quads[0].quad.bl.position.x, 16, 1e-4);  // the hand first

  SkeletonAnimation* newer = flyer();
  ASSERT_NE(newer, nullptr);
  playTo(newer, "fly", 0.6f);
  EXPECT_EQ(drawOrder(newer), (std::vector<std::string>{"wing", "skin", "body"}));
  newer->setToSetupPose();
  EXPECT_EQ(drawOrder(newer), (std::vector<std::string>{"body", "wing", "skin"}));
}

TEST_F(ExportedFilesTest, EventsReachTheListenerAsTimePassesThem) {
  SkeletonAnimation* node = flyer();
  ASSERT_NE(node, nullptr);
  std::vector<SkeletonAnimation::Event> events;
  node->setEventListener([&](SkeletonAnimation&, const SkeletonAnimation::Event& e) { events.push_back(e); });
  ASSERT_TRUE(node->setAnimation(0, "fly", true));
  node->update(0.2f);
  EXPECT_TRUE(events.empty());
  node->update(0.1f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "flap");
  EXPECT_EQ(events[0].animation, "fly");
  EXPECT_EQ(events[0].intValue, 3);
  EXPECT_EQ(events[0].stringValue, "down");  // the declared default
  node->update(0.5f);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].intValue, 1);
  EXPECT_EQ(events[1].stringValue, "up");
  node->update(0.5f);  // into the second loop: the first flap again
  ASSERT_EQ(events.size(), 3u);
  EXPECT_FLOAT_EQ(events[2].time, 0.25f);

  // An event at the last key of an animation that does not loop fires once.
  SkeletonAnimation* older = walker();
  ASSERT_NE(older, nullptr);
  int steps = 0;
  older->setEventListener([&](SkeletonAnimation& n, const SkeletonAnimation::Event& e) {
    ++steps;
    EXPECT_FLOAT_EQ(e.floatValue, 0.5f);
    n.setAnimation(0, "swing", false);  // a listener may start an animation
  });
  ASSERT_TRUE(older->setAnimation(0, "swing", false));
  older->update(0.6f);
  EXPECT_EQ(steps, 1);
  older->update(0.1f);
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace engine::test
