#include "engine/sdlrender/RectangleCopy.hpp"

#include <cmath>

namespace engine {
namespace {

constexpr float kPixelSlack = 1e-3f;  // corners this close in output pixels count as aligned
constexpr float kTexelSlack = 1e-2f;  // texel coordinates this close to a whole number are whole
constexpr float kFarOut = 1e7f;       // corners beyond this many pixels go to the triangle path

bool near(float a, float b, float slack) {
  return std::fabs(a - b) <= slack;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The whole texel at `coordinate` × `size`, when it is whole (within the slack).
bool wholeTexel(float coordinate, int size, int& texel) {
  const float scaled = coordinate * static_cast<float>(size);
  const float rounded = std::round(scaled);
  if (!near(scaled, rounded, kTexelSlack)) return false;
  texel = static_cast<int>(rounded);
  return true;
}

// The first pixel whose centre lies at or right of (below) the edge `edge`. A centre within the
// slack of the edge counts as on it: the pieces of a stretched picture share their edges up to
// rounding, and two pieces must agree on which of them a centre on their edge belongs to, or a
// row of pixels between them stays empty.
int firstPixelFrom(float edge) {
  return static_cast<int>(std::ceil(edge - 0.5f - kPixelSlack));
}

}  // namespace

bool rectangleCopyOf(const SDL_Vertex corners[4], int textureWidth, int textureHeight, RectangleCopy& copy) {
  const SDL_Vertex& bl = corners[0];
  const SDL_Vertex& br = corners[1];
  const SDL_Vertex& tl = corners[2];
  const SDL_Vertex& tr = corners[3];
  if (textureWidth <= 0 || textureHeight <= 0) return false;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& p = corners[i].position;
    if (!(std::fabs(p.x) < kFarOut && std::fabs(p.y) < kFarOut)) return false;  // also not finite
  }
  // Upright in the output: left and right edges vertical, top and bottom horizontal, the left
  // edge left of the right one and the top above the bottom (y grows downwards).
  if (!near(bl.position.x, tl.position.x, kPixelSlack) || !near(br.position.x, tr.position.x, kPixelSlack) ||
      !near(bl.position.y, br.position.y, kPixelSlack) || !near(tl.position.y, tr.position.y, kPixelSlack) ||
      !(br.position.x > bl.position.x) || !(bl.position.y > tl.position.y)) {
    return false;
  }
  // Upright in the texture too: u follows x and v follows y, both growing.
  if (bl.tex_coord.x != tl.tex_coord.x || br.tex_coord.x != tr.tex_coord.x ||
      bl.tex_coord.y != br.tex_coord.y || tl.tex_coord.y != tr.tex_coord.y ||
      !(br.tex_coord.x > bl.tex_coord.x) || !(bl.tex_coord.y > tl.tex_coord.y)) {
    return false;
  }
  if (!sameColor(bl.color, br.color) || !sameColor(bl.color, tl.color) || !sameColor(bl.color, tr.color))
    return false;

  int left = 0, right = 0, top = 0, bottom = 0;
  if (!wholeTexel(tl.tex_coord.x, textureWidth, left) || !wholeTexel(br.tex_coord.x, textureWidth, right) ||
      !wholeTexel(tl.tex_coord.y, textureHeight, top) || !wholeTexel(bl.tex_coord.y, textureHeight, bottom)) {
    return false;
  }
  if (left < 0 || top < 0 || right > textureWidth || bottom > textureHeight || right <= left || bottom <= top)
    return false;

  const int x0 = firstPixelFrom(tl.position.x);
  const int x1 = firstPixelFrom(br.position.x);
  const int y0 = firstPixelFrom(tl.position.y);
  const int y1 = firstPixelFrom(bl.position.y);
  copy.source = SDL_Rect{left, top, right - left, bottom - top};
  copy.destination = SDL_Rect{x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
  copy.color = bl.color;
  return true;
}

}  // namespace engine
