// IK and transform constraints, as the editor exports them, and their timelines.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

// Serves two purposes: turning the radians from atan2 into degrees, and writing expected
// positions, where 60° is kPi / 3.
constexpr float kPi = 3.14159265358979f;

// The helpers read bones' world transforms, so they see the pose after constraints have moved it,
// not the values the JSON gave. They use what findBone returns without a check, so the bone name
// has to exist in the rig under test.
class SkeletonConstraintsTest : public SkeletonFixture {
 protected:
  // Parses at scale 1, so numbers in the JSON compare directly with measured positions. A failed
  // parse is reported here with the last log line and gives null, so callers assert on the result
  // before they use it. Several tests measure straight after this call, with no update in between,
  // and so rely on a new node being posed already.
  SkeletonAnimation* make(const std::string& json) {
    auto data = SkeletonData::parse(json, Atlas::load("dancer.atlas"), 1, "rig.json");
    EXPECT_NE(data, nullptr) << lastLine();
    return data ? SkeletonAnimation::createWithData(data) : nullptr;
  }
  // A bone runs along its own x axis, so its tip is the local point (length, 0) taken through the
  // world transform. A stretched bone therefore has a farther tip although its length field is
  // unchanged. In the arm rig without IK, the lower bone starts at (50, 0) and its tip is (100,
  // 0).
  static Vec2 tip(SkeletonAnimation* node, const std::string& bone) {
    SkeletonBone* b = node->getSkeleton().findBone(bone);
    return b->getWorldTransform().apply(Vec2(b->getData().length, 0));
  }
  // Where the bone starts: the translation part of its world transform. For the lower arm bone
  // this is the elbow.
  static Vec2 origin(SkeletonAnimation* node, const std::string& bone) {
    const AffineTransform& w = node->getSkeleton().findBone(bone)->getWorldTransform();
    return Vec2(w.tx, w.ty);
  }
  // The direction of the bone's x axis in degrees, within ±180. Scale along x lengthens that axis
  // but does not turn it: the follower's target has a = 1 and b ≈ 1.73, which still gives 60.
  static float angle(SkeletonAnimation* node, const std::string& bone) {
    const AffineTransform& w = node->getSkeleton().findBone(bone)->getWorldTransform();
    return std::atan2(w.b, w.a) * 180 / kPi;
  }
  static float length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
};

// An arm of two bones, 50 long each, reaching for a target bone.
std::string arm(const std::string& ik, float targetX, float targetY, const std::string& animations = "{}") {
  // At setup both bones lie along the x axis from the origin, with the elbow at (50, 0) and a full
  // reach of 100. The ik text is placed inside the list's brackets, while animations must be a
  // complete JSON object.
  return R"({"skeleton": {"spine": "4.2.11"}, "bones": [{"name": "root"},
      {"name": "upper", "parent": "root", "length": 50}, {"name": "lower", "parent": "upper", "x": 50, "length": 50},
      {"name": "target", "parent": "root", "x": )" +
         std::to_string(targetX) + R"(, "y": )" + std::to_string(targetY) + R"(}],
    "ik": [)" +
         ik + R"(], "animations": )" + animations + "}";
}

// The target is about 72 from the shoulder, within the reach of 100, so two elbow positions reach
// it and only the bend decides between them.
TEST_F(SkeletonConstraintsTest, TwoBoneIkReachesTheTargetBendingEitherWay) {
  for (const char* bend : {"true", "false"}) {
    SCOPED_TRACE(bend);
    SkeletonAnimation* node = make(
        arm(std::string(
                R"({"name": "reach", "bones": ["upper", "lower"], "target": "target", "bendPositive": )") +
                bend + "}",
            60, 40));
    ASSERT_NE(node, nullptr);
    const Vec2 end = tip(node, "lower");
    EXPECT_NEAR(end.x, 60, 1e-2);
    EXPECT_NEAR(end.y, 40, 1e-2);
    // The elbow lies to the right of the line to the target for a positive bend, to its left
    // otherwise.
    const Vec2 elbow = origin(node, "lower");
    // The cross product of the target and elbow directions from the shoulder at the origin; it is
    // negative when the elbow lies clockwise of the line. For the positive bend the elbow is near
    // (49.2, -8.8), giving 60 × -8.8 - 40 × 49.2 ≈ -2500.
    const float side = 60 * elbow.y - 40 * elbow.x;
    EXPECT_EQ(side < 0, std::string(bend) == "true");
    // The upper bone starts at the origin, so the elbow's distance from there is that bone's
    // length: reaching must turn it, not stretch it.
    EXPECT_NEAR(length(elbow), 50, 1e-2);
  }
}

