/*
 * Checks the life of a texture's pixels: copied or taken from an image, replaced, dropped and made
 * again from a source, and mapped to texture coordinates. Pictures are made in memory, as raw RGBA
 * bytes or as a PNG that is encoded and decoded again, so no asset files are needed. Textures from
 * the create functions belong to the autorelease pool opened beforehand, while one made with new
 * is released by hand. Where log lines are counted, the capture starts just before the calls that
 * should fail.
 */
#include "engine/graphics/Texture2D.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "GraphicsFixtures.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Image.hpp"

namespace {

using engine::Color4B;
using engine::Image;
using engine::Texture2D;

// Encodes the pixels as a PNG and decodes that, so the image holds a buffer the decoder made. The
// image comes from create(), so callers open an autorelease pool first.
Image* decodedImage(const std::vector<Color4B>& pixels, int width, int height) {
  const std::vector<unsigned char> png = testfixtures::encodePng(pixels, width, height);
  Image* image = Image::create();
  // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
  // function that returns one. A failed decode is reported, and the image is still returned.
  EXPECT_TRUE(image->initWithImageData(png.data(), png.size()));
  return image;
}

TEST(Texture2D, HoldsACopyOfTheImagePixels) {
  engine::AutoreleasePool pool;
  std::vector<Color4B> pixels = testfixtures::filled(4, 2, {1, 2, 3, 255});
  // Row 1 of a picture 4 wide starts at index 4, so index 5 is x 1. Its alpha of 128 is also what
  // makes hasAlpha() true below, as the other pixels are opaque.
  pixels[5] = {9, 8, 7, 128};  // x 1, y 1
  Image* image = decodedImage(pixels, 4, 2);
  Texture2D* texture = Texture2D::createWithImage(image);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 4);
  EXPECT_EQ(texture->getPixelsHigh(), 2);
  EXPECT_EQ(texture->getContentSize(), engine::Size(4, 2));
  EXPECT_NE(texture->getData(), image->getData());
  EXPECT_EQ(texture->getDataLen(), image->getDataLen());
  EXPECT_EQ(texture->getPixel(0, 0), Color4B(1, 2, 3, 255));
  EXPECT_EQ(texture->getPixel(1, 1), Color4B(9, 8, 7, 128));
  EXPECT_EQ(texture->getPixel(4, 0), Color4B(0, 0, 0, 0));   // outside
  EXPECT_EQ(texture->getPixel(0, -1), Color4B(0, 0, 0, 0));  // outside
  EXPECT_TRUE(texture->hasAlpha());
  EXPECT_TRUE(texture->isAntiAlias());
}

TEST(Texture2D, IdsAreUniqueAndTheGenerationCountsPixelChanges) {
  engine::AutoreleasePool pool;
  // Four pixels of four bytes, all 255: the alpha bytes are opaque too, hence no alpha until the
  // update.
  const std::vector<unsigned char> red(4 * 4, 255);
  Texture2D* a = Texture2D::createWithData(red.data(), 2, 2);
  Texture2D* b = Texture2D::createWithData(red.data(), 2, 2);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->getId(), 0u);
  EXPECT_NE(a->getId(), b->getId());
  EXPECT_EQ(a->getGeneration(), 1u);
  EXPECT_FALSE(a->hasAlpha());
  const std::uint64_t id = a->getId();
  // Twelve zero bytes make a 3 × 1 picture that is fully transparent, so one update changes both
  // the size and hasAlpha(). The id stays and the generation goes from 1 to 2, so new pixels can
  // be told only by the generation.
  std::vector<unsigned char> bigger(3 * 1 * 4, 0);
  EXPECT_TRUE(a->updateWithData(bigger.data(), 3, 1));
  EXPECT_EQ(a->getGeneration(), 2u);
  EXPECT_EQ(a->getId(), id);
  EXPECT_EQ(a->getPixelsWide(), 3);
  EXPECT_TRUE(a->hasAlpha());
}

