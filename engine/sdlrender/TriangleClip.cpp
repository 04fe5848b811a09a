#include "engine/sdlrender/TriangleClip.hpp"

#include <cmath>

namespace engine {
namespace {

// A corner while it is being clipped: doubles, so that corners near the float range's end do
// not overflow on the way.
struct Corner {
  double x, y, u, v, r, g, b, a;
};

Corner toCorner(const SDL_Vertex& s) {
  return Corner{s.position.x,
                s.position.y,
                s.tex_coord.x,
                s.tex_coord.y,
                static_cast<double>(s.color.r),
                static_cast<double>(s.color.g),
                static_cast<double>(s.color.b),
                static_cast<double>(s.color.a)};
}

Uint8 toByte(double c) {
  return static_cast<Uint8>(std::lround(c < 0 ? 0 : (c > 255 ? 255 : c)));
}

SDL_Vertex toVertex(const Corner& c) {
  return SDL_Vertex{SDL_FPoint{static_cast<float>(c.x), static_cast<float>(c.y)},
                    SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)},
                    SDL_FPoint{static_cast<float>(c.u), static_cast<float>(c.v)}};
}

bool isFinite(const SDL_Vertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.tex_coord.x) &&
         std::isfinite(v.tex_coord.y);
}

Corner between(const Corner& p, const Corner& q, double t) {
  return Corner{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t,
                p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// One step of polygon clipping: keeps the part of `in` on the inner side of one edge of the band
// (`axis` 0 for x, 1 for y; `keepBelow` keeps coordinates up to `limit`, else from it).
int clipEdge(const Corner* in, int n, Corner* out, int axis, double limit, bool keepBelow) {
  auto coordinate = [axis](const Corner& c) { return axis == 0 ? c.x : c.y; };
  auto inside = [&](const Corner& c) { return keepBelow ? coordinate(c) <= limit : coordinate(c) >= limit; };
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& p = in[i];
    const Corner& q = in[(i + 1) % n];
    const bool pIn = inside(p), qIn = inside(q);
    if (pIn) out[m++] = p;
    if (pIn != qIn) {
      const double t = (limit - coordinate(p)) / (coordinate(q) - coordinate(p));
      Corner cut = between(p, q, t);
      (axis == 0 ? cut.x : cut.y) = limit;  // exactly on the edge, whatever the rounding
      out[m++] = cut;
    }
  }
  return m;
}

}  // namespace

bool allInsideBand(const SDL_Vertex* vertices, std::size_t count, const SDL_FRect& band) {
  const float x1 = band.x + band.w, y1 = band.y + band.h;
  for (std::size_t i = 0; i < count; ++i) {
    const SDL_Vertex& v = vertices[i];
    // Written so that NaN fails every comparison and so counts as outside.
    if (!(v.position.x >= band.x && v.position.x <= x1 && v.position.y >= band.y && v.position.y <= y1))
      return false;
    if (!std::isfinite(v.tex_coord.x) || !std::isfinite(v.tex_coord.y)) return false;
  }
  return true;
}

void clipTrianglesToBand(const SDL_Vertex* vertices, std::size_t count, const int* indices,
                         std::size_t indexCount, const SDL_FRect& band, std::vector<SDL_Vertex>& out) {
  out.clear();
  const std::size_t corners = indexCount ? indexCount : count;
  const double x0 = band.x, y0 = band.y, x1 = static_cast<double>(band.x) + band.w,
               y1 = static_cast<double>(band.y) + band.h;
  for (std::size_t i = 0; i + 2 < corners; i += 3) {
    const SDL_Vertex* t[3];
    bool finite = true;
    for (std::size_t k = 0; k < 3; ++k) {
      t[k] = &vertices[indexCount ? static_cast<std::size_t>(indices[i + k]) : i + k];
      finite = finite && isFinite(*t[k]);
    }
    if (!finite) continue;
    if (allInsideBand(t[0], 1, band) && allInsideBand(t[1], 1, band) && allInsideBand(t[2], 1, band)) {
      out.insert(out.end(), {*t[0], *t[1], *t[2]});
      continue;
    }
    // Wholly beyond one edge: culled without clipping.
    auto allBeyond = [&](auto beyond) { return beyond(*t[0]) && beyond(*t[1]) && beyond(*t[2]); };
    if (allBeyond([&](const SDL_Vertex& v) { return v.position.x < x0; }) ||
        allBeyond([&](const SDL_Vertex& v) { return v.position.x > x1; }) ||
        allBeyond([&](const SDL_Vertex& v) { return v.position.y < y0; }) ||
        allBeyond([&](const SDL_Vertex& v) { return v.position.y > y1; })) {
      continue;
    }
    // A triangle cut by four edges has at most seven corners.
    Corner a[8], b[8];
    for (int k = 0; k < 3; ++k) a[k] = toCorner(*t[k]);
    int n = clipEdge(a, 3, b, 0, x0, false);
    n = clipEdge(b, n, a, 0, x1, true);
    n = clipEdge(a, n, b, 1, y0, false);
    n = clipEdge(b, n, a, 1, y1, true);
    for (int k = 1; k + 1 < n; ++k)
      out.insert(out.end(), {toVertex(a[0]), toVertex(a[k]), toVertex(a[k + 1])});
  }
}

}  // namespace engine