TEST_F(SkeletonConstraintsTest, IkReachSoftnessStretchAndMix) {
  struct Case {
    const char* what;
    std::string ik;
    float targetX, targetY;
    Vec2 tip;  // where the last bone's tip ends
  };
  // In the one-bone cases the lower bone turns about (50, 0). A target at (50, 80) is 80 away, so
  // the tip stops at (50, 50) unless stretch lets it go on; one at (50, 20) is nearer than the
  // bone is long, so the tip overshoots to (50, 50) unless compress shortens it. Half the mix
  // turns the bone 45° of the 90°, to about (85.4, 35.4).
  const Case cases[] = {
      {"out of reach: straight towards it",
       R"({"name": "k", "bones": ["upper", "lower"], "target": "target"})", 0, 200, Vec2(0, 100)},
      {"stretched to it",
       R"({"name": "k", "bones": ["upper", "lower"], "target": "target", "stretch": true})", 0, 200,
       Vec2(0, 200)},
      // Softness 10: at full reach the tip stops short, at 97.5 (90 + 10 × (1 − ¼)).
      {"soft", R"({"name": "k", "bones": ["upper", "lower"], "target": "target", "softness": 10})", 100, 0,
       Vec2(97.5f, 0)},
      {"one bone turns", R"({"name": "k", "bones": ["lower"], "target": "target"})", 50, 80, Vec2(50, 50)},
      {"one bone stretched", R"({"name": "k", "bones": ["lower"], "target": "target", "stretch": true})", 50,
       80, Vec2(50, 80)},
      {"one bone compressed", R"({"name": "k", "bones": ["lower"], "target": "target", "compress": true})",
       50, 20, Vec2(50, 20)},
      {"one bone, nearer, not compressed", R"({"name": "k", "bones": ["lower"], "target": "target"})", 50, 20,
       Vec2(50, 50)},
      {"half mixed: halfway round", R"({"name": "k", "bones": ["lower"], "target": "target", "mix": 0.5})",
       50, 80, Vec2(50 + 50 * std::cos(kPi / 4), 50 * std::sin(kPi / 4))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkeletonAnimation* node = make(arm(c.ik, c.targetX, c.targetY));
    ASSERT_NE(node, nullptr);
    const Vec2 end = tip(node, "lower");
    EXPECT_NEAR(end.x, c.tip.x, 2e-2);
    EXPECT_NEAR(end.y, c.tip.y, 2e-2);
  }
}

// Keyed values replace the constraint's setup values: the mix runs from 0 to 1 over a second, so
// at 0.5 the bone has made half of its 90° turn.
TEST_F(SkeletonConstraintsTest, IkKeysChangeItsMixAndBend) {
  SkeletonAnimation* node = make(arm(R"({"name": "k", "bones": ["lower"], "target": "target"})", 50, 80,
                                     R"({"ease": {"ik": {"k": [{"mix": 0}, {"time": 1, "mix": 1}]}},
                   "older": {"ik": {"k": [{"time": 0, "mix": 1, "bendPositive": false}]}}})"));
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(angle(node, "lower"), 90, 1e-2);  // the setup mix: pointing at the target
  // The angle is read with no update after this call, so setting an animation has to pose the
  // skeleton at its first key at once.
  node->setAnimation(0, "ease", false);
  EXPECT_NEAR(angle(node, "lower"), 0, 1e-2);
  node->update(0.5f);
  EXPECT_NEAR(angle(node, "lower"), 45, 1e-2);
  node->setAnimation(0, "older", false);
  // A single bone has no elbow that could show the bend, so the direction is read from the
  // constraint itself, where false becomes -1.
  EXPECT_EQ(node->getSkeleton().getIkConstraints()[0].bendDirection, -1);
}

// A target bone at (30, 10) turned 60° and scaled twice along x, and a bone at (-20, 0).
std::string follower(const std::string& constraint, const std::string& animations = "{}") {
  // Position, rotation and scale all differ between target and bone, so a component that is
  // wrongly copied or wrongly left alone shows up. Both hang on an unmoved root, which makes their
  // local and world values agree.
  return R"({"bones": [{"name": "root"}, {"name": "target", "parent": "root", "x": 30, "y": 10, "rotation": 60,
      "scaleX": 2}, {"name": "bone", "parent": "root", "x": -20, "rotation": 10},
      {"name": "child", "parent": "bone", "x": 5}],
    "transform": [)" +
         constraint + R"(], "animations": )" + animations + "}";
}

