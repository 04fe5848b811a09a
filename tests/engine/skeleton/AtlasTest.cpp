/*
 * Checks how atlas text becomes pages and regions, in an older layout (xy, size) and a newer one
 * (bounds, offsets). Atlas::load takes a file and Atlas::parse takes text plus a file name, which
 * supplies the folder for page paths and the name in log messages. Bad input gives null and a
 * logged cause, which the table of malformed texts matches by fragments.
 */
#include "engine/skeleton/Atlas.hpp"

#include <gtest/gtest.h>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

class AtlasTest : public SkeletonFixture {};

TEST_F(AtlasTest, ReadsPagesAndRegions) {
  auto atlas = Atlas::load("dancer.atlas");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->pages.size(), 1u);
  EXPECT_EQ(atlas->pages[0].name, "dancer.png");
  EXPECT_EQ(atlas->pages[0].path, "dancer.png");
  EXPECT_EQ(atlas->pages[0].width, 16);
  EXPECT_EQ(atlas->pages[0].height, 8);
  ASSERT_EQ(atlas->regions.size(), 2u);
  const AtlasRegion* blue = atlas->findRegion("blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->x, 8);
  EXPECT_EQ(blue->y, 0);
  EXPECT_EQ(blue->width, 8);
  EXPECT_EQ(blue->originalHeight, 8);
  EXPECT_FALSE(blue->rotated);
  EXPECT_EQ(atlas->findRegion("green"), nullptr);
}

TEST_F(AtlasTest, ReadsTheNewerLayoutWithSeveralPagesInTheFilesFolder) {
  auto atlas = Atlas::parse(
      "a.png\n"
      "size: 64,32\n"
      "filter: Linear,Linear\n"
      "pma: true\n"
      "head\n"
      "  bounds: 2,3,10,20\n"
      "  offsets: 1,2,14,24\n"
      "  rotate: 90\n"
      "\n"
      "b.png\n"
      "size: 8,8\n"
      "tail\n"
      "  bounds: 0,0,8,8\n",
      "effect/worm/worm.atlas");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->pages.size(), 2u);
  EXPECT_EQ(atlas->pages[0].path, "effect/worm/a.png");
  EXPECT_TRUE(atlas->pages[0].premultipliedAlpha);
  // The second page has no pma line: the flag starts false for each page and is not carried over
  // from the one before.
  EXPECT_FALSE(atlas->pages[1].premultipliedAlpha);
  const AtlasRegion* head = atlas->findRegion("head");
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->rotated);
  // Bounds give the upright size, 10 by 20; a quarter turn swaps it to 20 by 10 on the page.
  EXPECT_EQ(head->packedWidth(), 20);
  EXPECT_EQ(head->packedHeight(), 10);
  EXPECT_EQ(head->offsetX, 1);
  EXPECT_EQ(head->offsetY, 2);
  EXPECT_EQ(head->originalWidth, 14);
  EXPECT_EQ(head->originalHeight, 24);
  EXPECT_EQ(atlas->findRegion("tail")->page, 1);
}

// One refused text; the name becomes the test's suffix, so it must be unique and use only letters,
// digits and underscores.
struct BadAtlas {
  const char* name;
  std::string text;
  std::string cause;
};

class MalformedAtlases : public SkeletonFixture, public ::testing::WithParamInterface<BadAtlas> {};

TEST_P(MalformedAtlases, AreRefusedWithTheLineAndCause) {
  EXPECT_EQ(Atlas::parse(GetParam().text, "bad.atlas"), nullptr);
  EXPECT_TRUE(logged({"bad.atlas", GetParam().cause})) << lastLine();
}

// In OutsidePage the region's right edge is 4 + 5 = 9 on a page 8 wide, while its lower edge, 4 +
// 4 = 8, just fits. The rotated case takes 9 by 4 on the page, so it is too wide.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedAtlases,
    ::testing::Values(
        BadAtlas{"Empty", "", "has no page"}, BadAtlas{"OnlyBlankLines", "\n\n\r\n", "has no page"},
        BadAtlas{"PropertyFirst", "size: 4,4\n", "line 1: property \"size\" before any page"},
        BadAtlas{"IndentedName", "p.png\n  head\n", "line 2: expected \"key: value\""},
        BadAtlas{"BadNumbers", "p.png\nr\n  xy: 1,x\n", "line 3: \"xy\" must be two whole numbers"},
        BadAtlas{"ThreeNumbers", "p.png\nr\n  size: 1,2,3\n", "\"size\" must be two whole numbers"},
        BadAtlas{"HugeNumber", "p.png\nr\n  xy: 99999999,0\n", "\"xy\" must be two whole numbers"},
        BadAtlas{"Rotation180", "p.png\nr\n  rotate: 180\n", "unsupported rotation"},
        BadAtlas{"NegativeSize", "p.png\nr\n  size: -1,4\n", "negative position or size"},
        BadAtlas{"OutsidePage", "p.png\nsize: 8,8\nr\n  xy: 4,4\n  size: 5,4\n",
                 "region \"r\" reaches outside its page"},
        BadAtlas{"RotatedOutsidePage", "p.png\nsize: 8,8\nr\n  rotate: true\n  xy: 0,0\n  size: 4,9\n",
                 "reaches outside its page"},
        BadAtlas{"PagePropertyAfterRegion", "p.png\nr\n  xy: 0,0\nsize: 4,4\n",
                 "property \"size\" outside a region"}),
    [](const auto& info) { return std::string(info.param.name); });

// Cuts the text at every length, from empty to whole. A cut may still leave a valid atlas, so null
// and a result are both accepted, but never more regions than the full file's two.
TEST_F(AtlasTest, EveryTruncationOfTheFixtureReadsOrFailsCleanly) {
  const std::string text = FileUtils::getInstance()->getStringFromFile("dancer.atlas");
  ASSERT_FALSE(text.empty());
  for (std::size_t n = 0; n <= text.size(); ++n) {
    auto atlas = Atlas::parse(text.substr(0, n), "cut.atlas");
    if (atlas != nullptr) {
      EXPECT_LE(atlas->regions.size(), 2u);
    }
  }
  EXPECT_EQ(Atlas::load("nothere.atlas"), nullptr);
  EXPECT_TRUE(logged({"nothere.atlas", "not found"}));
}

}  // namespace
}  // namespace engine::test
