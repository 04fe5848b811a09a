#pragma once

namespace engine {

class SdlRenderer;
class TextureCache;

/// Makes `cache` hand every picture it loads from now on to `device`, so that the engine keeps no
/// copy of its pixels: decoded a band of rows at a time straight into the device's texture
/// (SdlRenderer::uploadDecoded), or, when the device cannot take it that way, uploaded as soon as
/// it is decoded (SdlRenderer::uploadTexture). The device must outlive the hooks: remove them
/// (removeTextureHooks) before it goes.
void installTextureHooks(TextureCache& cache, SdlRenderer& device);

/// Removes the hooks installTextureHooks set: the cache decodes pictures into their textures again.
void removeTextureHooks(TextureCache& cache);

}  // namespace engine
