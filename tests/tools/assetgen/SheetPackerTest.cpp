// The sheet packer: trimmed frames that never touch, edges repeated into the padding, the same
// bytes for the same frames, and a property list that the engine's sprite-frame cache reads back
// to the very pixels and offsets of each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/PlistReader.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "tools/assetgen/SheetPacker.hpp"

namespace {

using assetgen::FrameSource;
using assetgen::PackedFrame;
using assetgen::PackedSheet;
using assetgen::Picture;
using assetgen::PixelRect;

// A w × h picture, transparent but for an opaque block of one colour at `block`.
Picture withBlock(int w, int h, PixelRect block, std::uint8_t shade) {
  // Green follows the column and blue the row, modulo 256. Since 7 and 11 are odd, no two columns
  // or rows below 256 share a value, so a pixel copied from the wrong place shows up in a
  // comparison.
  Picture p(w, h);
  for (int y = block.y; y < block.y + block.h; ++y) {
    for (int x = block.x; x < block.x + block.w; ++x) {
      std::uint8_t* px = p.at(x, y);
      px[0] = shade;
      px[1] = static_cast<std::uint8_t>(x * 7);
      px[2] = static_cast<std::uint8_t>(y * 11);
      px[3] = 255;
    }
  }
  return p;
}

// Frames of many sizes, some with transparent margins.
std::vector<FrameSource> someFrames() {
  std::vector<FrameSource> frames;
  for (int i = 0; i < 24; ++i) {
    const int w = 8 + (i * 37) % 90, h = 6 + (i * 53) % 70;
    // The margins are i % 5 on the left, i % 3 on top, i % 4 on the right and i % 2 at the bottom.
    // For i = 1 the picture is 45 × 59 with a 43 × 57 block at (1, 1); for i = 0 the block fills
    // the picture. Width is at least 8 and margins take at most 7, height at least 6 and margins
    // at most 3, so the block is never empty.
    const PixelRect block{i % 5, i % 3, w - i % 5 - (i % 4), h - i % 3 - (i % 2)};
    frames.push_back(
        {"frame" + std::to_string(i) + ".png", withBlock(w, h, block, static_cast<std::uint8_t>(i * 9))});
  }
  return frames;
}

// The name must be in the sheet, as the search result is dereferenced directly. The reference
// points into the sheet, which has to outlive it.
const PackedFrame& frameNamed(const PackedSheet& sheet, const std::string& name) {
  return *std::find_if(sheet.frames.begin(), sheet.frames.end(),
                       [&](const PackedFrame& f) { return f.name == name; });
}

TEST(SheetPacker, FramesLieInsideTheTextureAndNeverWithinThePaddingOfAnother) {
  const PackedSheet sheet = assetgen::packSheet(someFrames());
  ASSERT_EQ(sheet.frames.size(), 24u);
  const int pad = assetgen::kSheetPadding;
  for (const PackedFrame& a : sheet.frames) {
    // Half the padding is kept free along the left and top edges, leaving room there for repeated
    // edge pixels.
    EXPECT_GE(a.rect.x, pad / 2);
    EXPECT_GE(a.rect.y, pad / 2);
    EXPECT_LE(a.rect.x + a.rect.w, sheet.texture.width);
    EXPECT_LE(a.rect.y + a.rect.h, sheet.texture.height);
    for (const PackedFrame& b : sheet.frames) {
      if (&a == &b) continue;
      // Being a full padding apart on one axis is enough. With a padding of 4, a frame at x 2 and
      // 10 wide needs its right neighbour at x 16 or beyond, unless the two are apart vertically.
      const bool apart = a.rect.x + a.rect.w + pad <= b.rect.x || b.rect.x + b.rect.w + pad <= a.rect.x ||
                         a.rect.y + a.rect.h + pad <= b.rect.y || b.rect.y + b.rect.h + pad <= a.rect.y;
      EXPECT_TRUE(apart) << a.name << " and " << b.name;
    }
  }
}

TEST(SheetPacker, TrimsToTheVisiblePixelsAndRepeatsTheEdgesIntoThePadding) {
  std::vector<FrameSource> frames;
  // The block leaves margins of 12 left, 2 above, 4 right and 5 below, all different, so mixed-up
  // sides would be noticed.
  frames.push_back({"a.png", withBlock(20, 10, PixelRect{12, 2, 4, 3}, 200)});
  const PackedSheet sheet = assetgen::packSheet(frames);
  const PackedFrame& f = frameNamed(sheet, "a.png");
  EXPECT_EQ(f.rect.w, 4);
  EXPECT_EQ(f.rect.h, 3);
  EXPECT_EQ(f.trimLeft, 12);
  EXPECT_EQ(f.trimTop, 2);
  EXPECT_EQ(f.sourceWidth, 20);
  EXPECT_EQ(f.sourceHeight, 10);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const std::uint8_t* packed = sheet.texture.at(f.rect.x + x, f.rect.y + y);
      const std::uint8_t* source = frames[0].picture.at(12 + x, 2 + y);
      EXPECT_TRUE(std::equal(packed, packed + 4, source)) << x << "," << y;
    }
  }
  // Left, right, top and bottom neighbours repeat the frame's edge, corners included.
  auto same = [&](int x0, int y0, int x1, int y1) {
    return std::equal(sheet.texture.at(x0, y0), sheet.texture.at(x0, y0) + 4, sheet.texture.at(x1, y1));
  };
  // r and b are the last column and row of the 4 × 3 frame, so r + 1 and b + 1 are the first
  // padding pixels beyond it.
  const int l = f.rect.x, t = f.rect.y, r = f.rect.x + 3, b = f.rect.y + 2;
  EXPECT_TRUE(same(l - 1, t + 1, l, t + 1));
  EXPECT_TRUE(same(r + 1, t + 1, r, t + 1));
  EXPECT_TRUE(same(l + 2, t - 1, l + 2, t));
  EXPECT_TRUE(same(l + 2, b + 1, l + 2, b));
  EXPECT_TRUE(same(l - 1, t - 1, l, t));
}

