// Physics constraints as the editor exports them: a bone that lags behind, springs back and
// settles, pushed by wind and gravity, stepped at a fixed rate whatever the frame rate, and the
// keys that change its values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

class SkeletonPhysicsTest : public SkeletonFixture {
 protected:
  // A carrier bone that an animation moves 100 to the right in a tenth of a second, and below it
  // a hanging bone (a raindrop, a lock of hair) with the physics constraint.
  std::shared_ptr<const SkeletonData> read(const std::string& physics, const std::string& keys = "") {
    const std::string text = R"({"skeleton": {"spine": "4.2.11"},
      "bones": [{"name": "root"}, {"name": "carrier", "parent": "root"},
                {"name": "drop", "parent": "carrier", "y": 50, "rotation": -90, "length": 40}],
      "physics": [{"name": "sway", "bone": "drop", )" +
                             physics + R"(}],
      "animations": {"carry": {"bones": {"carrier": {"translate": [{"x": 0}, {"time": 0.1, "x": 100}]}})" +
                             keys + "}}}";
    auto data = SkeletonData::parse(text, Atlas::load("dancer.atlas"), 1, "rain.json");
    EXPECT_NE(data, nullptr) << lastLine();
    return data;
  }
  static SkeletonAnimation* play(const std::shared_ptr<const SkeletonData>& data) {
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    if (node != nullptr) node->setAnimation(0, "carry", false);
    return node;
  }
  static Vec2 origin(SkeletonAnimation* node) {
    const AffineTransform& w = node->findBone("drop")->getWorldTransform();
    return Vec2(w.tx, w.ty);
  }
  static float angle(SkeletonAnimation* node) {
    const AffineTransform& w = node->findBone("drop")->getWorldTransform();
    return std::atan2(w.b, w.a) * 180 / 3.14159265f;
  }
  // Runs the node for `seconds` in frames of `frame` seconds.
  static void run(SkeletonAnimation* node, float seconds, float frame = 1.0f / 60) {
    for (float t = 0; t < seconds - 1e-4f; t += frame) node->update(frame);
  }
};

TEST_F(SkeletonPhysicsTest, ABoneLagsBehindAndSettlesBack) {
  auto data = read(R"("x": 1, "strength": 100, "damping": 0.9)");
  ASSERT_NE(data, nullptr);
  SkeletonAnimation* node = play(data);
  ASSERT_NE(node, nullptr);
  run(node, 0.1f);
  // The carrier is at 100; the drop lags well behind it.
  EXPECT_LT(origin(node).x, 80);
  EXPECT_NEAR(origin(node).y, 50, 1e-3);  // only x follows the points
  // It swings past and back, and comes to rest where the pose puts it.
  float farthest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    node->update(1.0f / 60);
    farthest = std::max(farthest, origin(node).x);
  }
  EXPECT_GT(farthest, 100.5f);
  run(node, 4);
  EXPECT_NEAR(origin(node).x, 100, 0.05);
  EXPECT_FALSE(logged({"left out"}));
}

struct RestCase {
  const char* name;
  const char* physics;
  Vec2 at;  // where the drop's origin comes to rest (the pose: 100, 50)
};

class PhysicsAtRest : public SkeletonPhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(PhysicsAtRest, ComesToRestWhereItsForcesBalance) {
  auto data = read(GetParam().physics);
  ASSERT_NE(data, nullptr);
  SkeletonAnimation* node = play(data);
  ASSERT_NE(node, nullptr);
  run(node, 5);
  EXPECT_NEAR(origin(node).x, GetParam().at.x, 0.05);
  EXPECT_NEAR(origin(node).y, GetParam().at.y, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsAtRest,
    ::testing::Values(
        // Gravity pulls the point down until the spring holds it: 200 / 100 below the pose.
        RestCase{"Gravity", R"("x": 1, "y": 1, "strength": 100, "damping": 0.9, "gravity": 200)",
                 Vec2(100, 48)},
        // Mass slows the swing but not where it rests.
        RestCase{"GravityAndMass",
                 R"("x": 1, "y": 1, "strength": 100, "damping": 0.9, "gravity": 200, "mass": 4)",
                 Vec2(100, 48)},
        RestCase{"Wind", R"("x": 1, "y": 1, "strength": 50, "damping": 0.9, "wind": 150)", Vec2(103, 50)},
        // Half the mix: half way.
        RestCase{"HalfMixed",
                 R"("x": 1, "y": 1, "strength": 100, "damping": 0.9, "gravity": 200, "mix": 0.5)",
                 Vec2(100, 49)},
        // Only x follows: gravity moves nothing.
        RestCase{"XAlone", R"("x": 1, "strength": 100, "damping": 0.9, "gravity": 200)", Vec2(100, 50)}),
    [](const auto& info) { return std::string(info.param.name); });

struct FollowCase {
  const char* name;
  const char* physics;
};

class PhysicsFollows : public SkeletonPhysicsTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(PhysicsFollows, TheBoneKeepsToThePose) {
  auto data = read(GetParam().physics);
  ASSERT_NE(data, nullptr);
  SkeletonAnimation* node = play(data);
  ASSERT_NE(node, nullptr);
  for (int frame = 0; frame < 30; ++frame) {
    node->update(1.0f / 60);
    const float carrier = node->findBone("carrier")->getWorldTransform().tx;
    EXPECT_NEAR(origin(node).x, carrier, 1e-3) << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsFollows,
                         ::testing::Values(
                             // No inertia: the point moves with the bone.
                             FollowCase{"NoInertia", R"("x": 1, "inertia": 0)"},
                             FollowCase{"NoMix", R"("x": 1, "mix": 0)"},
                             // A move faster than the limit is a jump the point makes with the bone.
                             FollowCase{"PastTheLimit", R"("x": 1, "limit": 500)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonPhysicsTest, TheHangingBoneSwingsRoundItsOrigin) {
  auto data = read(R"("rotate": 1, "strength": 100, "damping": 0.9)");
  ASSERT_NE(data, nullptr);
  SkeletonAnimation* node = play(data);
  ASSERT_NE(node, nullptr);
  run(node, 0.1f);
  // Carried right, its tip trails to the left: it turns clockwise from straight down.
  EXPECT_LT(angle(node), -95);
  EXPECT_NEAR(origin(node).x, 100, 1e-3);  // it turns but does not move
  run(node, 5);
  EXPECT_NEAR(angle(node), -90, 0.05);
}

TEST_F(SkeletonPhysicsTest, StepsAtItsOwnRateWhateverTheFrames) {
  Vec2 at[3];
  const float frames[3] = {1.0f / 60, 1.0f / 30, 1.0f / 120};
  for (int i = 0; i < 3; ++i) {
    auto data = read(R"("x": 1, "y": 1, "strength": 60, "damping": 0.95, "gravity": 50, "fps": 60)");
    ASSERT_NE(data, nullptr);
    SkeletonAnimation* node = play(data);
    ASSERT_NE(node, nullptr);
    run(node, 0.1f, frames[i]);
    run(node, 0.5f, frames[i]);
    at[i] = origin(node);
  }
  // The same steps were taken: the pose's moves between them are shared out evenly.
  for (int i = 1; i < 3; ++i) {
    EXPECT_NEAR(at[i].x, at[0].x, 0.5) << i;
    EXPECT_NEAR(at[i].y, at[0].y, 0.05) << i;
  }
}

struct PhysicsKeyCase {
  const char* name;
  const char* keys;
  float at;
  int value;  // PhysicsConstraintData::Value
  float expected;
};

class PhysicsKeys : public SkeletonPhysicsTest, public ::testing::WithParamInterface<PhysicsKeyCase> {};

TEST_P(PhysicsKeys, ChangeTheConstraintsValues) {
  const PhysicsKeyCase& c = GetParam();
  auto data = read(R"("x": 1, "gravity": 10, "gravityGlobal": true, "wind": 3)",
                   std::string(R"(, "physics": )") + c.keys);
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  skeleton.apply(*data->findAnimation("carry"), c.at, false);
  EXPECT_NEAR(skeleton.getPhysicsConstraints()[0].values[c.value], c.expected, 1e-4);
  EXPECT_FALSE(logged({"left out"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsKeys,
    ::testing::Values(
        PhysicsKeyCase{"Strength", R"({"sway": {"strength": [{"value": 100}, {"time": 1, "value": 200}]}})",
                       0.25f, PhysicsConstraintData::STRENGTH, 125},
        PhysicsKeyCase{"BeforeTheFirstKey", R"({"sway": {"wind": [{"time": 0.5, "value": 9}]}})", 0.25f,
                       PhysicsConstraintData::WIND, 3},
        // Keys for every constraint move only the values marked global.
        PhysicsKeyCase{"GlobalGravity", R"({"": {"gravity": [{"value": 40}]}})", 0.5f,
                       PhysicsConstraintData::GRAVITY, 40},
        PhysicsKeyCase{"GlobalWindNotMarked", R"({"": {"wind": [{"value": 40}]}})", 0.5f,
                       PhysicsConstraintData::WIND, 3},
        PhysicsKeyCase{"Mix",
                       R"({"sway": {"mix": [{"value": 0, "curve": "stepped"}, {"time": 1, "value": 1}]}})",
                       0.5f, PhysicsConstraintData::MIX, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonPhysicsTest, AResetKeyStartsAfreshFromThePose) {
  auto data = read(R"("x": 1, "strength": 20, "damping": 0.99)",
                   R"(, "physics": {"sway": {"reset": [{"time": 0.2}]}})");
  ASSERT_NE(data, nullptr);
  SkeletonAnimation* node = play(data);
  ASSERT_NE(node, nullptr);
  run(node, 0.15f);
  EXPECT_GT(std::fabs(origin(node).x - 100), 1);  // still swinging
  run(node, 0.1f);                                // past the reset key: back at the pose, at rest
  EXPECT_NEAR(origin(node).x, 100, 1e-3);
}

TEST_F(SkeletonPhysicsTest, OnlyTheSkinThatListsItSwitchesItOn) {
  const std::string text = R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
    "physics": [{"name": "p", "skin": true, "bone": "b", "x": 1, "y": 1, "gravity": 100, "strength": 100, "damping": 0.9}],
    "skins": [{"name": "default"}, {"name": "wet", "physics": ["p"]}]})";
  auto data = SkeletonData::parse(text, Atlas::load("dancer.atlas"), 1, "wet.json");
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  auto settle = [&] {
    for (int i = 0; i < 300; ++i) {
      skeleton.update(1.0f / 60);
      skeleton.updateWorldTransform(Skeleton::Physics::UPDATE);
    }
    return skeleton.findBone("b")->getWorldTransform().ty;
  };
  EXPECT_NEAR(settle(), 0, 1e-4);
  skeleton.setSkin(data->findSkin("wet"));
  EXPECT_LT(settle(), -0.5f);
}

}  // namespace
}  // namespace engine::test
