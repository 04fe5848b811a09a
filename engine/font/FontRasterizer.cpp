/*
 * Keeps the installed rasteriser in a function-local static, which is created on first use and
 * stays null until setInstance fills it.
 */
#include "engine/font/FontRasterizer.hpp"

namespace engine {
namespace {

std::unique_ptr<FontRasterizer>& installed() {
  static std::unique_ptr<FontRasterizer> rasterizer;
  return rasterizer;
}

}  // namespace

FontRasterizer* FontRasterizer::getInstance() {
  return installed().get();
}

void FontRasterizer::setInstance(std::unique_ptr<FontRasterizer> rasterizer) {
  installed() = std::move(rasterizer);
}

}  // namespace engine