TEST(Texture2D, TakingAnImageKeepsItsDecodedBufferAndEmptiesTheImage) {
  engine::AutoreleasePool pool;
  Image* image = decodedImage(testfixtures::filled(3, 2, {4, 5, 6, 255}), 3, 2);
  // The address is noted before the texture takes the buffer, since the image gives null
  // afterwards.
  const unsigned char* decoded = image->getData();
  auto* texture = new Texture2D();
  ASSERT_TRUE(texture->initTakingImage(image));
  EXPECT_EQ(texture->getData(), decoded) << "no copy";
  EXPECT_EQ(texture->getPixel(2, 1), Color4B(4, 5, 6, 255));
  EXPECT_EQ(image->getData(), nullptr);
  EXPECT_EQ(image->getWidth(), 0);
  testfixtures::LogCapture log;
  EXPECT_FALSE(texture->initTakingImage(image));  // now empty
  EXPECT_EQ(log.lines().size(), 1u) << log.all();
  texture->release();
}

TEST(Texture2D, ReleasedPixelsAreMadeAgainFromTheirSourceWhenAskedFor) {
  engine::AutoreleasePool pool;
  const std::vector<Color4B> pixels = testfixtures::filled(2, 2, {9, 8, 7, 200});
  const std::vector<unsigned char> png = testfixtures::encodePng(pixels, 2, 2);
  // Counts the runs of the source, which shows when pixels are really decoded and when they are
  // merely kept.
  int decodes = 0;
  auto fromPng = [&](Image& image) {
    ++decodes;
    return image.initWithImageData(png.data(), png.size());
  };
  Texture2D* texture = Texture2D::createWithImage(decodedImage(pixels, 2, 2));
  ASSERT_NE(texture, nullptr);

  // Without a source nothing is dropped.
  texture->releasePixels();
  EXPECT_TRUE(texture->holdsPixels());

  texture->setPixelSource(fromPng);
  texture->releasePixels();
  // holdsPixels() tells whether the pixels are in memory now, hasPixels() whether they can be had
  // at all. Dropping them is no change of picture, so the generation stays at 1, and size of alpha
  // is answered without a decode.
  EXPECT_FALSE(texture->holdsPixels());
  EXPECT_TRUE(texture->hasPixels());
  EXPECT_EQ(texture->getGeneration(), 1u);
  EXPECT_TRUE(texture->hasAlpha());
  EXPECT_EQ(decodes, 0);
  EXPECT_EQ(texture->getPixel(1, 1), Color4B(9, 8, 7, 200));
  // Two by two pixels of four bytes are 16. The length comes from the buffer that getPixel()
  // brought back, so the count of decodes stays at one.
  EXPECT_EQ(texture->getDataLen(), 16u);
  EXPECT_EQ(decodes, 1) << "made again once, then kept";
  EXPECT_TRUE(texture->holdsPixels());

  // A source that no longer gives the picture (or gives another size): no pixels, one log line,
  // and a later ask tries again.
  bool gone = true;
  // The flag is captured by reference, so clearing it later makes this same source work again
  // without setting it anew.
  texture->setPixelSource([&](Image& image) {
    if (gone) return false;
    return fromPng(image);
  });
  texture->releasePixels();
  testfixtures::LogCapture log;
  EXPECT_EQ(texture->getData(), nullptr);
  EXPECT_EQ(texture->getPixel(0, 0), Color4B(0, 0, 0, 0));
  // Both getData() and getPixel() asked in vain, yet the failure is logged once, not at each ask.
  EXPECT_EQ(log.lines().size(), 1u) << log.all();
  gone = false;
  EXPECT_EQ(texture->getPixel(0, 0), Color4B(9, 8, 7, 200));

  // New pixels have another origin: the source goes with the old ones.
  const std::vector<unsigned char> grey(2 * 2 * 4, 128);
  ASSERT_TRUE(texture->updateWithData(grey.data(), 2, 2));
  EXPECT_FALSE(texture->hasPixelSource());
  texture->releasePixels();
  EXPECT_TRUE(texture->holdsPixels());
}

