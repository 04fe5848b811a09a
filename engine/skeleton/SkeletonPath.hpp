#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Types.hpp"

namespace engine {

/// Finds places along a path of cubic Bezier curves, as path constraints place bones: the path's
/// corners come in threes per point (the handle before it, the point, the handle after it), and
/// each curve runs from a point over its after handle and the next point's before handle to the
/// next point; a closed path also runs from the last point back to the first.
class PathSampler {
 public:
  /// Takes the path's corners (in the skeleton's space; at least two points, one when closed).
  /// `constantSpeed`: distances are measured along the curves as they lie (each curve's length
  /// found from 32 straight pieces); otherwise `lengths` (from the path's start to the end of each
  /// curve) give where each curve lies, and a place goes evenly through the curve's own parameter.
  void set(const std::vector<Vec2>& corners, bool closed, bool constantSpeed,
           const std::vector<float>& lengths);

  /// The path's length (design units).
  float length() const { return m_curveEnds.empty() ? 0 : m_curveEnds.back(); }

  /// The point `distance` units from the path's start, and the path's direction there (degrees,
  /// counter-clockwise from the x axis). A closed path wraps round; an open one goes on straight
  /// before its start and past its end, in its direction there.
  void at(float distance, Vec2& point, float& angle) const;

 private:
  static constexpr std::size_t STEPS = 32;
  std::vector<Vec2> m_corners;
  bool m_closed = false;
  bool m_constantSpeed = true;
  std::size_t m_curves = 0;
  std::vector<float> m_curveEnds;  // the length from the start to each curve's end
  std::vector<float> m_pieces;     // constant speed: per curve, the length to the end of each piece

  // The curve's four control points.
  void controls(std::size_t curve, Vec2 (&p)[4]) const;
  // The point and direction at parameter t (0–1) of the curve.
  void evaluate(std::size_t curve, float t, Vec2& point, float& angle) const;
};

}  // namespace engine
