/*
 * Checks the shared texture cache: which names lead to a texture, when a file is decoded, who
 * keeps a texture alive, and how the upload and decode hooks take part. A texture whose key
 * belongs to a file can be found by the short name and by the full path, and it still counts as
 * one texture. The counts expected here need the cache to be empty when a test begins. Hooks
 * capture locals of the test, while the cache is reached through a single instance, so they are
 * taken out again before those locals go.
 */
#include "engine/graphics/TextureCache.hpp"

#include <gtest/gtest.h>

#include "GraphicsFixtures.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/platform/FileUtils.hpp"

namespace {

using engine::Color4B;
using engine::Image;
using engine::Texture2D;
using engine::TextureCache;
using testfixtures::encodePng;
using testfixtures::filled;
using testfixtures::LogCapture;

class TextureCacheTest : public testfixtures::AssetTest {
 protected:
  static TextureCache* cache() { return TextureCache::getInstance(); }
  static std::string fullPath(const std::string& name) {
    return engine::FileUtils::getInstance()->fullPathForFilename(name);
  }
  // A decoded image of one colour, owned by the caller.
  static Image* image(Color4B colour, int width = 2, int height = 2) {
    const std::vector<unsigned char> png = encodePng(filled(width, height, colour), width, height);
    // Made with new and not put in a pool, which is why each test that uses it calls release().
    auto* img = new Image();
    EXPECT_TRUE(img->initWithImageData(png.data(), png.size()));
    return img;
  }
};

TEST_F(TextureCacheTest, AddImageByFileNameLoadsOnceAndCachesUnderTheFullPath) {
  write("effect/coin/coin2.png", encodePng(filled(5, 3, {0, 255, 0, 255}), 5, 3));
  Texture2D* texture = cache()->addImage("effect/coin/coin2.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 5);
  EXPECT_EQ(texture->getPixel(0, 0), Color4B(0, 255, 0, 255));
  // The same pointer coming back shows that the second ask, by either name, made no new texture.
  EXPECT_EQ(cache()->addImage("effect/coin/coin2.png"), texture);
  EXPECT_EQ(cache()->addImage(fullPath("effect/coin/coin2.png")), texture);
  EXPECT_EQ(cache()->getTextureForKey("effect/coin/coin2.png"), texture);
  EXPECT_EQ(cache()->getTextureForKey(fullPath("effect/coin/coin2.png")), texture);
  EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, AnImageAddedUnderTheGamesFileNameIsFoundByThatNameAndByFullPath) {
  // The packaged picture wins over the plain asset file of the same name.
  write("UI/bgPlist.png", encodePng(filled(2, 2, {255, 0, 0, 255}), 2, 2));
  // Blue and 4 × 4, where the file is red and 2 × 2, so the pixel read below tells which of the
  // two pictures the texture came from.
  Image* packaged = image({0, 0, 255, 255}, 4, 4);
  Texture2D* texture = cache()->addImage(packaged, "UI/bgPlist.png");
  // The image can go at once, because addImage() copies its pixels into the texture.
  packaged->release();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(cache()->getTextureForKey("UI/bgPlist.png"), texture);
  EXPECT_EQ(cache()->getTextureForKey(fullPath("UI/bgPlist.png")), texture);
  EXPECT_EQ(cache()->addImage("UI/bgPlist.png"), texture);  // not loaded from the file
  EXPECT_EQ(texture->getPixel(0, 0), Color4B(0, 0, 255, 255));
  EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, AnImageAddedUnderAFullPathIsFoundByTheAssetName) {
  write("ROLE/w3.png", encodePng(filled(2, 2, {255, 0, 0, 255}), 2, 2));
  Image* packaged = image({0, 0, 255, 255});
  Texture2D* texture = cache()->addImage(packaged, fullPath("ROLE/w3.png"));
  packaged->release();
  // The reverse of the test above: the key is the full path and the short name is looked up.
  EXPECT_EQ(cache()->getTextureForKey("ROLE/w3.png"), texture);
  EXPECT_EQ(cache()->addImage("ROLE/w3.png"), texture);
}

TEST_F(TextureCacheTest, AKeyWithoutAFileIsFoundByTheKeyAlone) {
  Image* img = image({1, 1, 1, 255});
  // No file has this name, so the texture gets the key as its one name, and a part of the key
  // finds nothing.
  Texture2D* texture = cache()->addImage(img, "generated:snapshot");
  EXPECT_EQ(cache()->getTextureForKey("generated:snapshot"), texture);
  EXPECT_EQ(cache()->getTextureForKey("snapshot"), nullptr);
  // A second image under a cached key gives the cached texture and is not used.
  Image* other = image({2, 2, 2, 255});
  EXPECT_EQ(cache()->addImage(other, "generated:snapshot"), texture);
  EXPECT_EQ(texture->getPixel(0, 0), Color4B(1, 1, 1, 255));
  img->release();
  other->release();
}

TEST_F(TextureCacheTest, TexturesItDecodesCanBeMadeAgainAndAreOfferedToTheUploadHook) {
  // Records the textures in the order they are offered, so a cached texture offered twice would
  // show up as an extra entry.
  std::vector<Texture2D*> offered;
  cache()->setUploadHook([&](Texture2D* texture) { offered.push_back(texture); });
  write("UI/file.png", encodePng(filled(2, 1, {0, 9, 0, 255}), 2, 1));
  Texture2D* fromFile = cache()->addImage("UI/file.png");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(cache()->addImage("UI/file.png"), fromFile);  // cached: not offered again

  Image* decoded = image({7, 0, 0, 255}, 3, 1);
  // Noted before the hand-over: addDecodedImage() moves this buffer into the texture and leaves
  // the image empty.
  const unsigned char* buffer = decoded->getData();
  int sourced = 0;
  // The source must give the same 3 × 1 picture as the image handed over, because it stands in for
  // those pixels once they are released. The cache runs it later, so it builds its PNG itself and
  // relies only on the counter outside.
  Texture2D* moved = cache()->addDecodedImage(decoded, "UI/packaged.png", [&](Image& again) {
    ++sourced;
    const std::vector<unsigned char> png = encodePng(filled(3, 1, {7, 0, 0, 255}), 3, 1);
    return again.initWithImageData(png.data(), png.size());
  });
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->getData(), buffer) << "no copy";
  EXPECT_EQ(decoded->getData(), nullptr);
  decoded->release();

  // A copied image has no source: nothing could make it again.
  Image* copied = image({1, 2, 3, 255});
  Texture2D* copy = cache()->addImage(copied, "generated:copy");
  copied->release();
  EXPECT_FALSE(copy->hasPixelSource());
  EXPECT_EQ(offered, (std::vector<Texture2D*>{fromFile, moved, copy}));
  // The hook refers to the local vector and must not stay in the cache after the test ends.
  cache()->setUploadHook(nullptr);

  // The file's picture is read again when asked for after its release, the packaged one from
  // its source.
  for (Texture2D* texture : {fromFile, moved}) {
    ASSERT_TRUE(texture->hasPixelSource());
    texture->releasePixels();
    EXPECT_FALSE(texture->holdsPixels());
  }
  EXPECT_EQ(fromFile->getPixel(1, 0), Color4B(0, 9, 0, 255));
  EXPECT_EQ(moved->getPixel(2, 0), Color4B(7, 0, 0, 255));
  // Adding the texture did not run the source; the one run came from reading the released pixels.
  EXPECT_EQ(sourced, 1);
}

TEST_F(TextureCacheTest, FailuresGiveNullALogLineAndAddNothing) {
  // The eight bytes of the PNG signature and eleven that are no PNG data, 19 in all. The signature
  // gets the file recognised as a PNG, so the failure comes from decoding and not from an unknown
  // format.
  write("UI/broken.png", std::string("\x89PNG\r\n\x1a\n-not-really", 19));
  struct Case {
    const char* file;
    const char* cause;
  };
  for (const Case& c :
       {Case{"UI/missing.png", "TextureCache: UI/missing.png: no such file"},
        Case{"UI/broken.png", "UI/broken.png: cannot decode the PNG"}, Case{"", "no file name"}}) {
    SCOPED_TRACE(c.file);
    // A new capture for each file, so a cause logged for one case cannot satisfy the next.
    LogCapture log;
    EXPECT_EQ(cache()->addImage(c.file), nullptr);
    EXPECT_TRUE(log.has({c.cause})) << log.all();
  }
  LogCapture log;
  Image* empty = new Image();
  EXPECT_EQ(cache()->addImage(empty, "UI/empty.png"), nullptr);
  EXPECT_EQ(cache()->addImage(nullptr, "UI/none.png"), nullptr);
  // One line for the empty image and one for the null one.
  EXPECT_EQ(log.lines().size(), 2u) << log.all();
  empty->release();
  EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovingDropsEveryNameButLeavesTexturesRetainedElsewhere) {
  // The file has to exist for the key to have a full path as well, which gives the texture two
  // names and the cache two references.
  write("a.png", encodePng(filled(1, 1, {0, 0, 0, 255}), 1, 1));
  Image* img = image({5, 5, 5, 255});
  Texture2D* keyed = cache()->addImage(img, "a.png");  // under "a.png" and its full path
  img->release();
  write("b.png", encodePng(filled(1, 1, {0, 0, 0, 255}), 1, 1));
  Texture2D* loaded = cache()->addImage("b.png");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(cache()->getTextureCount(), 2u);

  // The test's own reference brings the count to three. Removing by one name drops both of the
  // cache's references and leaves this one.
  keyed->retain();
  EXPECT_TRUE(cache()->removeTextureForKey(fullPath("a.png")));
  EXPECT_EQ(cache()->getTextureForKey("a.png"), nullptr);  // both names are gone
  EXPECT_EQ(keyed->getReferenceCount(), 1u);               // both of the cache's references
  // The cache no longer knows the texture, so there is nothing to remove, and the test's reference
  // is untouched.
  EXPECT_FALSE(cache()->removeTexture(keyed));
  keyed->release();

  loaded->retain();
  cache()->removeAllTextures();
  EXPECT_EQ(cache()->getTextureCount(), 0u);
  EXPECT_EQ(cache()->getTextureForKey("b.png"), nullptr);
  EXPECT_EQ(loaded->getPixelsWide(), 1);  // still alive for its owner
  loaded->release();
}

}  // namespace

