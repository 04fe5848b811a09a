// Bezier curves are sampled once when the file is read: poses along them stay within a
// thousandth of the curve's span of the exact curve (found by bisection) at every time.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

float bezier(float p0, float p1, float p2, float p3, float s) {
  const float u = 1 - s;
  return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// The value of the curve from (0, 0) over (cx1, cy1), (cx2, cy2) to (1, 100) at the time.
double exact(const float (&c)[4], float time) {
  double lo = 0, hi = 1;
  for (int step = 0; step < 60; ++step) {
    const double s = (lo + hi) / 2;
    (bezier(0, c[0], c[2], 1, static_cast<float>(s)) < time ? lo : hi) = s;
  }
  return bezier(0, c[1], c[3], 100, static_cast<float>((lo + hi) / 2));
}

class SkeletonCurvesTest : public SkeletonFixture {};

TEST_F(SkeletonCurvesTest, SampledCurvesStayWithinAThousandthOfTheExactCurve) {
  // Inner points as the editor's handles allow (times within the keys'): eases, overshoots,
  // handles straight up or flat at either end, nearly crossed. (Fully crossed handles, {1, 0, 0,
  // 100}, stop time in the middle of the curve: there no float time tells the values apart.)
  const float curves[][4] = {
      {0.25f, 0, 0.75f, 100}, {0.5f, 0, 0.5f, 100}, {0, 0, 1, 100}, {0, 100, 1, 0},   {0.95f, 0, 0.05f, 100},
      {0.1f, 180, 0.9f, -80}, {0.9f, 10, 0.1f, 90}, {0, 0, 0, 100}, {1, 100, 1, 100}, {0.33f, 33, 0.66f, 66}};
  for (const auto& c : curves) {
    SCOPED_TRACE(std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ", " +
                 std::to_string(c[3]));
    const std::string json = R"({"skeleton": {"spine": "4.2.11"}, "bones": [{"name": "root"}],
        "animations": {"turn": {"bones": {"root": {"rotate": [{"value": 0, "curve": [)" +
                             std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " +
                             std::to_string(c[2]) + ", " + std::to_string(c[3]) +
                             R"(]}, {"time": 1, "value": 100}]}}}}})";
    auto data = SkeletonData::parse(json, Atlas::load("dancer.atlas"), 1, "curve.json");
    ASSERT_NE(data, nullptr) << lastLine();
    const float span = std::max({100.0f, c[1], c[3]}) - std::min({0.0f, c[1], c[3]});
    Skeleton skeleton(data);
    double worst = 0;
    for (int k = 0; k <= 2000; ++k) {
      const float time = static_cast<float>(k) / 2000;
      skeleton.apply(data->animations[0], time, false);
      worst = std::max(worst, std::fabs(skeleton.getBones()[0].rotation - exact(c, time)));
    }
    EXPECT_LE(worst, span * 1e-3);
  }
}

}  // namespace
}  // namespace engine::test