TEST_F(SkeletonConstraintsTest, TransformConstraintsInTheSkeletonsSpaceOrTheBonesOwn) {
  struct Case {
    const char* what;
    std::string constraint;
    Vec2 origin;
    float angle;
    float scaleX;
  };
  // Mixes left out count as 1, and mixX also governs y when mixY is missing: with mixX 0 the bone
  // keeps y = 0. Half mixed, x goes from -20 to 5, the angle from 10 to 35 and the scale from 1 to
  // 1.5. Relative adds the target's rotation, 10 + 60 = 70, instead of replacing the bone's. The
  // offset x of 5 is taken through the target's transform, so its doubled scale makes it 10 along
  // the 60° direction.
  const Case cases[] = {
      {"world", R"({"name": "t", "bones": ["bone"], "target": "target"})", Vec2(30, 10), 60, 2},
      {"world with offsets",
       R"({"name": "t", "bones": ["bone"], "target": "target", "rotation": 15, "x": 5})",
       Vec2(30 + 10 * std::cos(kPi / 3), 10 + 10 * std::sin(kPi / 3)), 75, 2},
      {"world, rotation only",
       R"({"name": "t", "bones": ["bone"], "target": "target", "mixX": 0, "mixScaleX": 0,
        "mixShearY": 0})",
       Vec2(-20, 0), 60, 1},
      {"world, half mixed",
       R"({"name": "t", "bones": ["bone"], "target": "target", "mixRotate": 0.5, "mixX": 0.5,
        "mixScaleX": 0.5, "mixShearY": 0})",
       Vec2(5, 5), 35, 1.5f},
      {"world relative", R"({"name": "t", "bones": ["bone"], "target": "target", "relative": true, "mixX": 0,
        "mixScaleX": 0, "mixShearY": 0})",
       Vec2(-20, 0), 70, 1},
      {"local", R"({"name": "t", "bones": ["bone"], "target": "target", "local": true, "mixShearY": 0})",
       Vec2(30, 10), 60, 2},
      {"local relative",
       R"({"name": "t", "bones": ["bone"], "target": "target", "local": true, "relative": true,
        "mixX": 0, "mixShearY": 0})",
       Vec2(-20, 0), 70, 2},
      {"older mix names",
       R"({"name": "t", "bones": ["bone"], "target": "target", "translateMix": 0, "scaleMix": 0})",
       Vec2(-20, 0), 60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkeletonAnimation* node = make(follower(c.constraint));
    ASSERT_NE(node, nullptr);
    const Vec2 o = origin(node, "bone");
    EXPECT_NEAR(o.x, c.origin.x, 1e-3);
    EXPECT_NEAR(o.y, c.origin.y, 1e-3);
    EXPECT_NEAR(angle(node, "bone"), c.angle, 1e-3);
    const AffineTransform& w = node->getSkeleton().findBone("bone")->getWorldTransform();
    // The scale along x is the length of the transformed x axis, which rotation leaves unchanged.
    EXPECT_NEAR(std::sqrt(w.a * w.a + w.b * w.b), c.scaleX, 1e-3);
    // The child follows its bone as moved.
    const Vec2 child = origin(node, "child");
    // Uses the bone's transform after the constraint. In the first case the child belongs near
    // (35, 18.7); a world transform kept from before the constraint would leave it near (-15.1,
    // 0.9).
    const Vec2 expected = w.apply(Vec2(5, 0));
    EXPECT_NEAR(child.x, expected.x, 1e-3);
    EXPECT_NEAR(child.y, expected.y, 1e-3);
  }
}

