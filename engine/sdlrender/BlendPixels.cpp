/*
 * Combines two RGBA8 pixel runs on the CPU with GL blend factors. Both factor numbers are checked
 * before the first pixel is touched; each channel is then the sum of two products, scaled back to
 * a byte. A separate test tells whether a blend leaves pixels alone where nothing was drawn.
 */
#include "engine/sdlrender/BlendPixels.hpp"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

bool knownFactor(std::uint32_t factor) {
  return factor <= 1 || (factor >= 0x0300 && factor <= 0x0307);
}

// The factor for channel c (3: alpha) of a pixel, 0–255.
unsigned factorOf(std::uint32_t factor, const unsigned char* src, const unsigned char* dst, std::size_t c) {
  switch (factor) {
    case 0:
      return 0;
    case 1:
      return 255;
    case 0x0300:  // GL_SRC_COLOR
      return src[c];
    case 0x0301:  // GL_ONE_MINUS_SRC_COLOR
      return 255u - src[c];
    case 0x0302:  // GL_SRC_ALPHA
      return src[3];
    case 0x0303:  // GL_ONE_MINUS_SRC_ALPHA
      return 255u - src[3];
    case 0x0304:  // GL_DST_ALPHA
      return dst[3];
    case 0x0305:  // GL_ONE_MINUS_DST_ALPHA
      return 255u - dst[3];
    case 0x0306:  // GL_DST_COLOR
      return dst[c];
    default:  // GL_ONE_MINUS_DST_COLOR
      return 255u - dst[c];
  }
}

}  // namespace

// The source factor needs no check: a transparent black source contributes 0 whatever it is
// multiplied by.
bool keepsUncovered(const BlendFunc& blend) {
  return blend.dst == 1 || blend.dst == 0x0301 || blend.dst == 0x0303;
}

bool blendPixels(const unsigned char* source, unsigned char* destination, std::size_t pixels,
                 const BlendFunc& blend) {
  // This check also lets factorOf treat its default case as 0x0307.
  if (!knownFactor(blend.src) || !knownFactor(blend.dst)) return false;
  for (std::size_t i = 0; i < pixels; ++i) {
    const unsigned char* s = source + i * 4;
    unsigned char* d = destination + i * 4;
    unsigned char out[4];
    for (std::size_t c = 0; c < 4; ++c) {
      // With source alpha blending, s = 200 at alpha 128 over d = 100 gives 200 * 128 + 100 * 127
      // = 38300, which rounds to 150. Adding 200 and 100 with both factors one gives 300, held at
      // 255.
      const unsigned sum = s[c] * factorOf(blend.src, s, d, c) + d[c] * factorOf(blend.dst, s, d, c);
      out[c] = static_cast<unsigned char>(std::min(255u, (sum + 127u) / 255u));
    }
    std::copy(out, out + 4, d);
  }
  return true;
}

}  // namespace engine
