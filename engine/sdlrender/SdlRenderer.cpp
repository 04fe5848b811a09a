#include "engine/sdlrender/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/sdlrender/BlendPixels.hpp"
#include "engine/sdlrender/GlFrameWait.hpp"
#include "engine/sdlrender/RectangleCopy.hpp"
#include "engine/sdlrender/TexelSplit.hpp"
#include "engine/sdlrender/TintedCopies.hpp"
#include "engine/sdlrender/TriangleClip.hpp"

// PNG writing for screenshots; static so that no other copy of the library in the program clashes.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace engine {
namespace {

const char* const kTag = "render";

struct CachedTexture {
  std::weak_ptr<void> alive;  // expires with the Texture2D
  std::uint32_t generation = 0;
  int width = 0;
  int height = 0;
  SDL_Texture* texture = nullptr;
};

// GL's blend factor numbers as SDL's factors; false for numbers GL does not have.
bool toSdlFactor(std::uint32_t gl, SDL_BlendFactor& factor) {
  switch (gl) {
    case 0:
      factor = SDL_BLENDFACTOR_ZERO;
      return true;
    case 1:
      factor = SDL_BLENDFACTOR_ONE;
      return true;
    case 0x0300:
      factor = SDL_BLENDFACTOR_SRC_COLOR;
      return true;
    case 0x0301:
      factor = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
      return true;
    case 0x0302:
      factor = SDL_BLENDFACTOR_SRC_ALPHA;
      return true;
    case 0x0303:
      factor = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
      return true;
    case 0x0304:
      factor = SDL_BLENDFACTOR_DST_ALPHA;
      return true;
    case 0x0305:
      factor = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
      return true;
    case 0x0306:
      factor = SDL_BLENDFACTOR_DST_COLOR;
      return true;
    case 0x0307:
      factor = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
      return true;
    default:
      return false;
  }
}

// The closest of SDL's fixed modes, which every renderer (the software one too) supports.
SDL_BlendMode standardMode(const BlendFunc& blend) {
  if (blend == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
  if (blend.dst == 1) return SDL_BLENDMODE_ADD;
  if (blend.src == 0 && blend.dst == 0x0300) return SDL_BLENDMODE_MOD;
  return SDL_BLENDMODE_BLEND;
}

// The exact mode where SDL has one: its fixed modes first, a composed mode otherwise.
SDL_BlendMode exactMode(const BlendFunc& blend, bool& isStandard) {
  isStandard = true;
  if (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) return SDL_BLENDMODE_BLEND;
  if (blend == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
  if (blend == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
  if (blend == BlendFunc::MULTIPLY) return SDL_BLENDMODE_MUL;
  SDL_BlendFactor src, dst;
  if (!toSdlFactor(blend.src, src) || !toSdlFactor(blend.dst, dst)) return SDL_BLENDMODE_BLEND;
  isStandard = false;
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

SDL_Rect toSdlRect(const Rect& rect) {
  const int x0 = static_cast<int>(std::floor(rect.getMinX()));
  const int y0 = static_cast<int>(std::floor(rect.getMinY()));
  const int x1 = static_cast<int>(std::ceil(rect.getMaxX()));
  const int y1 = static_cast<int>(std::ceil(rect.getMaxY()));
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A blend whose source factor is one takes colours already multiplied by their alpha
// (premultiplied pages, their additive glow). SDL's software renderer blends only straight
// colours, so there such draws go with their colours and texels divided back by alpha and the
// source factor made the alpha: the same sum, where GL would otherwise get it multiplied twice.
bool takesPremultipliedSource(const BlendFunc& blend) {
  return blend.src == 1 && blend.dst != 0;
}

std::uint8_t straightChannel(std::uint8_t value, std::uint8_t alpha) {
  if (alpha == 0) return 0;  // nothing left to divide: the software renderer cannot add it
  const unsigned straight = (static_cast<unsigned>(value) * 255u + alpha / 2u) / alpha;
  return static_cast<std::uint8_t>(std::min(straight, 255u));
}

// Drawing that hides what lies below it needs no blending: straight or premultiplied alpha from a
// plain colour or a texture without translucent texels, every corner at full opacity. Such a
// draw is made with blending off, which gives the same pixels for less work (on the software
// renderer a plain copy or fill instead of a blend per pixel).
BlendFunc blendFor(const BlendFunc& blend, const Texture2D* texture, const Vertex2D* vertices,
                   std::size_t count) {
  if (blend != BlendFunc::ALPHA_NON_PREMULTIPLIED && blend != BlendFunc::ALPHA_PREMULTIPLIED) return blend;
  if (texture && texture->hasAlpha()) return blend;
  for (std::size_t i = 0; i < count; ++i) {
    if (vertices[i].color.a != 255) return blend;
  }
  return BlendFunc::DISABLE;
}

int findRenderDriver(const char* name) {
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

struct SdlRenderer::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // the software renderer's memory target when offscreen
  // Plain colours are drawn with a 1 × 1 white texture: SDL's software renderer blends untextured
  // geometry that forms rectangles with the wrong mode, textured geometry with the right one.
  SDL_Texture* white = nullptr;
  bool videoStarted = false;
  Backend backend = Backend::OPENGL;
  std::string name;

  bool fitted = false;  // the view follows the output size (fitView or the default)
  bool viewGiven = false;
  Rect visible;
  Rect viewport;
  AffineTransform view;  // world → output pixels

  std::unordered_map<std::uint64_t, CachedTexture> textures;
  // Software renderer: premultiplied textures divided back by alpha (takesPremultipliedSource).
  std::unordered_map<std::uint64_t, CachedTexture> straightTextures;
  std::size_t uploads = 0;
  std::vector<SDL_Vertex> vertices;
  std::vector<SDL_Vertex> clipped;  // triangles cut to the guard band, when some corner is far out
  std::vector<SDL_Vertex> cells;    // software renderer: triangles cut to cells (see TexelSplit)
  std::vector<int> quadIndices;
  std::vector<SDL_Rect> clips;
  // Software renderer, blends it cannot do (see BlendPixels): the scratch target a draw goes into,
  // the output-sized texture the blended pixels go back through, and the pixels of both.
  SDL_Texture* scratch = nullptr;
  SDL_Texture* blended = nullptr;
  int blendWidth = 0;
  int blendHeight = 0;
  std::vector<unsigned char> scratchPixels;
  std::vector<unsigned char> outputPixels;
  bool reportedDrawError = false;
  // Offscreen software renderer: large pictures drawn at a constant tint, the tint applied once.
  TintedCopies tintedCopies;
  // Offscreen OpenGL and OpenGL ES only: frames are waited for (see GlFrameWait).
  bool waitForFrames = false;
  GlFrameWait frameWait;

  ~Impl() {
    if (waitForFrames) frameWait.stop();
    for (auto& entry : textures) SDL_DestroyTexture(entry.second.texture);
    for (auto& entry : straightTextures) SDL_DestroyTexture(entry.second.texture);
    if (white) SDL_DestroyTexture(white);
    if (scratch) SDL_DestroyTexture(scratch);
    if (blended) SDL_DestroyTexture(blended);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void outputSize(int& width, int& height) const {
    width = height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 && surface) {
      width = surface->w;
      height = surface->h;
    }
  }

  void applyView(const Rect& shown, const Rect& port) {
    visible = shown;
    viewport = port;
    const float sx = shown.size.width > 0 ? port.size.width / shown.size.width : 1.0f;
    const float sy = shown.size.height > 0 ? port.size.height / shown.size.height : 1.0f;
    view = AffineTransform{sx,
                           0,
                           0,
                           -sy,
                           port.origin.x - shown.origin.x * sx,
                           port.origin.y + port.size.height + shown.origin.y * sy};
  }

  void fit(const Rect& shown) {
    int width, height;
    outputSize(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (shown.size.width <= 0 || shown.size.height <= 0) {
      applyView(Rect(0, 0, w, h), Rect(0, 0, w, h));
      return;
    }
    const float scale = std::min(w / shown.size.width, h / shown.size.height);
    const float pw = shown.size.width * scale;
    const float ph = shown.size.height * scale;
    applyView(shown, Rect(std::round((w - pw) / 2), std::round((h - ph) / 2), pw, ph));
  }

  // The texture as SDL holds it; `straight`: its texels divided back by their alpha.
  // The engine's copy of the pixels goes once SDL holds its own, where the texture can make it
  // again (see Texture2D::releasePixels).
  SDL_Texture* upload(Texture2D* texture, bool straight = false) {
    const std::uint32_t generation = texture->getGeneration();
    if (generation == 0) return nullptr;
    auto& cache = straight ? straightTextures : textures;
    auto found = cache.find(texture->getId());
    if (found != cache.end() && found->second.generation == generation) return found->second.texture;
    const unsigned char* pixels = texture->getData();
    if (!pixels) return nullptr;

    const int width = texture->getPixelsWide();
    const int height = texture->getPixelsHigh();
    std::vector<unsigned char> straightPixels;
    if (straight) {
      straightPixels.assign(pixels,
                            pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
      for (std::size_t i = 0; i + 3 < straightPixels.size(); i += 4) {
        const std::uint8_t alpha = straightPixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
          straightPixels[i + c] = straightChannel(straightPixels[i + c], alpha);
      }
      pixels = straightPixels.data();
    }
    SDL_Texture* made = nullptr;
    if (found != cache.end() && found->second.width == width && found->second.height == height) {
      made = found->second.texture;  // same size: replace the pixels in place
    } else {
      if (found != cache.end()) {
        SDL_DestroyTexture(found->second.texture);
        cache.erase(found);
      }
      made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
      if (!made) {
        logPrint(LogPriority::ERROR, kTag, "cannot upload texture %llu (%d x %d): %s",
                 static_cast<unsigned long long>(texture->getId()), width, height, SDL_GetError());
        return nullptr;
      }
    }
    SDL_UpdateTexture(made, nullptr, pixels, width * 4);
    keep(*texture, cache, made);
    texture->releasePixels();
    return made;
  }

  // A picture's bands written straight into a texture of SDL's as they are decoded.
  class TextureBands final : public PixelBands {
   public:
    explicit TextureBands(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextureBands() override {
      if (m_texture) SDL_DestroyTexture(m_texture);
    }
    bool begin(int width, int height) override {
      m_texture =
          SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
      m_width = width;
      m_height = height;
      m_refused = m_texture == nullptr;
      return !m_refused;
    }
    bool rows(int first, int count, const unsigned char* rgba) override {
      const SDL_Rect band{0, first, m_width, count};
      if (SDL_UpdateTexture(m_texture, &band, rgba, m_width * 4) != 0) {
        m_refused = true;
        return false;
      }
      const std::size_t bytes = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(count) * 4;
      for (std::size_t i = 3; !m_hasAlpha && i < bytes; i += 4) m_hasAlpha = rgba[i] != 255;
      return true;
    }
    // The texture, now the caller's.
    SDL_Texture* take() {
      SDL_Texture* texture = m_texture;
      m_texture = nullptr;
      return texture;
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasAlpha() const { return m_hasAlpha; }
    bool refused() const { return m_refused; }

   private:
    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
    bool m_refused = false;
  };

  TextureCache::Decoded uploadDecoded(Texture2D& texture, const TextureCache::BandDecoder& decode) {
    TextureBands bands(renderer);
    if (!decode(bands))
      return bands.refused() ? TextureCache::Decoded::NOT_TAKEN : TextureCache::Decoded::FAILED;
    if (!texture.initHeld(bands.width(), bands.height(), bands.hasAlpha()))
      return TextureCache::Decoded::NOT_TAKEN;
    keep(texture, textures, bands.take());
    return TextureCache::Decoded::HELD;
  }

  // Keeps `made` as the upload of the texture's current pixels.
  void keep(Texture2D& texture, std::unordered_map<std::uint64_t, CachedTexture>& cache, SDL_Texture* made) {
    // The software renderer's triangles always take the nearest texel; its rectangle copies do
    // the same, so that a picture looks alike whichever way it is drawn.
    const bool linear = texture.isAntiAlias() && backend != Backend::SOFTWARE;
    SDL_SetTextureScaleMode(made, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    CachedTexture& entry = cache[texture.getId()];
    entry.alive = texture.weakToken();
    entry.generation = texture.getGeneration();
    entry.width = texture.getPixelsWide();
    entry.height = texture.getPixelsHigh();
    entry.texture = made;
    ++uploads;
  }

  // Textures whose Texture2D is gone are dropped once a frame.
  void sweep() {
    for (auto* cache : {&textures, &straightTextures}) {
      for (auto it = cache->begin(); it != cache->end();) {
        if (it->second.alive.expired()) {
          SDL_DestroyTexture(it->second.texture);
          it = cache->erase(it);
        } else {
          ++it;
        }
      }
    }
  }

  void setBlend(SDL_Texture* texture, const BlendFunc& blend) {
    bool isStandard = true;
    const SDL_BlendMode exact = exactMode(blend, isStandard);
    if (SDL_SetTextureBlendMode(texture, exact) != 0 && !isStandard) {
      // The software renderer knows only the fixed modes.
      SDL_SetTextureBlendMode(texture, standardMode(blend));
    }
  }

  // `straight`: the colours are premultiplied and are divided back by their alpha.
  void toSdlVertices(const Vertex2D* source, std::size_t count, const AffineTransform& world,
                     bool straight = false) {
    const AffineTransform m = view.after(world);
    vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const Vertex2D& v = source[i];
      const Vec2 p = m.apply(v.position);
      SDL_Color color{v.color.r, v.color.g, v.color.b, v.color.a};
      if (straight) {
        color.r = straightChannel(color.r, color.a);
        color.g = straightChannel(color.g, color.a);
        color.b = straightChannel(color.b, color.a);
      }
      vertices[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{v.texCoord.x, v.texCoord.y}};
    }
  }

  // Whether a draw with the blend goes with straight colours (see takesPremultipliedSource), and
  // the blend it then goes with.
  bool straighten(const BlendFunc& blend, BlendFunc& drawn) const {
    drawn = blend;
    if (backend != Backend::SOFTWARE || !takesPremultipliedSource(blend)) return false;
    drawn = BlendFunc{0x0302, blend.dst};  // GL_SRC_ALPHA
    return true;
  }

  // The rectangle that triangles are limited to before SDL sees them (see TriangleClip): the
  // drawing limit with a margin of the output's larger side.
  SDL_FRect guardBand() const {
    int width, height;
    outputSize(width, height);
    const SDL_Rect limit = clips.empty() ? SDL_Rect{0, 0, width, height} : clips.back();
    const float margin = static_cast<float>(std::max(width, height));
    return SDL_FRect{static_cast<float>(limit.x) - margin, static_cast<float>(limit.y) - margin,
                     static_cast<float>(limit.w) + 2 * margin, static_cast<float>(limit.h) + 2 * margin};
  }

  void draw(SDL_Texture* texture, const int* indices, std::size_t indexCount) {
    const std::size_t count = vertices.size();
    for (std::size_t i = 0; i < indexCount; ++i) {
      if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= count)
        return report("an index lies past the vertices");
    }
    // Corners far outside the target or not finite: the triangles are cut to the guard band.
    const SDL_Vertex* drawn = vertices.data();
    std::size_t drawnCount = count;
    const SDL_FRect band = guardBand();
    if (!allInsideBand(vertices.data(), count, band)) {
      clipTrianglesToBand(vertices.data(), count, indices, indexCount, band, clipped);
      drawn = clipped.data();
      drawnCount = clipped.size();
      indices = nullptr;
      indexCount = 0;
      if (drawnCount == 0) return;
    }
    if (backend == Backend::SOFTWARE) {
      // Large triangles showing a far part of a large texture are cut to cells, whose texel
      // products SDL's software renderer can form without overflowing (see TexelSplit).
      int textureWidth = 0, textureHeight = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
      const int cell = texelCellSize(drawn, drawnCount, indices, indexCount, textureWidth, textureHeight);
      if (cell > 0) {
        cutTrianglesToCells(drawn, drawnCount, indices, indexCount, cell, cells);
        drawn = cells.data();
        drawnCount = cells.size();
        indices = nullptr;
        indexCount = 0;
        if (drawnCount == 0) return;
      }
      // SDL's software renderer turns pairs of triangles that form rectangles into rectangle
      // copies, which it clips wrongly; one triangle at a time is always drawn as triangles.
      const std::size_t corners = indexCount ? indexCount : drawnCount;
      for (std::size_t i = 0; i + 2 < corners; i += 3) {
        SDL_Vertex triangle[3];
        for (std::size_t k = 0; k < 3; ++k)
          triangle[k] = drawn[indexCount ? static_cast<std::size_t>(indices[i + k]) : i + k];
        if (SDL_RenderGeometry(renderer, texture, triangle, 3, nullptr, 0) != 0)
          return report(SDL_GetError());
      }
      return;
    }
    if (SDL_RenderGeometry(renderer, texture, drawn, static_cast<int>(drawnCount), indices,
                           static_cast<int>(indexCount)) != 0) {
      report(SDL_GetError());
    }
  }

  // Software renderer: the quads just converted, each upright picture of whole texels copied as
  // a rectangle (see RectangleCopy) and the others drawn as triangles, in their order. A scaled
  // copy that the drawing limit would cut goes to the triangles too: SDL rounds the source
  // rectangle of a cut scaled copy to whole texels, which shifts the picture.
  // The texels `source` of the texture as SDL holds them, RGBA rows: copied without blending or
  // tint into a scratch target of their size and read back (the engine may have dropped its copy
  // of a big sheet, which would have to be decoded whole again).
  bool readTexels(SDL_Texture* texture, const SDL_Rect& source, std::vector<std::uint8_t>& rgba) {
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, source.w, source.h);
    if (!target) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    rgba.resize(static_cast<std::size_t>(source.w) * static_cast<std::size_t>(source.h) * 4);
    bool read = SDL_SetRenderTarget(renderer, target) == 0;
    read = read && SDL_RenderCopy(renderer, texture, &source, nullptr) == 0 &&
           SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), source.w * 4) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_DestroyTexture(target);
    return read;
  }

  // Offscreen software renderer: a picture over a quarter of the output or more, at a tint that
  // stays from frame to frame, blended from texels tinted once into the memory surface, with the
  // very sums of SDL's tinted copy (see TintedCopies). False when it goes to SDL as usual.
  bool tintedInMemory(SDL_Texture* texture, Texture2D* picture, bool straight, const RectangleCopy& copy,
                      int width, int height, const SDL_Rect& limit) {
    const SDL_Color& tint = copy.color;
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) return false;
    // Only into the output itself, not into a scratch target.
    if (!picture || SDL_GetRenderTarget(renderer) != nullptr) return false;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32 || straight || copy.isScaled())
      return false;
    const SDL_Rect& to = copy.destination;
    if (static_cast<long long>(to.w) * to.h * 4 < static_cast<long long>(width) * height) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    const TintedCopies::Copy* tinted = tintedCopies.find(
        picture->getId(), picture->getGeneration(), copy.source, tint,
        [&](std::vector<std::uint8_t>& rgba) { return readTexels(texture, copy.source, rgba); });
    if (!clips.empty()) setClip(clips.back());  // reading the texels drew elsewhere
    if (!tinted) return false;
    SDL_RenderFlush(renderer);  // what SDL still holds is drawn below it first
    TintedCopies::blend(*tinted, surface, to, limit);
    return true;
  }

  void drawQuadsCopyingRectangles(SDL_Texture* texture, Texture2D* picture, bool straight,
                                  std::size_t count) {
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    int width, height;
    outputSize(width, height);
    const SDL_Rect limit = clips.empty() ? SDL_Rect{0, 0, width, height} : clips.back();
    std::size_t pending = 0;  // the first quad not yet drawn
    for (std::size_t q = 0; q < count; ++q) {
      RectangleCopy copy;
      if (!rectangleCopyOf(&vertices[q * 4], textureWidth, textureHeight, copy)) continue;
      const SDL_Rect& to = copy.destination;
      const bool inside = to.x >= limit.x && to.y >= limit.y && to.x + to.w <= limit.x + limit.w &&
                          to.y + to.h <= limit.y + limit.h;
      if (copy.isScaled() && !inside) continue;
      if (q > pending) draw(texture, &quadIndices[pending * 6], (q - pending) * 6);
      pending = q + 1;
      if (to.w <= 0 || to.h <= 0) continue;  // covers no pixel centre
      if (tintedInMemory(texture, picture, straight, copy, width, height, limit)) continue;
      SDL_SetTextureColorMod(texture, copy.color.r, copy.color.g, copy.color.b);
      SDL_SetTextureAlphaMod(texture, copy.color.a);
      if (SDL_RenderCopy(renderer, texture, &copy.source, &to) != 0) report(SDL_GetError());
      // Triangles take their tint from their corners alone.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    if (count > pending) draw(texture, &quadIndices[pending * 6], (count - pending) * 6);
  }

  void report(const char* cause) {
    if (reportedDrawError) return;  // once: the same fault would repeat every frame
    reportedDrawError = true;
    logPrint(LogPriority::ERROR, kTag, "cannot draw triangles: %s", cause);
  }

  // The software renderer fills an upright rectangle of one colour far faster as a rectangle than
  // as two triangles (full-screen colour layers and one-colour gradients are common). Takes the
  // four vertices just converted; false when they are not such a rectangle.
  bool fillSolidRect(const BlendFunc& blend) {
    const SDL_Vertex& bl = vertices[0];
    const SDL_Vertex& br = vertices[1];
    const SDL_Vertex& tl = vertices[2];
    const SDL_Vertex& tr = vertices[3];
    auto same = [](const SDL_Color& a, const SDL_Color& b) {
      return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (!same(bl.color, br.color) || !same(bl.color, tl.color) || !same(bl.color, tr.color)) return false;
    if (bl.position.y != br.position.y || tl.position.y != tr.position.y || bl.position.x != tl.position.x ||
        br.position.x != tr.position.x) {
      return false;
    }
    bool isStandard = true;
    const SDL_BlendMode mode = exactMode(blend, isStandard);
    if (!isStandard) return false;
    // Limited to the guard band here too: SDL turns the rectangle into whole pixels, which a
    // rectangle millions of pixels wide overflows. A non-finite corner draws nothing.
    const SDL_FRect band = guardBand();
    const float x0 = std::max(std::min(bl.position.x, br.position.x), band.x);
    const float y0 = std::max(std::min(bl.position.y, tl.position.y), band.y);
    const float x1 = std::min(std::max(bl.position.x, br.position.x), band.x + band.w);
    const float y1 = std::min(std::max(bl.position.y, tl.position.y), band.y + band.h);
    if (!(x1 > x0 && y1 > y0)) return true;  // outside the band, empty or not finite
    const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, bl.color.r, bl.color.g, bl.color.b, bl.color.a);
    if (SDL_RenderFillRectF(renderer, &rect) != 0) report(SDL_GetError());
    return true;
  }

  // Whether the draw goes through blendOnPixels: a blend the software renderer cannot do even
  // with straight colours, that leaves what the draw does not cover.
  bool blendsOnPixels(const BlendFunc& blend) const {
    if (backend != Backend::SOFTWARE || !keepsUncovered(blend)) return false;
    BlendFunc drawn;
    straighten(blend, drawn);
    bool isStandard = true;
    exactMode(drawn, isStandard);
    return !isStandard;
  }

  // Draws the triangles just converted into the scratch target as they are (no blending), then
  // blends those pixels over the output's with the blend's factors, within the triangles' box and
  // the drawing limit.
  // `quads`: the vertices are that many quads (drawn as drawQuadsCopyingRectangles draws them).
  void blendOnPixels(SDL_Texture* texture, const int* indices, std::size_t indexCount, const BlendFunc& blend,
                     std::size_t quads = 0) {
    int width, height;
    outputSize(width, height);
    SDL_Rect box = clips.empty() ? SDL_Rect{0, 0, width, height} : clips.back();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const SDL_FPoint& p = vertices[i].position;
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      x0 = i == 0 ? p.x : std::min(x0, p.x);
      y0 = i == 0 ? p.y : std::min(y0, p.y);
      x1 = i == 0 ? p.x : std::max(x1, p.x);
      y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    const SDL_Rect covered =
        toSdlRect(Rect(std::max(x0, -1.0f), std::max(y0, -1.0f),
                       std::min(x1, static_cast<float>(width) + 1) - std::max(x0, -1.0f),
                       std::min(y1, static_cast<float>(height) + 1) - std::max(y0, -1.0f)));
    if (!SDL_IntersectRect(&box, &covered, &box)) return;
    if (!scratch || blendWidth != width || blendHeight != height) {
      if (scratch) SDL_DestroyTexture(scratch);
      if (blended) SDL_DestroyTexture(blended);
      scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
      blended =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
      blendWidth = width;
      blendHeight = height;
      if (!scratch || !blended) return report(SDL_GetError());
      SDL_SetTextureBlendMode(blended, SDL_BLENDMODE_NONE);
    }
    const std::size_t bytes = static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4;
    scratchPixels.resize(bytes);
    outputPixels.resize(bytes);
    // The draw alone, into a transparent box. Unclipped: what lies outside the box is not read
    // (SDL's software renderer maps the texture wrongly on triangles it clips).
    if (SDL_SetRenderTarget(renderer, scratch) != 0) return report(SDL_GetError());
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &box);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (quads > 0) {
      drawQuadsCopyingRectangles(texture, nullptr, false, quads);
    } else {
      draw(texture, indices, indexCount);
    }
    const int read =
        SDL_RenderReadPixels(renderer, &box, SDL_PIXELFORMAT_RGBA32, scratchPixels.data(), box.w * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    if (clips.empty()) {
      SDL_RenderSetClipRect(renderer, nullptr);
    } else {
      setClip(clips.back());
    }
    if (read != 0 ||
        SDL_RenderReadPixels(renderer, &box, SDL_PIXELFORMAT_RGBA32, outputPixels.data(), box.w * 4) != 0)
      return report(SDL_GetError());
    if (!blendPixels(scratchPixels.data(), outputPixels.data(), bytes / 4, blend)) return;
    const SDL_Rect from{0, 0, box.w, box.h};
    if (SDL_UpdateTexture(blended, &from, outputPixels.data(), box.w * 4) != 0 ||
        SDL_RenderCopy(renderer, blended, &from, &box) != 0)
      report(SDL_GetError());
  }

  void setClip(const SDL_Rect& rect) { SDL_RenderSetClipRect(renderer, &rect); }

  // SDL takes an empty clip rectangle as "no clipping", so an empty limit skips drawing instead.
  bool clippedAway() const { return !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0); }
};

namespace {

// SDL's name of the renderer that draws with the backend's API.
const char* driverName(SdlRenderer::Backend backend) {
  switch (backend) {
    case SdlRenderer::Backend::OPENGL:
      return "opengl";
    case SdlRenderer::Backend::OPENGLES2:
      return "opengles2";
    case SdlRenderer::Backend::SOFTWARE:
      break;
  }
  return "software";
}

// Asks SDL for a context of the backend's API: an OpenGL ES 2 context for that renderer, SDL's
// default (desktop OpenGL) otherwise. Before the window is made, so that it is made for that API.
void askForContext(SdlRenderer::Backend backend) {
  if (backend != SdlRenderer::Backend::OPENGLES2) return;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

// Asks SDL for the surface bits the settings give (before the window is made); true when any was
// asked for.
bool setSurfaceBits(const SdlRenderer::Settings& settings) {
  const std::pair<SDL_GLattr, int> bits[] = {
      {SDL_GL_RED_SIZE, settings.redBits},     {SDL_GL_GREEN_SIZE, settings.greenBits},
      {SDL_GL_BLUE_SIZE, settings.blueBits},   {SDL_GL_ALPHA_SIZE, settings.alphaBits},
      {SDL_GL_DEPTH_SIZE, settings.depthBits}, {SDL_GL_STENCIL_SIZE, settings.stencilBits},
  };
  bool any = false;
  for (const auto& [attribute, value] : bits) {
    if (value <= 0) continue;
    SDL_GL_SetAttribute(attribute, value);
    any = true;
  }
  return any;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(const Settings& settings) {
  if (settings.width <= 0 || settings.height <= 0) {
    logPrint(LogPriority::ERROR, kTag, "cannot open a %d x %d output", settings.width, settings.height);
    return nullptr;
  }
  // Let SDL merge consecutive draws with the same texture and blending into one.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  auto impl = std::make_unique<Impl>();
  const bool offscreen = settings.target == Target::OFFSCREEN;
  bool wantGl = settings.backend != Backend::SOFTWARE;

  if (!offscreen || wantGl) {
    // SDL does not fall back to the offscreen driver by itself: headless, it is named here.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
      logPrint(LogPriority::ERROR, kTag, "cannot start %s video: %s", offscreen ? "offscreen" : "the",
               SDL_GetError());
      if (!offscreen || !settings.fallbackToSoftware) return nullptr;
      wantGl = false;
    } else {
      impl->videoStarted = true;
    }
  }

  if (impl->videoStarted) {
    Uint32 flags = 0;
    if (wantGl) flags |= SDL_WINDOW_OPENGL;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (!offscreen && settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Attributes left by an earlier renderer of the process (another API) are not this one's.
    SDL_GL_ResetAttributes();
    if (wantGl) askForContext(settings.backend);
    const bool surfaceBits = wantGl && setSurfaceBits(settings);
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (!impl->window && surfaceBits) {
      logPrint(LogPriority::WARN, kTag, "no window with the asked surface bits (%s); trying SDL's defaults",
               SDL_GetError());
      SDL_GL_ResetAttributes();
      askForContext(settings.backend);
      impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    }
    if (!impl->window) {
      logPrint(LogPriority::ERROR, kTag, "cannot open a window: %s", SDL_GetError());
      if (!offscreen) return nullptr;
      wantGl = false;
    }
  }
  const Uint32 vsync = (!offscreen && settings.vsync) ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (impl->window && wantGl) {
    const int index = findRenderDriver(driverName(settings.backend));
    impl->renderer =
        index >= 0 ? SDL_CreateRenderer(impl->window, index, SDL_RENDERER_ACCELERATED | vsync) : nullptr;
    if (impl->renderer) {
      impl->backend = settings.backend;
    } else {
      logPrint(LogPriority::WARN, kTag, "no %s renderer (%s)%s",
               settings.backend == Backend::OPENGLES2 ? "OpenGL ES 2" : "OpenGL",
               index >= 0 ? SDL_GetError() : "not built in",
               settings.fallbackToSoftware ? "; drawing with the software renderer" : "");
      if (!settings.fallbackToSoftware) return nullptr;
    }
  }
  if (!impl->renderer && !offscreen && impl->window) {
    // A window drawn by the software renderer (its window needs no GL).
    if (wantGl) {
      SDL_DestroyWindow(impl->window);
      impl->window =
          SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                           settings.width, settings.height, settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    }
    if (impl->window) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    impl->backend = Backend::SOFTWARE;
  }
  if (!impl->renderer && offscreen) {
    // Headless without GL: the software renderer into a plain memory surface.
    if (impl->window) {
      SDL_DestroyWindow(impl->window);
      impl->window = nullptr;
    }
    impl->surface =
        SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    impl->backend = Backend::SOFTWARE;
  }
  if (!impl->renderer) {
    logPrint(LogPriority::ERROR, kTag, "cannot create a renderer: %s", SDL_GetError());
    return nullptr;
  }
  impl->white = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!impl->white) {
    logPrint(LogPriority::ERROR, kTag, "cannot create a texture: %s", SDL_GetError());
    return nullptr;
  }
  const Uint32 opaqueWhite = 0xFFFFFFFFu;
  SDL_UpdateTexture(impl->white, nullptr, &opaqueWhite, 4);
  SDL_RendererInfo info;
  impl->name = SDL_GetRendererInfo(impl->renderer, &info) == 0 ? info.name : "";
  if (offscreen && impl->backend != Backend::SOFTWARE) {
    impl->waitForFrames = impl->frameWait.start();
    if (!impl->waitForFrames) logPrint(LogPriority::WARN, kTag, "offscreen frames cannot be waited for");
  }
  impl->fitted = true;
  impl->fit(Rect());
  logPrint(LogPriority::INFO, kTag, "drawing with the %s renderer%s, %d x %d", impl->name.c_str(),
           offscreen ? " offscreen" : "", settings.width, settings.height);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

SdlRenderer::Backend SdlRenderer::getBackend() const {
  return m_impl->backend;
}
std::string SdlRenderer::getBackendName() const {
  return m_impl->name;
}
std::uint32_t SdlRenderer::getWindowId() const {
  return m_impl->window ? SDL_GetWindowID(m_impl->window) : 0;
}

int SdlRenderer::getOutputWidth() const {
  int width, height;
  m_impl->outputSize(width, height);
  return width;
}

int SdlRenderer::getOutputHeight() const {
  int width, height;
  m_impl->outputSize(width, height);
  return height;
}

void SdlRenderer::setView(const Rect& visible, const Rect& viewport) {
  m_impl->fitted = false;
  m_impl->applyView(visible, viewport);
}

void SdlRenderer::fitView(const Rect& visible) {
  m_impl->fitted = true;
  m_impl->viewGiven = true;
  m_impl->fit(visible);
}

const Rect& SdlRenderer::getViewport() const {
  return m_impl->viewport;
}

Vec2 SdlRenderer::worldToPixel(const Vec2& world) const {
  return m_impl->view.apply(world);
}

const AffineTransform& SdlRenderer::getViewTransform() const {
  return m_impl->view;
}

Rect SdlRenderer::getViewportPixels() const {
  const SDL_Rect port = toSdlRect(m_impl->viewport);
  return Rect(static_cast<float>(port.x), static_cast<float>(port.y), static_cast<float>(port.w),
              static_cast<float>(port.h));
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
  Impl& impl = *m_impl;
  if (impl.fitted) impl.fit(impl.viewGiven ? impl.visible : Rect());  // follows a resized window
  impl.clips.clear();
  SDL_RenderSetClipRect(impl.renderer, nullptr);
  SDL_SetRenderDrawBlendMode(impl.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(impl.renderer);
  const SDL_Rect port = toSdlRect(impl.viewport);
  SDL_SetRenderDrawColor(impl.renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  SDL_RenderFillRect(impl.renderer, &port);
  impl.clips.push_back(port);
  impl.setClip(port);
}

void SdlRenderer::present() {
  SDL_RenderPresent(m_impl->renderer);
  m_impl->tintedCopies.endFrame();
  if (m_impl->waitForFrames) m_impl->frameWait.frameDone();
  m_impl->sweep();
}

bool SdlRenderer::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
  m_impl->outputSize(width, height);
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  if (width <= 0 || height <= 0 ||
      SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    logPrint(LogPriority::ERROR, kTag, "cannot read the frame's pixels: %s", SDL_GetError());
    rgba.clear();
    return false;
  }
  return true;
}

Color4B SdlRenderer::readPixel(int x, int y) {
  int width, height;
  m_impl->outputSize(width, height);
  if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
  unsigned char pixel[4] = {0, 0, 0, 0};
  const SDL_Rect one{x, y, 1, 1};
  if (SDL_RenderReadPixels(m_impl->renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4) != 0)
    return Color4B(0, 0, 0, 0);
  return Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
  std::vector<unsigned char> rgba;
  int width = 0, height = 0;
  if (!readPixels(rgba, width, height)) {
    logPrint(LogPriority::ERROR, kTag, "cannot write screenshot '%s': no pixels", path.c_str());
    return false;
  }
  // The screen is opaque: what a player sees has no transparency.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // Made in memory and written here, where every write and the close are checked: a file that
  // takes nothing (a full disk) must not pass for a written picture.
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
  if (png == nullptr || length <= 0) {
    std::free(png);
    logPrint(LogPriority::ERROR, kTag, "cannot write screenshot '%s': cannot make the PNG", path.c_str());
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file != nullptr && std::fwrite(png, 1, static_cast<std::size_t>(length), file) ==
                                        static_cast<std::size_t>(length);
  int cause = errno;
  if (file != nullptr && std::fclose(file) != 0) {
    if (written) cause = errno;
    written = false;
  }
  std::free(png);
  if (!written) {
    logPrint(LogPriority::ERROR, kTag, "cannot write screenshot '%s': %s", path.c_str(),
             std::strerror(cause));
    return false;
  }
  return true;
}

void SdlRenderer::uploadTexture(Texture2D* texture) {
  if (texture) m_impl->upload(texture);
}

TextureCache::Decoded SdlRenderer::uploadDecoded(Texture2D& texture,
                                                 const TextureCache::BandDecoder& decode) {
  return m_impl->uploadDecoded(texture, decode);
}

std::size_t SdlRenderer::getCachedTextureCount() const {
  return m_impl->textures.size() + m_impl->straightTextures.size();
}
std::size_t SdlRenderer::getTintedCopyCount() const {
  return m_impl->tintedCopies.size();
}
std::size_t SdlRenderer::getUploadCount() const {
  return m_impl->uploads;
}

void SdlRenderer::drawTriangles(const Vertex2D* vertices, std::size_t vertexCount, const int* indices,
                                std::size_t indexCount, Texture2D* texture, const AffineTransform& world,
                                const BlendFunc& blend) {
  Impl& impl = *m_impl;
  if (!vertices || vertexCount == 0 || impl.clippedAway()) return;
  if (!indices) indexCount = 0;
  if ((indexCount == 0 ? vertexCount : indexCount) % 3 != 0) return;  // not whole triangles
  if (impl.blendsOnPixels(blend)) {
    SDL_Texture* sdlTexture = texture ? impl.upload(texture) : impl.white;
    if (!sdlTexture) return;
    impl.toSdlVertices(vertices, vertexCount, world);
    impl.blendOnPixels(sdlTexture, indexCount ? indices : nullptr, indexCount, blend);
    return;
  }
  BlendFunc drawn;
  const bool straight = impl.straighten(blend, drawn);
  SDL_Texture* sdlTexture = impl.white;
  if (texture) {
    sdlTexture = impl.upload(texture, straight);
    if (!sdlTexture) return;
  }
  impl.toSdlVertices(vertices, vertexCount, world, straight);
  impl.setBlend(sdlTexture, blendFor(drawn, texture, vertices, vertexCount));
  impl.draw(sdlTexture, indexCount ? indices : nullptr, indexCount);
}

void SdlRenderer::drawQuads(const Quad2D* quads, std::size_t count, Texture2D* texture,
                            const AffineTransform& world, const BlendFunc& blend) {
  Impl& impl = *m_impl;
  if (!quads || count == 0 || impl.clippedAway()) return;
  BlendFunc drawn;
  const bool onPixels = impl.blendsOnPixels(blend);
  const bool straight = !onPixels && impl.straighten(blend, drawn);
  SDL_Texture* sdlTexture = impl.white;
  if (texture) {
    sdlTexture = impl.upload(texture, straight);
    if (!sdlTexture) return;
  }
  static_assert(sizeof(Quad2D) == 4 * sizeof(Vertex2D), "a quad is four vertices in a row");
  impl.toSdlVertices(&quads->bl, count * 4, world, straight);
  const BlendFunc drawnBlend = blendFor(drawn, texture, &quads->bl, count * 4);
  if (!onPixels && !texture && count == 1 && impl.backend == Backend::SOFTWARE &&
      impl.fillSolidRect(drawnBlend))
    return;
  if (impl.quadIndices.size() < count * 6) {
    const std::size_t have = impl.quadIndices.size() / 6;
    impl.quadIndices.resize(count * 6);
    for (std::size_t q = have; q < count; ++q) {
      const int base = static_cast<int>(q * 4);
      int* at = &impl.quadIndices[q * 6];
      at[0] = base;      // bl
      at[1] = base + 1;  // br
      at[2] = base + 2;  // tl
      at[3] = base + 1;  // br
      at[4] = base + 3;  // tr
      at[5] = base + 2;  // tl
    }
  }
  if (onPixels) {
    impl.blendOnPixels(sdlTexture, impl.quadIndices.data(), count * 6, blend, texture ? count : 0);
    return;
  }
  impl.setBlend(sdlTexture, drawnBlend);
  if (texture && impl.backend == Backend::SOFTWARE) {
    impl.drawQuadsCopyingRectangles(sdlTexture, texture, straight, count);
    return;
  }
  impl.draw(sdlTexture, impl.quadIndices.data(), count * 6);
}

void SdlRenderer::pushClip(const Rect& rect, const AffineTransform& world) {
  Impl& impl = *m_impl;
  const AffineTransform m = impl.view.after(world);
  const Vec2 corners[4] = {
      m.apply(Vec2(rect.getMinX(), rect.getMinY())), m.apply(Vec2(rect.getMaxX(), rect.getMinY())),
      m.apply(Vec2(rect.getMinX(), rect.getMaxY())), m.apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // Far-out or non-finite corners are held to the guard band before they become whole pixels
  // (a rectangle that contains no number clips everything away).
  const SDL_FRect band = impl.guardBand();
  bool finite = true;
  for (const Vec2& c : corners) finite = finite && std::isfinite(c.x) && std::isfinite(c.y);
  if (!finite) x0 = x1 = y0 = y1 = 0;
  x0 = std::clamp(x0, band.x, band.x + band.w);
  x1 = std::clamp(x1, band.x, band.x + band.w);
  y0 = std::clamp(y0, band.y, band.y + band.h);
  y1 = std::clamp(y1, band.y, band.y + band.h);
  const SDL_Rect wanted{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                        static_cast<int>(std::lround(x1) - std::lround(x0)),
                        static_cast<int>(std::lround(y1) - std::lround(y0))};
  SDL_Rect clip = wanted;
  if (!impl.clips.empty() && !SDL_IntersectRect(&impl.clips.back(), &wanted, &clip))
    clip = SDL_Rect{0, 0, 0, 0};
  impl.clips.push_back(clip);
  if (!impl.clippedAway()) impl.setClip(clip);
}

void SdlRenderer::popClip() {
  Impl& impl = *m_impl;
  if (impl.clips.size() <= 1) return;  // the viewport's own limit stays
  impl.clips.pop_back();
  if (!impl.clippedAway()) impl.setClip(impl.clips.back());
}

}  // namespace engine
