/*
 * Shows the part of a sprite's picture given by a percentage, as a bar or a clock-like sector. The
 * shape is worked out in a unit square with (0, 0) at the quad's bottom left, then onQuad maps
 * position and texture coordinates together, so the picture is cropped rather than squeezed.
 * buildVertices returns an outline that draw splits into a fan around its first vertex. The
 * setters clamp their values, and the geometry depends on those ranges.
 */
#include "engine/nodes/ProgressTimer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/graphics/Texture2D.hpp"
#include "engine/sprite/Sprite.hpp"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255); }

// NaN needs its own test because std::clamp would return it unchanged.
float clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

// A point of the unit square mapped onto the quad (bilinearly, so rotated and flipped texture
// coordinates follow).
Vertex2D onQuad(const Quad2D& quad, const Vec2& f, const Color4B& color) {
  Vertex2D v;
  v.position = lerp(lerp(quad.bl.position, quad.br.position, f.x), lerp(quad.tl.position, quad.tr.position, f.x), f.y);
  v.texCoord = lerp(lerp(quad.bl.texCoord, quad.br.texCoord, f.x), lerp(quad.tl.texCoord, quad.tr.texCoord, f.x), f.y);
  v.color = color;
  return v;
}

// Where the ray from `m` (inside the unit square) in direction `d` leaves the square.
Vec2 exitPoint(const Vec2& m, const Vec2& d) {
  // Directions almost parallel to a side never reach it, so that side is skipped instead of
  // dividing by nearly zero. From (0.5, 0.5) along (1, 0), t is 0.5 and the exit is (1, 0.5).
  constexpr float kEps = 1e-6f;
  float t = std::numeric_limits<float>::infinity();
  if (d.x > kEps) t = std::min(t, (1 - m.x) / d.x);
  if (d.x < -kEps) t = std::min(t, -m.x / d.x);
  if (d.y > kEps) t = std::min(t, (1 - m.y) / d.y);
  if (d.y < -kEps) t = std::min(t, -m.y / d.y);
  if (!std::isfinite(t)) t = 0;
  return Vec2(clamp01(m.x + d.x * t), clamp01(m.y + d.y * t));
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer();
  if (timer->initWithSprite(sprite)) {
    timer->autorelease();
    return timer;
  }
  delete timer;
  return nullptr;
}

ProgressTimer::ProgressTimer() = default;

ProgressTimer::~ProgressTimer() {
  if (m_sprite) m_sprite->release();
}

// A null sprite is accepted: the timer then has zero size and draws nothing.
bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite != m_sprite) {
    if (sprite) sprite->retain();
    if (m_sprite) m_sprite->release();
    m_sprite = sprite;
  }
  // Runs even for the same sprite, so setting it again picks up a changed content size.
  setContentSize(m_sprite ? m_sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
  m_percentage = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

// Kept inside the square because exitPoint and the corner order in buildVertices assume it.
void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y)); }

void ProgressTimer::buildVertices(const Color4B& color, std::vector<Vertex2D>& out) const {
  out.clear();
  if (!m_sprite || m_percentage <= 0) return;
  const Quad2D quad = m_sprite->getQuad();
  const float alpha = m_percentage / 100;

  if (m_type == Type::BAR) {
    // A rate of 1 shrinks the axis with the percentage and 0 leaves it full: at 25 percent, rate
    // (1, 0) gives width 0.25 and height 1.
    const float width = 1 - m_barChangeRate.x * (1 - alpha);
    const float height = 1 - m_barChangeRate.y * (1 - alpha);
    if (width <= 0 || height <= 0) return;
    // The midpoint splits the uncovered space: width 0.25 with midpoint x 0.5 spans 0.375 to
    // 0.625, while x 0 stays at the left edge.
    const Vec2 min(m_midpoint.x * (1 - width), m_midpoint.y * (1 - height));
    const Vec2 max(min.x + width, min.y + height);
    for (const Vec2& f : {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)}) out.push_back(onQuad(quad, f, color));
    return;
  }

  // Radial: angles are measured from twelve o'clock in the direction of the sweep. Mirroring x
  // turns an anticlockwise sweep into a clockwise one.
  const Vec2& m = m_midpoint;
  const float mirror = m_reverse ? -1.0f : 1.0f;
  const float sweep = kTwoPi * alpha;
  auto angleOf = [&](const Vec2& p) {
    // Passing x before y measures from the upward axis, clockwise; negative results are moved into
    // the range up to a full turn.
    float a = std::atan2(mirror * (p.x - m.x), p.y - m.y);
    if (a < 0) a += kTwoPi;
    return a;
  };
  out.push_back(onQuad(quad, m, color));
  out.push_back(onQuad(quad, Vec2(m.x, 1), color));
  // Seen from a midpoint inside the square, the corners come in this order along a clockwise
  // sweep from twelve o'clock (in the reverse one, mirrored: top left first).
  const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
  for (int i = 0; i < 4; ++i) {
    const Vec2 c = m_reverse ? Vec2(1 - corners[i].x, corners[i].y) : corners[i];
    if (c == m) continue;
    const float a = angleOf(c);
    // A corner straight above the midpoint has angle 0 and is already the second vertex. From the
    // centre at 50 percent, (1, 1) and (1, 0) pass, while (0, 0) lies beyond the sweep.
    if (a > 0 && a < sweep) out.push_back(onQuad(quad, c, color));
  }
  // A full sweep ends exactly on the starting point, so rounding in sin and cos cannot leave a
  // gap.
  const Vec2 end = alpha >= 1 ? Vec2(m.x, 1) : exitPoint(m, Vec2(mirror * std::sin(sweep), std::cos(sweep)));
  out.push_back(onQuad(quad, end, color));
}

// Reads m_sprite unchecked, so callers must test it first.
Color4B ProgressTimer::drawnColor(uint8_t parentOpacity) const {
  const Color3B own = getDisplayedColor();
  const Color3B sprite = m_sprite->getDisplayedColor();
  return Color4B(times(own.r, sprite.r), times(own.g, sprite.g), times(own.b, sprite.b),
                 times(times(getOpacity(), parentOpacity), m_sprite->getOpacity()));
}

std::vector<Vertex2D> ProgressTimer::getVertices() const {
  std::vector<Vertex2D> vertices;
  if (m_sprite) buildVertices(drawnColor(255), vertices);
  return vertices;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (!m_sprite) return;
  Texture2D* texture = m_sprite->getTexture();
  if (!texture || !texture->getData()) return;
  const Color4B color = drawnColor(parentOpacity);
  if (color.a == 0) return;
  buildVertices(color, m_vertices);
  if (m_vertices.size() < 3) return;
  m_indices.clear();
  // Vertex 0 is shared by each triangle: a bar's four corners give 0, 1, 2 and 0, 2, 3.
  for (int i = 1; i + 1 < static_cast<int>(m_vertices.size()); ++i) m_indices.insert(m_indices.end(), {0, i, i + 1});
  renderer.drawTriangles(m_vertices.data(), m_vertices.size(), m_indices.data(), m_indices.size(), texture, world,
                         m_sprite->getBlendFunc());
}

}  // namespace engine
