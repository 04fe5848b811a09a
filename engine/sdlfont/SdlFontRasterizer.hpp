#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/font/FontRasterizer.hpp"

namespace engine {

/// The font rasteriser on SDL2_ttf: fonts are opened once per file and size and kept until the
/// rasteriser is destroyed (labels come and go every frame in some screens); SDL_ttf is started
/// on creation and stopped with the last rasteriser.
class SdlFontRasterizer final : public FontRasterizer {
 public:
  /// Starts SDL_ttf. Null with a log line when it cannot be started.
  static std::unique_ptr<SdlFontRasterizer> create();
  ~SdlFontRasterizer() override;

  SdlFontRasterizer(const SdlFontRasterizer&) = delete;
  SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

  FontFace* openFont(const std::string& path, int pixelSize) override;

 private:
  SdlFontRasterizer() = default;
  std::map<std::string, std::unique_ptr<FontFace>> m_fonts;  // by "path@size"
};

}  // namespace engine
