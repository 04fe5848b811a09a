/*
 * Cuts a sprite's picture down to the share a percentage asks for and draws that part as
 * triangles. getShape turns the percentage, midpoint, direction and change rate into an outline in
 * fractions of the picture, (0, 0) being bottom left. draw recomputes that outline and maps it
 * through the sprite's current quad, so positions and texture coordinates are cut alike and a
 * setter's change shows at the next draw.
 */
#include "engine/progress/ProgressTimer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/sprite/Sprite.hpp"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Angle of `d` measured from straight up, clockwise (or anticlockwise when reversed), 0 to 2π.
float sweepAngle(const Vec2& d, bool reverse) {
  // With x before y, atan2 gives 0 straight up and π/2 to the right; negating x mirrors the sweep.
  float angle = std::atan2(reverse ? -d.x : d.x, d.y);
  if (angle < 0) angle += kTwoPi;
  return angle;
}

// Blends the four corner values by `f`: (0, 0) gives `bl`, (1, 1) gives `tr`.
Vec2 bilinear(const Vec2& bl, const Vec2& br, const Vec2& tl, const Vec2& tr, const Vec2& f) {
  const float u = f.x, v = f.y;
  return Vec2(bl.x * (1 - u) * (1 - v) + br.x * u * (1 - v) + tl.x * (1 - u) * v + tr.x * u * v,
              bl.y * (1 - u) * (1 - v) + br.y * u * (1 - v) + tl.y * (1 - u) * v + tr.y * u * v);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createObjectWith<ProgressTimer>([&](ProgressTimer& timer) { return timer.initWithSprite(sprite); });
}

ProgressTimer::ProgressTimer() = default;

ProgressTimer::~ProgressTimer() {
  if (m_sprite) m_sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!sprite) {
    logPrint(LogPriority::ERROR, "engine", "ProgressTimer: no sprite");
    return false;
  }
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setSprite(sprite);
  m_percentage = 0;
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == m_sprite) return;
  // Retained before the old sprite is released, in case releasing that one would drop the last
  // hold on the new one.
  if (sprite) sprite->retain();
  if (m_sprite) m_sprite->release();
  m_sprite = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
  if (!(percentage >= 0)) percentage = 0;  // NaN too
  m_percentage = std::min(100.0f, percentage);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  m_midpoint = Vec2(std::min(1.0f, std::max(0.0f, midpoint.x)), std::min(1.0f, std::max(0.0f, midpoint.y)));
}

std::vector<Vec2> ProgressTimer::getShape() const {
  std::vector<Vec2> shape;
  const float alpha = m_percentage / 100.0f;
  if (alpha <= 0) return shape;
  const Vec2 m = m_midpoint;

  if (m_type == Type::BAR) {
    // Rate 0 gives the full extent and rate 1 gives alpha. At 25 percent with rate (1, 0) and
    // midpoint (0, 0.5), the extent is (0.25, 1); x runs from -0.125 to 0.125 and slides to 0 to
    // 0.25.
    Vec2 offset((1 - m_barChangeRate.x) + alpha * m_barChangeRate.x,
                (1 - m_barChangeRate.y) + alpha * m_barChangeRate.y);
    offset = offset * 0.5f;
    Vec2 lo = m - offset, hi = m + offset;
    // Keep the bar inside the picture by sliding it, as a bar that grows from an edge does.
    auto slide = [](float& low, float& high) {
      if (low < 0) {
        high -= low;
        low = 0;
      }
      if (high > 1) {
        low -= high - 1;
        high = 1;
      }
    };
    slide(lo.x, hi.x);
    slide(lo.y, hi.y);
    if (hi.x <= lo.x || hi.y <= lo.y) return shape;
    shape = {Vec2(lo.x, lo.y), Vec2(hi.x, lo.y), Vec2(lo.x, hi.y), Vec2(hi.x, hi.y)};
    return shape;
  }

  const Vec2 top(m.x, 1);
  // The rim's corners in the order the slice passes them.
  const Vec2 clockwise[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
  const Vec2 anticlockwise[4] = {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)};
  const Vec2* corners = m_reverse ? anticlockwise : clockwise;
  shape.push_back(m);
  shape.push_back(top);
  // At a full turn the cut falls back on 12 o'clock, so the rim is closed there exactly, without
  // trigonometric rounding.
  if (alpha >= 1) {
    for (int i = 0; i < 4; ++i) shape.push_back(corners[i]);
    shape.push_back(top);
    return shape;
  }
  const float theta = alpha * kTwoPi;
  for (int i = 0; i < 4; ++i) {
    const float angle = sweepAngle(corners[i] - m, m_reverse);
    // A corner at angle 0 coincides with `top`, which is already in the outline.
    if (angle > 0 && angle < theta) shape.push_back(corners[i]);
  }
  // Where the cut leaves the picture.
  const Vec2 dir(m_reverse ? -std::sin(theta) : std::sin(theta), std::cos(theta));
  // The nearest side the ray faces ends it; the thresholds avoid dividing by a component near
  // zero. At 25 percent from the centre, `dir` is about (1, 0), t is 0.5 and the cut lands at (1,
  // 0.5), after corner (1, 1).
  float t = std::numeric_limits<float>::max();
  if (dir.x > 1e-6f) t = std::min(t, (1 - m.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, -m.x / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (1 - m.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, -m.y / dir.y);
  const Vec2 hit = m + dir * t;
  shape.push_back(Vec2(std::min(1.0f, std::max(0.0f, hit.x)), std::min(1.0f, std::max(0.0f, hit.y))));
  return shape;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (!m_sprite || !m_sprite->getTexture() || !m_sprite->getTexture()->hasPixels()) return;
  const uint8_t opacity = multiply255(multiply255(getOpacity(), parentOpacity), m_sprite->getOpacity());
  if (opacity == 0) return;
  const std::vector<Vec2> shape = getShape();
  if (shape.size() < 3) return;

  const Color3B own = getDisplayedColor();
  const Color3B tint = m_sprite->getColor();
  const Color4B color(multiply255(own.r, tint.r), multiply255(own.g, tint.g), multiply255(own.b, tint.b),
                      opacity);
  const Quad2D quad = m_sprite->getQuad();
  m_vertices.clear();
  for (const Vec2& f : shape) {
    m_vertices.push_back(
        {bilinear(quad.bl.position, quad.br.position, quad.tl.position, quad.tr.position, f), color,
         bilinear(quad.bl.texCoord, quad.br.texCoord, quad.tl.texCoord, quad.tr.texCoord, f)});
  }
  m_indices.clear();
  if (m_type == Type::BAR) {
    // Bar corners come as bl, br, tl, tr, not in rim order, so a fan from vertex 0 would not cover
    // the rectangle.
    m_indices = {0, 1, 2, 1, 3, 2};
  } else {
    // Each triangle joins the midpoint to two neighbouring rim points: n points make n - 2
    // triangles.
    for (int i = 1; i + 1 < static_cast<int>(shape.size()); ++i)
      m_indices.insert(m_indices.end(), {0, i, i + 1});
  }
  renderer.drawTriangles(m_vertices.data(), m_vertices.size(), m_indices.data(), m_indices.size(),
                         m_sprite->getTexture(), world, m_sprite->getBlendFunc());
}

}  // namespace engine
