// Two-colour tint as the editor exports it: a slot's dark colour in the setup pose and the keys
// that change it with the light colour.
#include <gtest/gtest.h>

#include <string>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

// Parses its skeleton from JSON built in memory, so a case varies just the exporter version and
// the slot's timeline.
class SkeletonTintTest : public SkeletonFixture {
 protected:
  // Splices both arguments unescaped into a skeleton of one bone and one slot. `timeline` becomes
  // the value of the slot's entry in the animation, so it has to be a whole JSON object; "{}"
  // gives an animation without keys. A failed parse is recorded with the last log line but null is
  // still returned, so callers assert on the result before they use it.
  std::shared_ptr<const SkeletonData> read(const std::string& version, const std::string& timeline) {
    const std::string text = R"({"skeleton": {"spine": ")" + version + R"("}, "bones": [{"name": "root"}],
      "slots": [{"name": "smoke", "bone": "root", "color": "ffffff80", "dark": "204060", "attachment": "red"}],
      "skins": {"default": {"smoke": {"red": {"width": 8, "height": 8}}}},
      "animations": {"puff": {"slots": {"smoke": )" +
                             timeline + "}}}}";
    auto data = SkeletonData::parse(text, Atlas::load("dancer.atlas"), 1, "smoke.json");
    EXPECT_NE(data, nullptr) << lastLine();
    return data;
  }
};

// The tolerance of 0.002 is about half of one 8-bit step (1/255 is about 0.0039), so rounding
// passes but a colour off by one byte value fails.
void expectColor(const Color4F& got, const Color4F& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 2e-3) << what;
  EXPECT_NEAR(got.g, want.g, 2e-3) << what;
  EXPECT_NEAR(got.b, want.b, 2e-3) << what;
  EXPECT_NEAR(got.a, want.a, 2e-3) << what;
}

TEST_F(SkeletonTintTest, TheSetupPoseHasTheSlotsDarkColour) {
  auto data = read("4.1.17", "{}");
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  // Six hex digits carry no alpha, so the dark alpha is expected to be 1 although the slot's light
  // alpha is 0x80.
  expectColor(skeleton.getSlots()[0].getDarkColor(), Color4F(0x20 / 255.f, 0x40 / 255.f, 0x60 / 255.f, 1),
              "dark");
  EXPECT_FALSE(logged({"left out"}));
}

struct TintCase {
  const char* name;
  const char* version;
  const char* timeline;
  // Passed to apply() as the time. The keys lie at 0, which the JSON leaves out, and 1, so without
  // a curve this is also the fraction of the way between them.
  float at;
  Color4F light;
  Color4F dark;
};

class TwoColourKeys : public SkeletonTintTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TwoColourKeys, MoveTheLightAndDarkColoursTogether) {
  const TintCase& c = GetParam();
  auto data = read(c.version, c.timeline);
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  skeleton.apply(*data->findAnimation("puff"), c.at, false);
  expectColor(skeleton.getSlots()[0].getColor(), c.light, "light");
  expectColor(skeleton.getSlots()[0].getDarkColor(), c.dark, "dark");
  EXPECT_FALSE(logged({"left out"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwoColourKeys,
    ::testing::Values(
        TintCase{
            "Rgba2_Halfway", "4.1.17",
            R"({"rgba2": [{"light": "ff000000", "dark": "000000"}, {"time": 1, "light": "00ff00ff", "dark": "ffffff"}]})",
            0.5f, Color4F(0.5f, 0.5f, 0, 0.5f), Color4F(0.5f, 0.5f, 0.5f, 1)},
        // Without alpha, the slot keeps its setup alpha.
        TintCase{
            "Rgb2_KeepsAlpha", "4.1.17",
            R"({"rgb2": [{"light": "ff0000", "dark": "000000"}, {"time": 1, "light": "0000ff", "dark": "00ff00"}]})",
            0.25f, Color4F(0.75f, 0, 0.25f, 128 / 255.f), Color4F(0, 0.25f, 0, 1)},
        // Per-value curves: light r, g, b, then dark r, g, b; a stepped key holds both.
        TintCase{"Rgb2_CurvePerValue", "4.1.17",
                 R"({"rgb2": [{"light": "000000", "dark": "000000",
                      "curve": [0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                               0.25, 0.25, 0.75, 0.75, 0.25, 0.25, 0.75, 0.75, 0.25, 0.25, 0.75, 0.75]},
                     {"time": 1, "light": "ffffff", "dark": "ffffff"}]})",
                 0.5f, Color4F(0.125f, 0.125f, 0.125f, 128 / 255.f), Color4F(0.5f, 0.5f, 0.5f, 1)},
        TintCase{
            "Rgba2_Stepped", "4.1.17",
            R"({"rgba2": [{"light": "ff0000ff", "dark": "0000ff", "curve": "stepped"}, {"time": 1, "light": "00ff00ff", "dark": "ffffff"}]})",
            0.9f, Color4F(1, 0, 0, 1), Color4F(0, 0, 1, 1)},
        // Older files name the timeline twoColor and ease all values along one curve.
        TintCase{
            "TwoColor_Older", "3.8.99",
            R"({"twoColor": [{"light": "00000000", "dark": "000000", "curve": [0, 0, 1, 1]}, {"time": 1, "light": "ffffffff", "dark": "ff0000"}]})",
            0.5f, Color4F(0.5f, 0.5f, 0.5f, 0.5f), Color4F(0.5f, 0, 0, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