TEST(Texture2D, BackendDataIsReleasedWithTheTexture) {
  auto data = std::make_shared<int>(42);
  std::weak_ptr<int> watch = data;
  const std::vector<unsigned char> px(4, 255);
  {
    // The pool has a scope of its own, so the texture is gone when the scope closes. The data was
    // moved into the texture, which leaves no other owner, and the weak pointer can then show that
    // it was freed.
    engine::AutoreleasePool pool;
    Texture2D* texture = Texture2D::createWithData(px.data(), 1, 1);
    texture->setBackendData(std::move(data));
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

TEST(Texture2D, NothingToMakeItFromGivesNullAndALogLine) {
  engine::AutoreleasePool pool;
  testfixtures::LogCapture log;
  Image* empty = Image::create();
  EXPECT_EQ(Texture2D::createWithImage(nullptr), nullptr);
  EXPECT_EQ(Texture2D::createWithImage(empty), nullptr);
  EXPECT_EQ(Texture2D::createWithData(nullptr, 2, 2), nullptr);
  const std::vector<unsigned char> px(4, 255);
  EXPECT_EQ(Texture2D::createWithData(px.data(), 0, 1), nullptr);
  // One line for each of the four failures: a null image, an image never filled, null data and a
  // width of zero.
  EXPECT_EQ(log.lines().size(), 4u) << log.all();
}

TEST(Texture2D, CornerTexCoordsOfUprightAndRotatedPictures) {
  using engine::Rect;
  using engine::Vec2;
  engine::AutoreleasePool pool;
  // Coordinates are x / 100 and y / 50, with y counted from the top. Upright, the bottom-left
  // corner at (10, 15) gives (0.1, 0.3); turned, the picture's bottom-left lies at (10, 5) and
  // gives (0.1, 0.1), and its bottom-right at (10, 25) gives (0.1, 0.5).
  const std::vector<unsigned char> px(100 * 50 * 4, 255);
  Texture2D* texture = Texture2D::createWithData(px.data(), 100, 50);
  ASSERT_NE(texture, nullptr);
  struct Case {
    bool rotated;
    Vec2 bl, br, tl, tr;
  };
  // A 20 × 10 picture at (10, 5): upright it covers x 10–30, y 5–15; packed turned 90° clockwise
  // it covers x 10–20, y 5–25, and its top-left corner lies at the packed area's top-right.
  const Case cases[] = {
      {false, Vec2(0.1f, 0.3f), Vec2(0.3f, 0.3f), Vec2(0.1f, 0.1f), Vec2(0.3f, 0.1f)},
      {true, Vec2(0.1f, 0.1f), Vec2(0.1f, 0.5f), Vec2(0.2f, 0.1f), Vec2(0.2f, 0.5f)},
  };
  for (const Case& c : cases) {
    Vec2 bl, br, tl, tr;
    ASSERT_TRUE(texture->getCornerTexCoords(Rect(10, 5, 20, 10), c.rotated, bl, br, tl, tr));
    // Only the first pair names its type; the braced ones after it take the type deduced from it.
    for (const auto& [got, want] : {std::pair{bl, c.bl}, {br, c.br}, {tl, c.tl}, {tr, c.tr}}) {
      EXPECT_FLOAT_EQ(got.x, want.x) << c.rotated;
      EXPECT_FLOAT_EQ(got.y, want.y) << c.rotated;
    }
  }
  // A texture without pixels leaves the corners as they were.
  Texture2D empty;
  Vec2 bl(7, 7), br, tl, tr;
  EXPECT_FALSE(empty.getCornerTexCoords(Rect(0, 0, 1, 1), false, bl, br, tl, tr));
  EXPECT_EQ(bl, Vec2(7, 7));
}

}  // namespace
