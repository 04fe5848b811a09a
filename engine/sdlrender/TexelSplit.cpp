#include "engine/sdlrender/TexelSplit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sdlrender/TriangleClip.hpp"

namespace engine {
namespace {

// The largest product of texel coordinate and doubled area in half pixels let through: half of
// the 32-bit range, a margin for SDL's rounding of corners and texel coordinates.
constexpr double kProductLimit = 1073741824.0;  // 2^30

const SDL_Vertex& cornerOf(const SDL_Vertex* vertices, const int* indices, std::size_t indexCount,
                           std::size_t i) {
  return vertices[indexCount ? static_cast<std::size_t>(indices[i]) : i];
}

// How far from the texture's top-left corner a corner reaches, in texels (and one for rounding).
double texelReach(const SDL_Vertex& v, int textureWidth, int textureHeight) {
  return std::max(std::fabs(static_cast<double>(v.tex_coord.x)) * textureWidth,
                  std::fabs(static_cast<double>(v.tex_coord.y)) * textureHeight) +
         1.0;
}

struct Box {
  double x0, y0, x1, y1;
};

Box boxOf(const SDL_Vertex* const t[3]) {
  Box b{t[0]->position.x, t[0]->position.y, t[0]->position.x, t[0]->position.y};
  for (int k = 1; k < 3; ++k) {
    b.x0 = std::min(b.x0, static_cast<double>(t[k]->position.x));
    b.y0 = std::min(b.y0, static_cast<double>(t[k]->position.y));
    b.x1 = std::max(b.x1, static_cast<double>(t[k]->position.x));
    b.y1 = std::max(b.y1, static_cast<double>(t[k]->position.y));
  }
  return b;
}

// An upper bound of SDL's doubled area in half pixels for a triangle in `b`: a triangle's
// doubled area is at most its box's area, and SDL's rounding of corners to whole pixels may
// widen the box by a pixel each way.
double halfPixelArea(const Box& b) {
  return 4.0 * (b.x1 - b.x0 + 1.0) * (b.y1 - b.y0 + 1.0);
}

}  // namespace

int texelCellSize(const SDL_Vertex* vertices, std::size_t count, const int* indices, std::size_t indexCount,
                  int textureWidth, int textureHeight) {
  const std::size_t corners = indexCount ? indexCount : count;
  double reach = 0;  // over the whole draw, so that every triangle is cut along the same lines
  bool overflows = false;
  for (std::size_t i = 0; i + 2 < corners; i += 3) {
    const SDL_Vertex* t[3];
    double triangleReach = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      t[k] = &cornerOf(vertices, indices, indexCount, i + k);
      triangleReach = std::max(triangleReach, texelReach(*t[k], textureWidth, textureHeight));
    }
    reach = std::max(reach, triangleReach);
    overflows = overflows || triangleReach * halfPixelArea(boxOf(t)) > kProductLimit;
  }
  if (!overflows) return 0;
  // A piece within a cell of side c has a box of at most c × c (the cell's lines are whole
  // pixels, so rounding keeps its corners inside): 4 (c + 1)² × reach must stay within the limit.
  const double side = std::floor(std::sqrt(kProductLimit / (4.0 * reach))) - 1.0;
  return side >= 1.0 ? static_cast<int>(side) : 0;
}

void cutTrianglesToCells(const SDL_Vertex* vertices, std::size_t count, const int* indices,
                         std::size_t indexCount, int cell, std::vector<SDL_Vertex>& out) {
  out.clear();
  if (cell <= 0) return;
  const std::size_t corners = indexCount ? indexCount : count;
  const double side = cell;
  std::vector<SDL_Vertex> piece;
  for (std::size_t i = 0; i + 2 < corners; i += 3) {
    const SDL_Vertex* t[3];
    for (std::size_t k = 0; k < 3; ++k) t[k] = &cornerOf(vertices, indices, indexCount, i + k);
    const Box b = boxOf(t);
    // The cells whose inside the box reaches (a box ending on a line stops before it).
    const long cx0 = static_cast<long>(std::floor(b.x0 / side));
    const long cy0 = static_cast<long>(std::floor(b.y0 / side));
    const long cx1 = std::max(cx0, static_cast<long>(std::ceil(b.x1 / side)) - 1);
    const long cy1 = std::max(cy0, static_cast<long>(std::ceil(b.y1 / side)) - 1);
    if (cx0 == cx1 && cy0 == cy1) {
      out.insert(out.end(), {*t[0], *t[1], *t[2]});
      continue;
    }
    const SDL_Vertex triangle[3] = {*t[0], *t[1], *t[2]};
    for (long cy = cy0; cy <= cy1; ++cy) {
      for (long cx = cx0; cx <= cx1; ++cx) {
        const SDL_FRect rect{static_cast<float>(cx * side), static_cast<float>(cy * side),
                             static_cast<float>(side), static_cast<float>(side)};
        clipTrianglesToBand(triangle, 3, nullptr, 0, rect, piece);
        out.insert(out.end(), piece.begin(), piece.end());
      }
    }
  }
}

}  // namespace engine
