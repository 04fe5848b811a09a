#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One TrueType font at one size, as a rasteriser has loaded it; sizes in pixels (one pixel per
/// design unit).
class FontFace {
 public:
  virtual ~FontFace() = default;

  /// Distance between the tops of two lines.
  virtual int getLineSkip() const = 0;
  /// Height of one line of glyphs (ascent and descent).
  virtual int getHeight() const = 0;
  /// Width of a line of UTF-8 text (0 for an empty one or one that cannot be measured).
  virtual int measureWidth(const std::string& text) const = 0;
  /// Draws a line of UTF-8 text as coverage: `alpha` gets width × height bytes, rows from the
  /// top, 0 (no glyph) to 255 (inside a glyph). False, with `alpha` empty, when it cannot.
  [[nodiscard]] virtual bool renderLine(const std::string& text, std::vector<unsigned char>& alpha,
                                        int& width, int& height) const = 0;
};

/// What turns font files into glyphs for the labels (Label). Abstract; the engine's SDL2_ttf
/// back-end is engine/sdlfont (SdlFontRasterizer). The host installs one at start-up; without
/// one labels show nothing (with one log line).
class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;

  /// The installed rasteriser, or null when none is. The pointer stays valid until the next
  /// setInstance.
  static FontRasterizer* getInstance();
  /// Installs a rasteriser, destroying the previous one (and the fonts it gave out); null takes
  /// it away. Call it at start-up or shut-down, when no label is alive.
  static void setInstance(std::unique_ptr<FontRasterizer> rasterizer);

  /// The font file at `path` (a full path) at `pixelSize`, loaded on first use and kept by the
  /// rasteriser until it is destroyed. Null with a log line when the file is no font.
  [[nodiscard]] virtual FontFace* openFont(const std::string& path, int pixelSize) = 0;
};

}  // namespace engine
