/*
 * Keeps a trail of positions behind a moving node and draws it as a fading ribbon. Set-up turns
 * the fade time into a loss per second and a cap on the points; update ages the trail, drops spent
 * points and may append the node's position; draw widens what is left into triangles. The points
 * and their fades sit in two parallel vectors, oldest first, so a change to one needs the same
 * change to the other. Nothing is recorded until a position has been given.
 */
#include "engine/streak/MotionStreak.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"

namespace engine {
namespace {

// A zero vector gives (1, 0) instead of a division by zero. Draw meets this when both neighbours
// of a point coincide, which a minimum segment of 0 allows.
Vec2 normalized(const Vec2& v) {
  const float length = v.length();
  return length > 0 ? v * (1.0f / length) : Vec2(1, 0);
}

}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
  return createObjectWith<MotionStreak>(
      [&](MotionStreak& streak) { return streak.initWithFade(fade, minSeg, stroke, color, textureFile); });
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   Texture2D* texture) {
  return createObjectWith<MotionStreak>(
      [&](MotionStreak& streak) { return streak.initWithFade(fade, minSeg, stroke, color, texture); });
}

MotionStreak::MotionStreak() = default;

MotionStreak::~MotionStreak() {
  if (m_texture) m_texture->release();
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile) {
  Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile);
  if (!texture && !textureFile.empty()) {
    logPrint(LogPriority::WARN, "engine", "MotionStreak: no texture '%s'; drawing a plain ribbon",
             textureFile.c_str());
  }
  return initWithFade(fade, minSeg, stroke, color, texture);
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture) {
  if (!(fade > 0)) {
    logPrint(LogPriority::ERROR, "engine", "MotionStreak: fade time %g is not positive",
             static_cast<double>(fade));
    return false;
  }
  if (!Node::init()) return false;
  // The qualified call bypasses the override below, which would mark the ribbon as started and
  // record the origin as its first point.
  Node::setPosition(Vec2::ZERO);
  setAnchorPoint(Vec2::ZERO);
  ignoreAnchorPointForPosition(true);
  m_started = false;
  m_fadeDelta = 1.0f / fade;
  // For example, a stroke of 20 with −1 gives a segment of 4, kept as 16 so that update can
  // compare squared distances without a square root.
  const float segment = minSeg == -1.0f ? stroke / 5.0f : minSeg;
  m_minSegSquared = segment * segment;
  m_stroke = stroke;
  // Compared as doubles before converting: a huge or infinite fade time would not fit a size.
  const double frames = static_cast<double>(fade) * 60.0;
  // A fade of 0.5 s gives 30 + 2 = 32 points; one of 300 s would need 18002 and gets MAX_POINTS.
  m_maxPoints =
      frames < static_cast<double>(MAX_POINTS - 2) ? static_cast<std::size_t>(frames) + 2 : MAX_POINTS;
  m_points.clear();
  m_states.clear();
  m_points.reserve(m_maxPoints);
  m_states.reserve(m_maxPoints);
  setColor(color);
  setTexture(texture);
  scheduleUpdate();
  return true;
}

void MotionStreak::setPosition(const Vec2& position) {
  m_started = true;
  Node::setPosition(position);
}

// The streak holds one reference to its texture. Setting the same texture again returns early and
// leaves that count as it is.
void MotionStreak::setTexture(Texture2D* texture) {
  if (texture == m_texture) return;
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
}

// The started flag is kept, so the next update puts the first new point at the node's current
// position.
void MotionStreak::reset() {
  m_points.clear();
  m_states.clear();
}

void MotionStreak::update(float dt) {
  if (!m_started) return;
  const float delta = dt * m_fadeDelta;
  // Compacts both vectors in place: kept never passes i, so no unread point is overwritten and the
  // order stays. With a fade of 2 s, a step of 0.1 s takes 0.05 off each state.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    const float state = m_states[i] - delta;
    if (state <= 0) continue;
    m_points[kept] = m_points[i];
    m_states[kept] = state;
    ++kept;
  }
  m_points.resize(kept);
  m_states.resize(kept);

  const Vec2& head = getPosition();
  auto distanceSquared = [](const Vec2& a, const Vec2& b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
  };
  // At the cap no point is added until an old one has faded out. An empty ribbon takes the
  // position without a distance test.
  bool append = m_points.size() < m_maxPoints;
  if (append && !m_points.empty()) {
    const bool nearLast = distanceSquared(m_points.back(), head) < m_minSegSquared;
    // Doubling the squared limit means √2 times the distance: a segment of 4 compares against 16
    // for the last point and 32 here.
    const bool nearBefore =
        m_points.size() >= 2 && distanceSquared(m_points[m_points.size() - 2], head) < m_minSegSquared * 2.0f;
    append = !nearLast && !nearBefore;
  }
  if (append) {
    m_points.push_back(head);
    m_states.push_back(1.0f);
  }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  const std::size_t n = m_points.size();
  if (n < 2) return;
  const uint8_t opacity = multiply255(getOpacity(), parentOpacity);
  if (opacity == 0) return;
  const Color3B color = getDisplayedColor();
  // The points are in the parent's space: draw with the parent's transform.
  const AffineTransform parentWorld = world.after(getNodeToParentTransform().inverted());
  const float half = m_stroke / 2;
  // Dividing by n, not n − 1, puts four points at v 0, 0.25, 0.5 and 0.75.
  const float texDelta = 1.0f / static_cast<float>(n);

  m_vertices.resize(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // An end point stands in for its own missing neighbour, so the ribbon's ends follow their
    // single segment and inner points the line between their neighbours.
    const Vec2& before = m_points[i == 0 ? 0 : i - 1];
    const Vec2& after = m_points[i + 1 < n ? i + 1 : n - 1];
    const Vec2 along = normalized(after - before);
    // A quarter turn of the direction, half a stroke long: direction (1, 0) with stroke 10 gives
    // (0, 5).
    const Vec2 across(-along.y * half, along.x * half);
    const Color4B c(
        color, multiply255(opacity, static_cast<uint8_t>(std::lround(std::min(1.0f, m_states[i]) * 255.0f))));
    const float v = texDelta * static_cast<float>(i);
    m_vertices[i * 2] = {m_points[i] + across, c, Vec2(0, v)};
    m_vertices[i * 2 + 1] = {m_points[i] - across, c, Vec2(1, v)};
  }
  m_indices.clear();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const int a = static_cast<int>(i * 2);
    // Two triangles per segment, sharing the edge a + 1 to a + 2; the first segment gives 0, 1, 2
    // and 1, 3, 2.
    m_indices.insert(m_indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  renderer.drawTriangles(m_vertices.data(), m_vertices.size(), m_indices.data(), m_indices.size(), m_texture,
                         parentWorld, m_blend);
}

}  // namespace engine
