// Clipping attachments: the slots after one, up to its end slot, show only inside its polygon.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

float areaOf(const std::vector<Vertex2D>& triangles) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 &a = triangles[i].position, &b = triangles[i + 1].position, &c = triangles[i + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return area;
}

// A 40 × 40 coin and its shine, cut by a polygon; a slot after the end slot is not cut.
std::string coin(const std::string& polygon, int corners) {
  return R"({"skeleton": {"spine": "4.1.17"}, "bones": [{"name": "root"}],
    "slots": [{"name": "mask", "bone": "root", "attachment": "mask"},
              {"name": "coin", "bone": "root", "attachment": "coin"},
              {"name": "shine", "bone": "root", "attachment": "shine"},
              {"name": "label", "bone": "root", "attachment": "label"}],
    "skins": [{"name": "default", "attachments": {
      "mask": {"mask": {"type": "clipping", "end": "shine", "vertexCount": )" +
         std::to_string(corners) + R"(, "vertices": [)" + polygon + R"(], "color": "ce3a3aff"}},
      "coin": {"coin": {"path": "red", "width": 40, "height": 40}},
      "shine": {"shine": {"type": "mesh", "path": "blue", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                          "triangles": [0, 1, 2, 0, 2, 3], "vertices": [-20, 20, 20, 20, 20, -20, -20, -20]}},
      "label": {"label": {"path": "blue", "x": 30, "width": 10, "height": 10}}}}]})";
}

class SkeletonClippingTest : public SkeletonFixture {
 protected:
  QuadRecorder drawn(const std::string& json) {
    auto data = SkeletonData::parse(json, Atlas::load("dancer.atlas"), 1, "coin.json");
    EXPECT_NE(data, nullptr) << lastLine();
    QuadRecorder r;
    if (SkeletonAnimation* node = SkeletonAnimation::createWithData(data))
      node->visit(r, AffineTransform::IDENTITY, 255);
    return r;
  }
};

TEST_F(SkeletonClippingTest, SlotsUpToTheEndSlotShowOnlyInsideThePolygon) {
  struct Case {
    const char* what;
    std::string polygon;
    int corners;
    float area;  // of each clipped slot
  };
  const Case cases[] = {
      {"a square", "-10, -10, 10, -10, 10, 10, -10, 10", 4, 400},
      {"the same the other way round", "-10, 10, 10, 10, 10, -10, -10, -10", 4, 400},
      // An L: the square with its top-right quarter cut away (concave).
      {"an L", "-10, -10, 10, -10, 10, 0, 0, 0, 0, 10, -10, 10", 6, 300},
      {"reaching past the coin", "-30, -30, 30, -30, 30, 30, -30, 30", 4, 1600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QuadRecorder r = drawn(coin(c.polygon, c.corners));
    ASSERT_EQ(r.meshes.size(), 2u);  // the coin and the shine, as clipped triangles
    for (const auto& mesh : r.meshes) {
      EXPECT_NEAR(areaOf(mesh.vertices), c.area, 1e-2);
      const float bound = c.area > 400 ? 20 : 10;  // within the polygon and the picture
      for (const Vertex2D& v : mesh.vertices) {
        EXPECT_LE(std::fabs(v.position.x), bound + 1e-3);
        EXPECT_LE(std::fabs(v.position.y), bound + 1e-3);
      }
    }
    // Texture coordinates follow: the coin's centre shows the red region's centre.
    const auto& coinMesh = r.meshes[0].vertices;
    for (const Vertex2D& v : coinMesh) {
      EXPECT_NEAR(v.texCoord.x, 0.25f + v.position.x / 40 * 0.5f, 1e-4);
      EXPECT_NEAR(v.texCoord.y, 0.5f - v.position.y / 40, 1e-4);
    }
    ASSERT_EQ(r.quads.size(), 1u);  // the label after the end slot, whole
    EXPECT_EQ(r.quads[0].quad.bl.position, Vec2(25, -5));
  }
}

TEST_F(SkeletonClippingTest, APolygonWithoutAreaClipsNothingAway) {
  const QuadRecorder r = drawn(coin("0, 0, 10, 0, 20, 0", 3));
  EXPECT_TRUE(r.meshes.size() == 1u && r.quads.size() == 2u);  // drawn as without the mask
  EXPECT_EQ(SkeletonData::parse(coin("0, 0, 10, 0", 2), Atlas::load("dancer.atlas"), 1, "coin.json"),
            nullptr);
  EXPECT_TRUE(
      logged({"coin.json", "/skins/0/attachments/mask/mask/vertexCount: expected at least 3 corners"}));
}

}  // namespace
}  // namespace engine::test
