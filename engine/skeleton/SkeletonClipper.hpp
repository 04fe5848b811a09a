#pragma once

#include <vector>

#include "engine/base/Types.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

/// Cuts what a skeleton draws to a clipping attachment's polygon: the polygon is split into
/// triangles once, and each triangle drawn while clipping is cut to each of them.
class SkeletonClipper {
 public:
  /// Starts clipping to the polygon (corners in order, either way round; one that crosses
  /// itself keeps the parts that could be split). False, clipping nothing, when it encloses no
  /// area.
  bool begin(const std::vector<Vec2>& polygon);
  /// Stops clipping.
  void end() { m_pieces.clear(); }
  bool isClipping() const { return !m_pieces.empty(); }

  /// Appends the parts of the triangle (a, b, c) that lie inside the polygon to `out`, three
  /// vertices a triangle; texture coordinates and colours follow the positions.
  void clipTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, std::vector<Vertex2D>& out);

 private:
  std::vector<Vec2> m_pieces;  // three corners a triangle, counter-clockwise
  std::vector<Vec2> m_polygon;
  std::vector<Vec2> m_scratch;
};

}  // namespace engine
