#pragma once

#include <cmath>
#include <cstdint>

#include "engine/base/Types.hpp"

namespace engine {

/// The value a tween (move, rotate, scale, fade, tint) gives its target at progress `t` on the
/// way from `start` to `end`: linear in between, and exactly `end` once t reaches 1, so a tween
/// always ends on the value it was asked for.
inline float tween(float start, float end, float t) {
  return t >= 1 ? end : start + (end - start) * t;
}

/// A point on the way from `start` to `end`.
inline Vec2 tween(const Vec2& start, const Vec2& end, float t) {
  return t >= 1 ? end : start + (end - start) * t;
}

/// A byte on the way from `start` to `end` (an opacity, a colour channel), rounded to the nearest
/// value and kept to 0–255.
inline uint8_t tween(uint8_t start, uint8_t end, float t) {
  if (t >= 1) return end;
  const float value = tween(static_cast<float>(start), static_cast<float>(end), t);
  return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}

/// A colour on the way from `start` to `end`, channel by channel.
inline Color3B tween(const Color3B& start, const Color3B& end, float t) {
  return Color3B(tween(start.r, end.r, t), tween(start.g, end.g, t), tween(start.b, end.b, t));
}

}  // namespace engine