// The setup mixes are full, so the bone stays at its own 10° at the first key only if the keys
// override them. Halfway, mixRotate is 0.5 and the angle 10 + 50 / 2 = 35, while x holds at -20
// because its mix is keyed to 0 throughout.
TEST_F(SkeletonConstraintsTest, TransformKeysChangeItsMixes) {
  SkeletonAnimation* node =
      make(follower(R"({"name": "t", "bones": ["bone"], "target": "target"})",
                    R"({"off": {"transform": {"t": [{"mixRotate": 0, "mixX": 0, "mixScaleX": 0,
                                              "mixShearY": 0}, {"time": 1, "mixRotate": 1, "mixX": 0,
                                              "mixScaleX": 0, "mixShearY": 0}]}}})"));
  ASSERT_NE(node, nullptr);
  node->setAnimation(0, "off", false);
  EXPECT_NEAR(angle(node, "bone"), 10, 1e-3);
  node->update(0.5f);
  EXPECT_NEAR(angle(node, "bone"), 35, 1e-3);
  EXPECT_NEAR(origin(node, "bone").x, -20, 1e-3);
}

TEST_F(SkeletonConstraintsTest, MalformedConstraintsAreRefusedWithThePlace) {
  struct Bad {
    std::string constraints;
    const char* error;
  };
  // Each text is a piece of the top-level object, joined on after the bones. The expected error
  // starts with the path to the faulty value, with list indexes counted from 0.
  const Bad cases[] = {
      {R"("ik": [{"name": "k", "bones": ["nobody"], "target": "target"}])", "/ik/0/bones/0: no such bone"},
      {R"("ik": [{"name": "k", "bones": [], "target": "target"}])", "/ik/0/bones: expected a list"},
      {R"("ik": [{"name": "k", "bones": ["upper", "target"], "target": "lower"}])",
       "/ik/0/bones: the second bone must be the first one's child"},
      {R"("ik": [{"name": "k", "bones": ["upper"], "target": "upper"}])",
       "/ik/0/target: a bone cannot be its own"},
      {R"("transform": [{"name": "t", "bones": ["upper"]}])", "/transform/0: needs a \"target\""},
      {R"("ik": [], "animations": {"a": {"ik": {"nothing": []}}})",
       "/animations/a/ik/nothing: no IK constraint"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.error);
    // The lower bone is the upper's child but the target is the root's, which is what makes the
    // pair of upper and target an invalid chain.
    const std::string json = R"({"bones": [{"name": "root"}, {"name": "upper", "parent": "root"},
        {"name": "lower", "parent": "upper"}, {"name": "target", "parent": "root"}], )" +
                             c.constraints + "}";
    EXPECT_EQ(SkeletonData::parse(json, Atlas::load("dancer.atlas"), 1, "rig.json"), nullptr);
    EXPECT_TRUE(logged({"rig.json", c.error})) << lastLine();
  }
}

}  // namespace
}  // namespace engine::test
