/*
 * Turns a distance along a chain of cubic Bezier curves into a point and a direction. set() does
 * the measuring once: it stores the corners and builds a running table of curve ends and, for
 * constant speed, a table of piece lengths within each curve. at() looks a distance up in those
 * tables to choose a curve and its parameter t, and evaluate() then works out the place from the
 * control points that controls() picks.
 */
#include "engine/skeleton/SkeletonPath.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

float distanceBetween(const Vec2& a, const Vec2& b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

Vec2 bezier(const Vec2 (&p)[4], float t) {
  const float u = 1 - t;
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return Vec2(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
              a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y);
}

}  // namespace

void PathSampler::set(const std::vector<Vec2>& corners, bool closed, bool constantSpeed,
                      const std::vector<float>& lengths) {
  m_corners = corners;
  m_closed = closed;
  m_constantSpeed = constantSpeed;
  const std::size_t points = corners.size() / 3;
  // Six corners are two points: one curve when open, two when closed. The test for zero points
  // keeps the unsigned subtraction from wrapping.
  m_curves = closed ? points : points > 0 ? points - 1 : 0;
  m_curveEnds.assign(m_curves, 0);
  m_pieces.clear();
  if (m_curves == 0) return;
  if (!constantSpeed && lengths.size() >= m_curves) {
    float previous = 0;
    for (std::size_t k = 0; k < m_curves; ++k) {
      // The maximum keeps the ends from ever falling, because at() finds its curve by binary
      // search and needs them in order.
      previous = std::max(previous, lengths[k]);
      m_curveEnds[k] = previous;
    }
    return;
  }
  // Also reached when `lengths` has too few entries, so the flag must be set to match the tables
  // at() will read.
  m_constantSpeed = true;
  m_pieces.resize(m_curves * STEPS);
  float total = 0;
  for (std::size_t k = 0; k < m_curves; ++k) {
    Vec2 p[4];
    controls(k, p);
    Vec2 last = p[0];
    float along = 0;
    for (std::size_t i = 1; i <= STEPS; ++i) {
      const Vec2 next = bezier(p, static_cast<float>(i) / STEPS);
      along += distanceBetween(last, next);
      m_pieces[k * STEPS + i - 1] = along;
      last = next;
    }
    total += along;
    m_curveEnds[k] = total;
  }
}

void PathSampler::controls(std::size_t curve, Vec2 (&p)[4]) const {
  const std::size_t count = m_corners.size();
  // Corner 0 is the handle before the first point, so curve k starts at corner 3k + 1. With six
  // corners, curve 1 of a closed path takes corners 4, 5, 0 and 1: the modulo leads it back to the
  // first point.
  for (std::size_t i = 0; i < 4; ++i) p[i] = m_corners[(curve * 3 + 1 + i) % count];
}

void PathSampler::evaluate(std::size_t curve, float t, Vec2& point, float& angle) const {
  Vec2 p[4];
  controls(curve, p);
  point = bezier(p, t);
  // The direction of the curve there; where the handles sit on their points it vanishes at the
  // ends, and the line between the ends gives it.
  const float u = 1 - t;
  float dx = 3 * (u * u * (p[1].x - p[0].x) + 2 * u * t * (p[2].x - p[1].x) + t * t * (p[3].x - p[2].x));
  float dy = 3 * (u * u * (p[1].y - p[0].y) + 2 * u * t * (p[2].y - p[1].y) + t * t * (p[3].y - p[2].y));
  if (dx * dx + dy * dy < 1e-12f) {
    dx = p[3].x - p[0].x;
    dy = p[3].y - p[0].y;
  }
  angle = dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx) / kDegrees;
}

void PathSampler::at(float distance, Vec2& point, float& angle) const {
  if (m_curves == 0) {
    point = m_corners.size() > 1 ? m_corners[1] : Vec2();
    angle = 0;
    return;
  }
  const float total = length();
  if (!std::isfinite(distance)) distance = 0;
  if (m_closed && total > 0) {
    distance = std::fmod(distance, total);
    if (distance < 0) distance += total;
  } else if (distance < 0 || distance > total || total <= 0) {
    // Beyond an open path's ends it goes on straight.
    const bool before = distance < 0 || total <= 0;
    Vec2 end;
    evaluate(before ? 0 : m_curves - 1, before ? 0.0f : 1.0f, end, angle);
    const float beyond = before ? distance : distance - total;
    point = Vec2(end.x + std::cos(angle * kDegrees) * beyond, end.y + std::sin(angle * kDegrees) * beyond);
    return;
  }
  // With ends at 100 and 250, distance 130 falls in curve 1, 30 units in; without constant speed
  // that gives t = 30 / 150 = 0.2. A distance exactly on an end belongs to the curve that ends
  // there.
  const auto found = std::lower_bound(m_curveEnds.begin(), m_curveEnds.end(), distance);
  const std::size_t curve = std::min(static_cast<std::size_t>(found - m_curveEnds.begin()), m_curves - 1);
  const float start = curve > 0 ? m_curveEnds[curve - 1] : 0;
  const float local = distance - start;
  float t = 0;
  if (m_constantSpeed) {
    const float* pieces = &m_pieces[curve * STEPS];
    const std::size_t piece = std::min(
        static_cast<std::size_t>(std::lower_bound(pieces, pieces + STEPS, local) - pieces), STEPS - 1);
    const float before = piece > 0 ? pieces[piece - 1] : 0;
    const float span = pieces[piece] - before;
    const float within = span > 0 ? std::clamp((local - before) / span, 0.0f, 1.0f) : 0;
    // Each piece covers 1/32 of t, so halfway through piece 3 is t = 3.5 / 32, about 0.109.
    t = (static_cast<float>(piece) + within) / STEPS;
  } else {
    const float span = m_curveEnds[curve] - start;
    t = span > 0 ? std::clamp(local / span, 0.0f, 1.0f) : 0;
  }
  evaluate(curve, t, point, angle);
}

}  // namespace engine