// A decode hook that holds the picture: the texture keeps no pixels and is not offered to the
// upload hook, and is read again from the file when asked; one that does not take it: the
// picture is decoded into the texture and offered; a picture that does not decode: nothing.
TEST_F(TextureCacheTest, ADecodeHookTakesThePicturesAsTheyAreDecoded) {
  write("UI/opaque.png", encodePng(filled(3, 2, {0, 9, 0, 255}), 3, 2));
  write("UI/clear.png", encodePng(filled(3, 2, {0, 9, 0, 40}), 3, 2));
  write("UI/broken.png", std::string("not a picture"));
  // The answer is what the hook is to report. For the broken file the hook gets there by the
  // decoder failing, not by returning the value given here.
  struct Case {
    const char* file;
    TextureCache::Decoded answer;
    bool made;
    bool offered;
    bool hasAlpha;
  };
  const Case cases[] = {
      {"UI/opaque.png", TextureCache::Decoded::HELD, true, false, false},
      {"UI/clear.png", TextureCache::Decoded::HELD, true, false, true},
      {"UI/opaque.png", TextureCache::Decoded::NOT_TAKEN, true, true, false},
      {"UI/broken.png", TextureCache::Decoded::FAILED, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The opaque file occurs in two cases. Left in the cache, its texture would be returned at
    // once and the hook would not run for the second.
    cache()->removeAllTextures();
    std::vector<Texture2D*> offered;
    cache()->setUploadHook([&](Texture2D* texture) { offered.push_back(texture); });
    std::vector<unsigned char> bands;
    cache()->setDecodeHook([&](Texture2D& texture, const TextureCache::BandDecoder& decode) {
      // Receives the decoded picture in bands. The size from begin() must come first, since rows()
      // works out its byte count from the width: two rows of 3 pixels are 2 × 3 × 4 = 24 bytes.
      // Bands are appended as they arrive, without regard to their row number.
      struct Kept : engine::PixelBands {
        std::vector<unsigned char>& out;
        int width = 0, height = 0;
        explicit Kept(std::vector<unsigned char>& into) : out(into) {}
        bool begin(int w, int h) override {
          width = w;
          height = h;
          return true;
        }
        bool rows(int, int count, const unsigned char* rgba) override {
          out.insert(out.end(), rgba, rgba + count * width * 4);
          return true;
        }
      } kept(bands);
      // Returns without running the decoder, which leaves the cache to decode the picture into the
      // texture itself.
      if (c.answer == TextureCache::Decoded::NOT_TAKEN) return c.answer;
      if (!decode(kept)) return TextureCache::Decoded::FAILED;
      bool translucent = false;
      // Alpha is the fourth byte of a pixel, at 3, 7, 11 and so on. One value below 255 is enough,
      // as with the 40 in the clear picture.
      for (std::size_t i = 3; i < bands.size(); i += 4) translucent = translucent || bands[i] != 255;
      // Gives the texture its size and alpha but no pixels, so hasAlpha() has its answer without
      // the file being read again.
      EXPECT_TRUE(texture.initHeld(kept.width, kept.height, translucent));
      return TextureCache::Decoded::HELD;
    });
    LogCapture log;
    Texture2D* texture = cache()->addImage(c.file);
    // Both hooks are removed before the first ASSERT, which may leave the test early while they
    // still refer to locals of this round.
    cache()->setDecodeHook(nullptr);
    cache()->setUploadHook(nullptr);
    ASSERT_EQ(texture != nullptr, c.made);
    EXPECT_EQ(offered.size(), c.offered ? 1u : 0u);
    if (!texture) {
      EXPECT_TRUE(log.has({"broken.png", "not a PNG or JPEG picture"})) << log.all();
      EXPECT_EQ(cache()->getTextureCount(), 0u);
      continue;
    }
    EXPECT_EQ(cache()->addImage(c.file), texture);
    // Has to come before getPixel(), which reads the file again for a held picture and so changes
    // what the texture holds.
    EXPECT_EQ(texture->holdsPixels(), c.answer != TextureCache::Decoded::HELD);
    EXPECT_EQ(texture->hasAlpha(), c.hasAlpha);
    EXPECT_EQ(texture->getPixel(2, 1).g, 9);
    EXPECT_TRUE(log.lines().empty()) << log.all();
  }
}
