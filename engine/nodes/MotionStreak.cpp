/*
 * Lays down ageing points behind a moving node and turns them into a triangle band. Node movement
 * only sets the head position; update ages the stored points, drops faded ones from the front and
 * appends the head at the back. That keeps m_points sorted oldest first, which both the expiry and
 * the texture mapping rely on. draw has buildGeometry fill reused buffers from the points, then
 * passes them to the renderer with the streak's own transform cancelled out.
 */
#include "engine/nodes/MotionStreak.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"

namespace engine {
namespace {

// Treats both values as fractions of 255 and rounds down: 128 with 128 gives 16384 / 255 = 64.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255); }

// The unit vector to the left of the direction from `from` to `to`.
Vec2 leftNormal(const Vec2& from, const Vec2& to) {
  const Vec2 d = to - from;
  const float length = d.length();
  // Coincident points have no direction, so a fixed unit vector avoids dividing by zero.
  if (length <= 0) return Vec2(0, 1);
  return Vec2(-d.y / length, d.x / length);
}

// Runs one of the init overloads on a new streak and deletes it on failure, so callers get an
// autoreleased object or null.
template <class Init>
MotionStreak* make(Init&& init) {
  auto* streak = new MotionStreak();
  if (init(*streak)) {
    streak->autorelease();
    return streak;
  }
  delete streak;
  return nullptr;
}

}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
  return make([&](MotionStreak& s) { return s.initWithFade(fade, minSeg, stroke, color, textureFile); });
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   Texture2D* texture) {
  return make([&](MotionStreak& s) { return s.initWithFade(fade, minSeg, stroke, color, texture); });
}

MotionStreak::MotionStreak() = default;

MotionStreak::~MotionStreak() {
  if (m_texture) m_texture->release();
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile) {
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  if (!texture) {
    logPrint(LogPriority::Error, "engine", "MotionStreak: no texture from \"%s\"", textureFile.c_str());
    return false;
  }
  return initWithFade(fade, minSeg, stroke, color, texture);
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
  // The negated comparison also refuses NaN; infinity needs the second test. buildGeometry divides
  // by this value.
  if (!(fade > 0) || !std::isfinite(fade)) {
    logPrint(LogPriority::Error, "engine", "MotionStreak: fade time %g is not a positive number of seconds",
             static_cast<double>(fade));
    return false;
  }
  if (!Node::init()) return false;
  m_fade = fade;
  setMinSeg(minSeg);
  setStroke(stroke);
  setColor(color);
  setTexture(texture);
  // The band lies in the parent's space, so the anchor must not shift it.
  setAnchorPoint(Vec2::ZERO);
  ignoreAnchorPointForPosition(true);
  scheduleUpdate();
  return true;
}

void MotionStreak::setPosition(const Vec2& position) {
  // Set even when the position is unchanged, so a streak placed at its current position still
  // starts.
  m_started = true;
  Node::setPosition(position);
}

void MotionStreak::update(float dt) {
  if (dt > 0) {
    // Ageing comes before laying, so a point added in this call starts at age 0.
    for (Point& point : m_points) point.age += dt;
    // Ages grow together, so the faded points are the oldest ones, at the front.
    const auto alive = std::find_if(m_points.begin(), m_points.end(), [this](const Point& p) { return p.age < m_fade; });
    m_points.erase(m_points.begin(), alive);
  }
  if (!m_started) return;
  const Vec2& head = getPosition();
  if (m_points.empty()) {
    m_points.push_back({head, 0});
    return;
  }
  const float distance = m_points.back().position.distance(head);
  // With a minimum segment of 0, the first test stops a resting streak from adding duplicates each
  // frame. With 10 and steps of 4, a point is laid on the third step, 12 away.
  if (distance > 0 && distance >= m_minSeg) m_points.push_back({head, 0});
}

void MotionStreak::reset() { m_points.clear(); }

void MotionStreak::setTexture(Texture2D* texture) {
  if (texture == m_texture) return;
  // Retaining before releasing keeps the new texture alive whatever the release frees.
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
}

void MotionStreak::buildGeometry(uint8_t opacity, std::vector<Vertex2D>& vertices, std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();

  // The path as drawn: the points laid down, then the head when it has moved on from the newest.
  std::size_t count = m_points.size();
  const bool withHead = m_started && !m_points.empty() && m_points.back().position.distance(getPosition()) > 0;
  if (withHead) ++count;
  // Also keeps the divisor count - 1 below from being zero.
  if (count < 2) return;
  auto positionAt = [&](std::size_t i) { return i < m_points.size() ? m_points[i].position : getPosition(); };
  auto ageAt = [&](std::size_t i) { return i < m_points.size() ? m_points[i].age : 0.0f; };

  const Color3B color = getDisplayedColor();
  const float half = m_stroke / 2;
  vertices.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 p = positionAt(i);
    Vec2 normal;
    if (i == 0) {
      normal = leftNormal(p, positionAt(1));
    } else if (i + 1 == count) {
      normal = leftNormal(positionAt(i - 1), p);
    } else {
      // Halfway between the two segments' normals; where the path turns right back, the
      // incoming segment's normal.
      const Vec2 in = leftNormal(positionAt(i - 1), p);
      // Travel along +x then +y has normals (0, 1) and (-1, 0); their sum (-1, 1) is scaled to
      // about (-0.71, 0.71).
      const Vec2 sum = in + leftNormal(p, positionAt(i + 1));
      const float length = sum.length();
      normal = length > 1e-3f ? sum * (1 / length) : in;
    }
    // At age 0.25 with a fade time of 1, life is 0.75, so opacity 200 becomes 150.
    const float life = std::clamp(1 - ageAt(i) / m_fade, 0.0f, 1.0f);
    const Color4B c(color, static_cast<uint8_t>(std::lround(opacity * life)));
    // Spread by point index, not by distance, so short and long segments take equal shares of the
    // texture's height.
    const float v = static_cast<float>(i) / static_cast<float>(count - 1);
    vertices.push_back({p + normal * half, c, Vec2(0, v)});
    vertices.push_back({p - normal * half, c, Vec2(1, v)});
  }
  indices.reserve((count - 1) * 6);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const int left = static_cast<int>(2 * i);
    // Point i owns vertices 2i and 2i + 1, so the first segment becomes triangles 0, 1, 2 and 1,
    // 3, 2.
    indices.insert(indices.end(), {left, left + 1, left + 2, left + 1, left + 3, left + 2});
  }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  const uint8_t opacity = times(getOpacity(), parentOpacity);
  if (opacity == 0) return;
  // `world` includes the streak's own transform; the band lies in the parent's space.
  const AffineTransform own = getNodeToParentTransform();
  // A zero determinant, as with scale 0, means the transform has no inverse for the call below.
  if (own.a * own.d - own.b * own.c == 0) return;
  buildGeometry(opacity, m_vertices, m_indices);
  if (m_indices.empty()) return;
  renderer.drawTriangles(m_vertices.data(), m_vertices.size(), m_indices.data(), m_indices.size(), m_texture,
                         world.after(own.inverted()), m_blend);
}

}  // namespace engine
