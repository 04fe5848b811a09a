#include "engine/sdlrender/TextureHooks.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"

namespace engine {
namespace {

// While the hooks are in, the pictures the texture cache makes go to the device and leave no
// pixels in the engine: an encoded one decoded straight into it, a decoded one uploaded at once.
// Once they are out, the cache keeps a picture's pixels and the device sees nothing of it.
TEST(TextureHooksTest, PicturesTheCacheMakesGoToTheDeviceWhileTheHooksAreIn) {
  AutoreleasePool pool;
  SdlRenderer::Settings settings;
  settings.backend = SdlRenderer::Backend::SOFTWARE;
  settings.width = 16;
  settings.height = 16;
  std::unique_ptr<SdlRenderer> device = SdlRenderer::create(settings);
  ASSERT_NE(device, nullptr);

  std::vector<unsigned char> red;
  for (int i = 0; i < 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
  png_image written;
  std::memset(&written, 0, sizeof written);
  written.version = PNG_IMAGE_VERSION;
  written.width = 4;
  written.height = 4;
  written.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  ASSERT_TRUE(png_image_write_get_memory_size(written, size, 0, red.data(), 0, nullptr));
  std::vector<unsigned char> png(size);
  ASSERT_TRUE(png_image_write_to_memory(&written, png.data(), &size, 0, red.data(), 0, nullptr));
  const auto source = [&](Image& image) { return image.initWithRawData(red.data(), 4, 4); };

  TextureCache& cache = *TextureCache::getInstance();
  installTextureHooks(cache, *device);
  Texture2D* encoded = cache.addEncoded(png.data(), size, "hooks/encoded.png", source);
  auto* image = new Image();
  ASSERT_TRUE(image->initWithRawData(red.data(), 4, 4));
  Texture2D* decoded = cache.addDecodedImage(image, "hooks/decoded.png", source);
  image->release();
  ASSERT_NE(encoded, nullptr);
  ASSERT_NE(decoded, nullptr);
  EXPECT_FALSE(encoded->holdsPixels());
  EXPECT_FALSE(decoded->holdsPixels());
  EXPECT_EQ(device->getUploadCount(), 2u);

  removeTextureHooks(cache);
  Texture2D* kept = cache.addEncoded(png.data(), size, "hooks/kept.png", source);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->holdsPixels());
  EXPECT_EQ(device->getUploadCount(), 2u);
  for (const char* key : {"hooks/encoded.png", "hooks/decoded.png", "hooks/kept.png"})
    EXPECT_TRUE(cache.removeTextureForKey(key));
}

}  // namespace
}  // namespace engine
