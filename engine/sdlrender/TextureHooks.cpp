/*
 * Points a texture cache's two hooks at one drawing device, and later clears them.
 */
#include "engine/sdlrender/TextureHooks.hpp"

#include "engine/graphics/TextureCache.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"

namespace engine {

void installTextureHooks(TextureCache& cache, SdlRenderer& device) {
  // Each lambda copies this bare address, which does nothing to keep the device alive.
  SdlRenderer* to = &device;
  cache.setDecodeHook([to](Texture2D& texture, const TextureCache::BandDecoder& decode) {
    return to->uploadDecoded(texture, decode);
  });
  cache.setUploadHook([to](Texture2D* texture) { to->uploadTexture(texture); });
}

void removeTextureHooks(TextureCache& cache) {
  cache.setUploadHook(nullptr);
  cache.setDecodeHook(nullptr);
}

}  // namespace engine
