// Path constraints as the editor exports them: bones placed along a path attachment (a chain on a
// line or an arc, tank treads round a closed loop), in each position, spacing and rotate mode,
// and the keys that move them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

constexpr float kPi = 3.14159265358979f;

class SkeletonPathTest : public SkeletonFixture {
 protected:
  std::shared_ptr<const SkeletonData> read(const std::string& text) {
    auto data = SkeletonData::parse(text, Atlas::load("dancer.atlas"), 1, "path.json");
    EXPECT_NE(data, nullptr) << lastLine();
    return data;
  }
  static Vec2 origin(Skeleton& skeleton, const std::string& bone) {
    const AffineTransform& w = skeleton.findBone(bone)->getWorldTransform();
    return Vec2(w.tx, w.ty);
  }
  static float angle(Skeleton& skeleton, const std::string& bone) {
    const AffineTransform& w = skeleton.findBone(bone)->getWorldTransform();
    return std::atan2(w.b, w.a) * 180 / kPi;
  }
  static float scaleX(Skeleton& skeleton, const std::string& bone) {
    const AffineTransform& w = skeleton.findBone(bone)->getWorldTransform();
    return std::sqrt(w.a * w.a + w.b * w.b);
  }
};

// Three bones in a chain (lengths 50, 25, 25, each turned 30° so that they start off the path),
// the path on its own slot, and the constraint.
std::string chain(const std::string& path, const std::string& constraint,
                  const std::string& animations = "{}") {
  return R"({"skeleton": {"spine": "4.2.11"}, "bones": [{"name": "root"},
      {"name": "b1", "parent": "root", "x": 5, "y": 30, "rotation": 30, "length": 50},
      {"name": "b2", "parent": "b1", "x": 50, "rotation": 30, "length": 25},
      {"name": "b3", "parent": "b2", "x": 25, "rotation": 30, "length": 25}],
    "slots": [{"name": "path", "bone": "root", "attachment": "path"}, {"name": "s", "bone": "b3", "attachment": "red"}],
    "path": [{"name": "chain", "bones": ["b1", "b2", "b3"], "target": "path", )" +
         constraint + R"(}],
    "skins": [{"name": "default", "attachments": {"s": {"red": {"width": 8, "height": 8}},
      "path": {"path": )" +
         path + R"(}}}], "animations": )" + animations + "}";
}

// A straight path along the x axis from 0 to 300, its handles at the thirds.
const char* const kLine = R"({"type": "path", "lengths": [300], "vertexCount": 6,
    "vertices": [-100, 0, 0, 0, 100, 0, 200, 0, 300, 0, 400, 0]})";

struct LineCase {
  const char* name;
  const char* constraint;
  float x[3];      // where the three bones' origins go (y 0)
  float scale[3];  // their world scale along their length
  float angle[3];  // their world rotation, degrees
};

class PathOnALine : public SkeletonPathTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PathOnALine, PlacesTheBonesAsItsModesSay) {
  const LineCase& c = GetParam();
  auto data = read(chain(kLine, c.constraint));
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  const char* bones[3] = {"b1", "b2", "b3"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(bones[i]);
    const Vec2 at = origin(skeleton, bones[i]);
    EXPECT_NEAR(at.x, c.x[i], 1e-2);
    EXPECT_NEAR(at.y, 0, 1e-2);
    EXPECT_NEAR(angle(skeleton, bones[i]), c.angle[i], 1e-2);
    EXPECT_NEAR(scaleX(skeleton, bones[i]), c.scale[i], 1e-3);
  }
  EXPECT_FALSE(logged({"left out"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathOnALine,
    ::testing::Values(
        // Each bone's length plus the spacing apart.
        LineCase{"Length",
                 R"("positionMode": "fixed", "position": 20, "spacing": 10)",
                 {20, 80, 115},
                 {1, 1, 1},
                 {0, 0, 0}},
        LineCase{"Percent",
                 R"("position": 0.1, "spacingMode": "percent", "spacing": 0.2)",
                 {30, 90, 150},
                 {1, 1, 1},
                 {0, 0, 0}},
        LineCase{"Fixed",
                 R"("positionMode": "fixed", "position": 20, "spacingMode": "fixed", "spacing": 25)",
                 {20, 45, 70},
                 {1, 1, 1},
                 {0, 0, 0}},
        // Half the path shared in proportion to the lengths 50, 25, 25.
        LineCase{"Proportional",
                 R"("positionMode": "fixed", "position": 20, "spacingMode": "proportional",
                 "spacing": 0.5)",
                 {20, 95, 132.5f},
                 {1, 1, 1},
                 {0, 0, 0}},
        // An open path goes on straight past its end.
        LineCase{"PastTheEnd",
                 R"("positionMode": "fixed", "position": 280, "spacingMode": "fixed", "spacing": 30)",
                 {280, 310, 340},
                 {1, 1, 1},
                 {0, 0, 0}},
        // Each bone grows or shrinks to reach the next one's place.
        LineCase{"ChainScale",
                 R"("positionMode": "fixed", "spacingMode": "fixed", "spacing": 80,
                 "rotateMode": "chainScale")",
                 {0, 80, 160},
                 {1.6f, 3.2f, 3.2f},
                 {0, 0, 0}},
        // Half turned towards the path's direction plus 60°, each bone from where its parent put it.
        LineCase{"MixesLeaveTheAngles",
                 R"("positionMode": "fixed", "position": 20, "spacingMode": "fixed",
                 "spacing": 30, "mixRotate": 0.5, "rotation": 60)",
                 {20, 50, 80},
                 {1, 1, 1},
                 {45, 67.5f, 78.75f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonPathTest, AChainFollowsAnArcBoneToBone) {
  // A half circle of radius 100 from (100, 0) round to (-100, 0), counter-clockwise, as two curves.
  const float k = 55.23f;
  const std::string arc = R"({"type": "path", "lengths": [157, 314], "vertexCount": 9, "vertices": [)" +
                          std::to_string(100) + ", " + std::to_string(-k) + ", 100, 0, 100, " +
                          std::to_string(k) + ", " + std::to_string(k) + ", 100, 0, 100, " +
                          std::to_string(-k) + ", 100, -100, " + std::to_string(k) + ", -100, 0, -100, " +
                          std::to_string(-k) + "]}";
  for (const char* mode : {"chain", "chainScale"}) {
    SCOPED_TRACE(mode);
    auto data = read(
        chain(arc, std::string(R"("positionMode": "fixed", "position": 10, "rotateMode": ")") + mode + "\""));
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    const char* bones[3] = {"b1", "b2", "b3"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(bones[i]);
      const Vec2 at = origin(skeleton, bones[i]);
      EXPECT_NEAR(std::sqrt(at.x * at.x + at.y * at.y), 100, 0.1);  // on the arc
      if (i == 2) continue;
      // Each bone points at the next one's origin; scaled, its tip reaches it.
      const Vec2 next = origin(skeleton, bones[i + 1]);
      EXPECT_NEAR(angle(skeleton, bones[i]), std::atan2(next.y - at.y, next.x - at.x) * 180 / kPi, 1e-2);
      const AffineTransform& w = skeleton.findBone(bones[i])->getWorldTransform();
      const Vec2 tip = w.apply(Vec2(skeleton.findBone(bones[i])->getData().length, 0));
      const float miss = std::hypot(tip.x - next.x, tip.y - next.y);
      if (std::string(mode) == "chainScale") {
        EXPECT_NEAR(miss, 0, 1e-2);
      } else {
        EXPECT_GT(miss, 0.03);  // the bone keeps its length, a little longer than the chord
      }
    }
    // The first bone starts 10 along the arc.
    const Vec2 first = origin(skeleton, "b1");
    EXPECT_NEAR(std::atan2(first.y, first.x), 0.1f, 2e-3);
  }
}

// Eight tread links on a closed loop (a circle of radius 100 as four curves), an eighth of the
// loop apart, turned along it; the loop's position keyed once round in a second.
std::string treads(const std::string& extra = "") {
  const float k = 55.23f;
  std::string vertices;
  const float points[4][2] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}};
  for (const auto& p : points) {
    // Handles along the circle's direction there (counter-clockwise).
    const float tx = -p[1] / 100 * k, ty = p[0] / 100 * k;
    for (float v : {p[0] - tx, p[1] - ty, p[0], p[1], p[0] + tx, p[1] + ty})
      vertices += (vertices.empty() ? "" : ", ") + std::to_string(v);
  }
  std::string bones = R"({"name": "root"})", names;
  for (int i = 0; i < 8; ++i) {
    bones += R"(, {"name": "link)" + std::to_string(i) + R"(", "parent": "root", "length": 10})";
    names += std::string(i ? ", " : "") + "\"link" + std::to_string(i) + "\"";
  }
  return R"({"skeleton": {"spine": "4.2.11"}, "bones": [)" + bones + R"(],
    "slots": [{"name": "loop", "bone": "root", "attachment": "loop"}],
    "path": [{"name": "treads", "bones": [)" +
         names + R"(], "target": "loop", "spacingMode": "percent", "spacing": 0.125)" + extra + R"(}],
    "skins": [{"name": "default", "attachments": {"loop": {"loop": {"type": "path", "closed": true,
      "lengths": [157, 314, 471, 628], "vertexCount": 12, "vertices": [)" +
         vertices + R"(]}}}}],
    "animations": {"roll": {"path": {"treads": {"position": [{"value": 0}, {"time": 1, "value": 1}]}}}}})";
}

TEST_F(SkeletonPathTest, TreadsGoRoundAClosedLoop) {
  auto data = read(treads());
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  Vec2 before[8];
  for (int i = 0; i < 8; ++i) {
    const std::string link = "link" + std::to_string(i);
    SCOPED_TRACE(link);
    before[i] = origin(skeleton, link);
    EXPECT_NEAR(std::sqrt(before[i].x * before[i].x + before[i].y * before[i].y), 100, 0.1);
    // Turned along the loop: at right angles to the radius, counter-clockwise.
    const float radial = std::atan2(before[i].y, before[i].x) * 180 / kPi;
    EXPECT_NEAR(std::remainder(angle(skeleton, link) - radial - 90, 360.0f), 0, 0.5);
  }
  // An eighth of the way round (and again past a whole turn), each link is where the next was.
  for (float time : {0.125f, 1.125f}) {
    skeleton.apply(*data->findAnimation("roll"), time, true);
    skeleton.updateWorldTransform();
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE("link" + std::to_string(i) + " at " + std::to_string(time));
      const Vec2 now = origin(skeleton, "link" + std::to_string(i));
      EXPECT_NEAR(now.x, before[(i + 1) % 8].x, 0.2);
      EXPECT_NEAR(now.y, before[(i + 1) % 8].y, 0.2);
    }
  }
}

TEST_F(SkeletonPathTest, WithoutConstantSpeedTheFileLengthsPlaceTheCurves) {
  // Two curves of 150 each, their lengths given as 100 and 400: 100 along is the end of the
  // first curve, the middle point.
  const std::string path =
      R"({"type": "path", "constantSpeed": false, "lengths": [100, 400], "vertexCount": 9,
      "vertices": [-50, 0, 0, 0, 50, 0, 100, 0, 150, 0, 200, 0, 250, 0, 300, 0, 350, 0]})";
  auto data = read(
      chain(path, R"("positionMode": "fixed", "position": 100, "spacingMode": "fixed", "spacing": 150)"));
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  EXPECT_NEAR(origin(skeleton, "b1").x, 150, 1e-2);
  // 250 along: half way through the second curve (100 to 400).
  EXPECT_NEAR(origin(skeleton, "b2").x, 225, 1e-2);
}

struct PathKeyCase {
  const char* name;
  const char* timeline;
  float at;
  float position;
  float spacing;
  float mix[3];
};

class PathKeys : public SkeletonPathTest, public ::testing::WithParamInterface<PathKeyCase> {};

TEST_P(PathKeys, ChangeTheConstraintsValues) {
  const PathKeyCase& c = GetParam();
  auto data = read(chain(kLine, R"("positionMode": "fixed", "position": 4, "spacing": 2, "mixRotate": 0.5)",
                         std::string(R"({"a": {"path": {"chain": )") + c.timeline + "}}}"));
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  skeleton.apply(*data->findAnimation("a"), c.at, false);
  const SkeletonPath& path = skeleton.getPathConstraints()[0];
  EXPECT_NEAR(path.position, c.position, 1e-4);
  EXPECT_NEAR(path.spacing, c.spacing, 1e-4);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(path.mix[i], c.mix[i], 1e-4) << i;
  EXPECT_FALSE(logged({"left out"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathKeys,
    ::testing::Values(
        PathKeyCase{"Position",
                    R"({"position": [{"value": 10}, {"time": 1, "value": 30}]})",
                    0.5f,
                    20,
                    2,
                    {0.5f, 1, 1}},
        PathKeyCase{"Spacing",
                    R"({"spacing": [{"time": 0.5, "value": 10}, {"time": 1, "value": 30}]})",
                    0.75f,
                    4,
                    20,
                    {0.5f, 1, 1}},
        // Before the first key the constraint keeps the file's values.
        PathKeyCase{
            "BeforeTheFirstKey", R"({"spacing": [{"time": 0.5, "value": 10}]})", 0.25f, 4, 2, {0.5f, 1, 1}},
        PathKeyCase{
            "Mix",
            R"({"mix": [{"mixRotate": 0, "mixX": 0}, {"time": 1, "mixRotate": 1, "mixX": 1, "mixY": 0}]})",
            0.5f,
            4,
            2,
            {0.5f, 0.5f, 0}},
        // Older files: the rotate and translate mixes.
        PathKeyCase{"OlderMix",
                    R"({"mix": [{"rotateMix": 0.2, "translateMix": 0.4}]})",
                    0.5f,
                    4,
                    2,
                    {0.2f, 0.4f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonPathTest, OnlyTheSkinThatListsItSwitchesItOn) {
  const std::string text = R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 7, "y": 7}],
    "slots": [{"name": "path", "bone": "root", "attachment": "path"}],
    "path": [{"name": "p", "skin": true, "bones": ["b"], "target": "path", "positionMode": "fixed"}],
    "skins": [{"name": "default", "attachments": {"path": {"path": )" +
                           std::string(kLine) + R"(}}}, {"name": "rider", "path": ["p"]}]})";
  auto data = read(text);
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  EXPECT_NEAR(origin(skeleton, "b").x, 7, 1e-3);
  skeleton.setSkin(data->findSkin("rider"));
  skeleton.updateWorldTransform();
  EXPECT_NEAR(origin(skeleton, "b").x, 0, 1e-3);
  EXPECT_NEAR(origin(skeleton, "b").y, 0, 1e-3);
}

}  // namespace
}  // namespace engine::test
