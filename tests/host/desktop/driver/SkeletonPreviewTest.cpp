/*
 * Builds a small skeleton from text and checks the report that describeSkeleton() writes about it.
 * The atlas is parsed first because the skeleton looks up its regions there. The JSON has two
 * deliberate gaps, and the report must list both beside the animations and their lengths. A second
 * call passes in a problem found elsewhere, which must join the same count and list.
 */
#include "host/desktop/driver/SkeletonPreview.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/skeleton/SkeletonData.hpp"

namespace {

TEST(SkeletonPreview, ListsTheAnimationsAndEveryShortfall) {
  // Swallows the log output while the two texts are parsed, as the faults in them are intended.
  engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  // An atlas with the single region "red", so the attachment "gone", whose path names another
  // region, cannot be found.
  auto atlas = engine::Atlas::parse("p.png\n\tsize: 8, 8\nred\n\tbounds: 0, 0, 8, 8\n", "p.atlas");
  ASSERT_NE(atlas, nullptr);
  auto data = engine::SkeletonData::parse(
      R"({"bones": [{"name": "root", "inherit": "noScale"}],
          "slots": [{"name": "s", "bone": "root", "attachment": "red"}],
          "skins": {"default": {"s": {"red": {}, "gone": {"path": "a blue cape left over from an older export of the hero"}}}},
          "animations": {"walk": {"bones": {"root": {"rotate": [{"time": 1.5}]}}}, "idle": {}}})",
      atlas, 1, "hero.json");
  engine::setLogSink({});
  ASSERT_NE(data, nullptr);
  const std::string text = host::describeSkeleton(*data);
  EXPECT_NE(text.find("skeleton hero.json\n"), std::string::npos) << text;
  EXPECT_NE(text.find("animations: 2\n"), std::string::npos) << text;
  // The length comes from the last key, here at 1.5 s; "idle" has no keys and so lasts 0.
  EXPECT_NE(text.find("  walk (1.500 s)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  idle (0.000 s)\n"), std::string::npos) << text;
  // One for the bone's "noScale" and one for the missing region.
  EXPECT_NE(text.find("shortfalls: 2\n"), std::string::npos) << text;
  // Printed whole, past the length words of the user's input are cut at.
  EXPECT_NE(text.find("no region \"a blue cape left over from an older export of the hero\" in its atlas\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"bone inherit \"noScale\"\" is not supported"), std::string::npos) << text;

  // What the preview finds besides (an atlas page that could not be loaded) is counted and listed
  // with the rest.
  const std::string more = host::describeSkeleton(*data, {"atlas page /art/p.png could not be loaded"});
  // The two from the skeleton and the one passed in.
  EXPECT_NE(more.find("shortfalls: 3\n"), std::string::npos) << more;
  EXPECT_NE(more.find("left out\n  atlas page /art/p.png could not be loaded\n"), std::string::npos) << more;
}

}  // namespace
