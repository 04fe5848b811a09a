/*
 * Turns two end colours and a direction into the colour of any point of a layer. The create
 * functions build the object and hand over to the three-argument initWithColor, which stores the
 * ends and the vector. getColorAt reads them afresh at each call, so a changed colour, vector or
 * content size shows at the next draw.
 */
#include "engine/scene/LayerGradient.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

LayerGradient* LayerGradient::create() {
  return createObject<LayerGradient>();
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
  return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
  return createObjectWith<LayerGradient>(
      [&](LayerGradient& layer) { return layer.initWithColor(start, end, vector); });
}

bool LayerGradient::init() {
  return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
  return initWithColor(start, end, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
  // The layer's own colour stays white and opaque: it tints and fades the gradient as a whole.
  if (!LayerColor::initWithColor(Color4B(255, 255, 255, 255))) return false;
  m_startColor = Color3B(start.r, start.g, start.b);
  m_endColor = Color3B(end.r, end.g, end.b);
  m_startOpacity = start.a;
  m_endOpacity = end.a;
  m_vector = vector;
  return true;
}

Color4B LayerGradient::getColorAt(const Vec2& localPoint) const {
  Vec2 v = m_vector;
  float length = v.length();
  // A zero vector has no direction to divide out, so the downward default takes its place.
  if (length == 0) {
    v = Vec2(0, -1);
    length = 1;
  }
  const Vec2 u(v.x / length, v.y / length);
  const Size& size = getContentSize();
  // This is the rectangle's length measured along the direction. For a 100 by 50 layer and (0, -1)
  // it is 50, so the top edge, 25 above the centre, gives t = 0.5 - 25 / 50 = 0, the start colour.
  const float extent = std::fabs(size.width * u.x) + std::fabs(size.height * u.y);
  float t = 0.5f;
  // An empty rectangle would divide by zero; it keeps the even mix of 0.5.
  if (extent > 0) {
    const Vec2 fromCentre(localPoint.x - size.width / 2, localPoint.y - size.height / 2);
    t = 0.5f + (fromCentre.x * u.x + fromCentre.y * u.y) / extent;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  auto mix = [t](uint8_t a, uint8_t b) {
    // The difference is taken in float because it may be negative: from 200 to 100 at t = 0.25
    // gives 175.
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
  };
  return {mix(m_startColor.r, m_endColor.r), mix(m_startColor.g, m_endColor.g),
          mix(m_startColor.b, m_endColor.b), mix(m_startOpacity, m_endOpacity)};
}

}  // namespace engine
