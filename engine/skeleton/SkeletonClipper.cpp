#include "engine/skeleton/SkeletonClipper.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether p lies inside the counter-clockwise triangle (a, b, c) or on its edges.
bool inside(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

bool SkeletonClipper::begin(const std::vector<Vec2>& polygon) {
  m_pieces.clear();
  std::vector<Vec2> corners;
  for (const Vec2& p : polygon) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (corners.empty() || corners.back().x != p.x || corners.back().y != p.y) corners.push_back(p);
  }
  if (corners.size() > 1 && corners.front().x == corners.back().x && corners.front().y == corners.back().y)
    corners.pop_back();
  if (corners.size() < 3) return false;
  float area = 0;
  for (std::size_t i = 0; i < corners.size(); ++i)
    area += cross(Vec2(), corners[i], corners[(i + 1) % corners.size()]);
  if (area == 0) return false;
  if (area < 0) std::reverse(corners.begin(), corners.end());
  // Ear clipping: cut off a corner whose triangle is convex and holds no other corner, until
  // three are left (or none can be cut, when the polygon crosses itself).
  std::vector<std::size_t> left(corners.size());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
  std::size_t stuck = 0;
  std::size_t i = 0;
  while (left.size() > 3 && stuck < left.size()) {
    const std::size_t n = left.size();
    const Vec2& a = corners[left[(i + n - 1) % n]];
    const Vec2& b = corners[left[i % n]];
    const Vec2& c = corners[left[(i + 1) % n]];
    bool ear = cross(a, b, c) > 0;
    for (std::size_t k = 0; ear && k < n; ++k) {
      const std::size_t corner = left[k];
      if (corner == left[(i + n - 1) % n] || corner == left[i % n] || corner == left[(i + 1) % n]) continue;
      if (inside(corners[corner], a, b, c)) ear = false;
    }
    if (ear) {
      m_pieces.insert(m_pieces.end(), {a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i % n));
      stuck = 0;
    } else {
      ++i;
      ++stuck;
    }
    i %= left.size();
  }
  if (left.size() == 3 && cross(corners[left[0]], corners[left[1]], corners[left[2]]) > 0)
    m_pieces.insert(m_pieces.end(), {corners[left[0]], corners[left[1]], corners[left[2]]});
  return !m_pieces.empty();
}

void SkeletonClipper::clipTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                                   std::vector<Vertex2D>& out) {
  // Texture coordinates and colours of a point, from where it lies in the triangle.
  const float area = cross(a.position, b.position, c.position);
  if (area == 0 || !std::isfinite(area)) return;
  auto vertexAt = [&](const Vec2& p) {
    const float wa = cross(b.position, c.position, p) / area;
    const float wb = cross(c.position, a.position, p) / area;
    const float wc = 1 - wa - wb;
    Vertex2D v;
    v.position = p;
    v.texCoord = Vec2(a.texCoord.x * wa + b.texCoord.x * wb + c.texCoord.x * wc,
                      a.texCoord.y * wa + b.texCoord.y * wb + c.texCoord.y * wc);
    v.color = a.color;  // a slot's vertices share one colour
    return v;
  };
  for (std::size_t piece = 0; piece + 2 < m_pieces.size(); piece += 3) {
    m_polygon.assign({a.position, b.position, c.position});
    // Cut by each edge of the piece in turn, keeping what lies on its left.
    for (std::size_t e = 0; e < 3 && m_polygon.size() >= 3; ++e) {
      const Vec2& p = m_pieces[piece + e];
      const Vec2& q = m_pieces[piece + (e + 1) % 3];
      m_scratch.clear();
      for (std::size_t k = 0; k < m_polygon.size(); ++k) {
        const Vec2& s = m_polygon[k];
        const Vec2& t = m_polygon[(k + 1) % m_polygon.size()];
        const float ds = cross(p, q, s), dt = cross(p, q, t);
        if (ds >= 0) m_scratch.push_back(s);
        if ((ds >= 0) != (dt >= 0)) {
          const float f = ds / (ds - dt);
          m_scratch.push_back(Vec2(s.x + (t.x - s.x) * f, s.y + (t.y - s.y) * f));
        }
      }
      m_polygon.swap(m_scratch);
    }
    if (m_polygon.size() < 3) continue;
    const Vertex2D first = vertexAt(m_polygon[0]);
    for (std::size_t k = 1; k + 1 < m_polygon.size(); ++k) {
      out.push_back(first);
      out.push_back(vertexAt(m_polygon[k]));
      out.push_back(vertexAt(m_polygon[k + 1]));
    }
  }
}

}  // namespace engine
