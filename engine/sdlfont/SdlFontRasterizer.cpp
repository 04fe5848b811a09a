/*
 * Turns lines of text into 8-bit coverage maps with SDL_ttf. The rasteriser starts the library,
 * opens each pair of path and size once and hands out plain pointers to faces it goes on owning; a
 * face then measures or renders text with its open font. A face is usable only while its
 * rasteriser lives, because destroying the rasteriser closes the fonts and then stops the library.
 */
#include "engine/sdlfont/SdlFontRasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

const char* const kTag = "engine";

// One opened font; closed with the rasteriser that opened it.
class SdlFontFace final : public FontFace {
 public:
  explicit SdlFontFace(TTF_Font* font) : m_font(font) {}
  ~SdlFontFace() override { TTF_CloseFont(m_font); }
  SdlFontFace(const SdlFontFace&) = delete;
  SdlFontFace& operator=(const SdlFontFace&) = delete;

  int getLineSkip() const override { return TTF_FontLineSkip(m_font); }
  int getHeight() const override { return TTF_FontHeight(m_font); }

  int measureWidth(const std::string& text) const override {
    if (text.empty()) return 0;
    int width = 0, height = 0;
    // A failed measurement gives 0, the same as empty text, and is not logged.
    if (TTF_SizeUTF8(m_font, text.c_str(), &width, &height) != 0) return 0;
    return width;
  }

  bool renderLine(const std::string& text, std::vector<unsigned char>& alpha, int& width,
                  int& height) const override {
    // Reset first, so that each failing return leaves an empty map and a size of 0 by 0.
    alpha.clear();
    width = height = 0;
    // Blended rendering stores the glyph coverage in alpha, and only alpha is read below; the
    // colour has to be opaque to leave that coverage at full strength.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(m_font, text.c_str(), white);
    if (!rendered) {
      logPrint(LogPriority::WARN, kTag, "SdlFontRasterizer: cannot render '%s': %s", logExcerpt(text).c_str(),
               TTF_GetError());
      return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return false;
    SDL_LockSurface(argb);
    width = argb->w;
    height = argb->h;
    alpha.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      // Rows are stepped by the pitch, which can be larger than width * 4; the output map has no
      // such padding.
      const auto* row =
          static_cast<const unsigned char*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
      for (int x = 0; x < width; ++x) {
        Uint32 pixel = 0;
        std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, sizeof pixel);
        // ARGB8888 describes the 32-bit value, not the byte order, so the top eight bits are alpha
        // on any machine: 0x80FFFFFF gives 128.
        alpha[static_cast<std::size_t>(y) * width + x] = static_cast<unsigned char>(pixel >> 24);
      }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
  }

 private:
  TTF_Font* m_font;
};

}  // namespace

std::unique_ptr<SdlFontRasterizer> SdlFontRasterizer::create() {
  // SDL_ttf counts its starts, so each successful one here is matched by the TTF_Quit in the
  // destructor.
  if (TTF_Init() != 0) {
    logPrint(LogPriority::ERROR, kTag, "SdlFontRasterizer: cannot start SDL_ttf: %s", TTF_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlFontRasterizer>(new SdlFontRasterizer());
}

SdlFontRasterizer::~SdlFontRasterizer() {
  m_fonts.clear();  // closes every font before SDL_ttf stops
  TTF_Quit();
}

FontFace* SdlFontRasterizer::openFont(const std::string& path, int pixelSize) {
  const std::string key = path + "@" + std::to_string(pixelSize);
  auto found = m_fonts.find(key);
  if (found != m_fonts.end()) return found->second.get();
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    logPrint(LogPriority::ERROR, kTag, "Label: cannot load font '%s': %s", path.c_str(), TTF_GetError());
    // A failure is not remembered: the next request for the same font tries the file again and
    // logs again.
    return nullptr;
  }
  auto face = std::make_unique<SdlFontFace>(font);
  FontFace* opened = face.get();
  m_fonts.emplace(key, std::move(face));
  return opened;
}

}  // namespace engine