// Input order must not leak into the layout or the order of entries, so the texture, the property
// list and the skeleton atlas are each compared in encoded form.
TEST(SheetPacker, TheSameFramesInAnyOrderGiveTheSameBytes) {
  std::vector<FrameSource> frames = someFrames(), reversed = someFrames();
  std::reverse(reversed.begin(), reversed.end());
  const PackedSheet a = assetgen::packSheet(frames), b = assetgen::packSheet(reversed);
  EXPECT_EQ(assetgen::encodePng(a.texture), assetgen::encodePng(b.texture));
  EXPECT_EQ(assetgen::sheetPlist(a, "s.png"), assetgen::sheetPlist(b, "s.png"));
  EXPECT_EQ(assetgen::skeletonAtlas(a, "s.png"), assetgen::skeletonAtlas(b, "s.png"));
}

TEST(SheetPacker, TheEnginesFrameCacheReadsThePropertyListBackToEachFrame) {
  std::vector<FrameSource> frames = someFrames();
  // The ampersand is special in XML, so this name only survives the round trip if it is escaped on
  // writing and restored on reading.
  frames.push_back({"UI/Sound (alt) & more.png", withBlock(30, 40, PixelRect{3, 5, 20, 31}, 77)});
  const PackedSheet sheet = assetgen::packSheet(frames);
  const engine::ValueMap plist =
      engine::PlistReader::readValueMapFromString(assetgen::sheetPlist(sheet, "sheet.png"), "sheet.plist");
  engine::Texture2D* texture = engine::Texture2D::createWithData(sheet.texture.pixels.data(),
                                                                 sheet.texture.width, sheet.texture.height);
  auto* cache = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithDictionary(plist, texture, "sheet.plist"));
  for (const PackedFrame& f : sheet.frames) {
    SCOPED_TRACE(f.name);
    engine::SpriteFrame* frame = cache->getSpriteFrameByName(f.name);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), engine::Rect(f.rect.x, f.rect.y, f.rect.w, f.rect.h));
    EXPECT_EQ(frame->getOriginalSize(), engine::Size(f.sourceWidth, f.sourceHeight));
    // The offset takes the kept part's centre back to where it was in the untrimmed picture.
    EXPECT_FLOAT_EQ(frame->getOffset().x, f.trimLeft + f.rect.w / 2.0f - f.sourceWidth / 2.0f);
    // The offset counts upwards while trimTop counts down from the top, hence the swapped signs.
    // For the 30 × 40 picture with its 20 × 31 block at (3, 5), x is 3 + 10 - 15 = -2 and y is 20
    // - 5 - 15.5 = -0.5.
    EXPECT_FLOAT_EQ(frame->getOffset().y, f.sourceHeight / 2.0f - f.trimTop - f.rect.h / 2.0f);
    EXPECT_FALSE(frame->isRotated());
  }
  // The cache is shared by the whole process, so these frames are taken out for the tests that
  // follow.
  cache->removeSpriteFrames();
}

}  // namespace
