#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// A point or vector in design units (y upwards).
struct Vec2 {
  float x = 0;
  float y = 0;

  /// The origin, or the point (px, py).
  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  /// Component-wise sum, difference, scaling by a factor and (in)equality.
  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  /// Length of the vector.
  float length() const { return std::sqrt(x * x + y * y); }
  /// Distance to another point.
  float distance(const Vec2& o) const { return (*this - o).length(); }

  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
};

inline const Vec2 Vec2::ZERO{0, 0};
inline const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

/// A width and height in design units.
struct Size {
  float width = 0;
  float height = 0;

  /// No size, or w × h.
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  /// Equality, and both sides scaled by a factor.
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
  constexpr Size operator*(float s) const { return {width * s, height * s}; }

  static const Size ZERO;
};

inline const Size Size::ZERO{0, 0};

/// An axis-aligned rectangle: origin is the lower-left corner.
struct Rect {
  Vec2 origin;
  Size size;

  /// The empty rectangle at the origin, or the one with lower-left corner (x, y) and size w × h.
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

  /// Left, right, bottom and top edges, and the middle lines.
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMidY() const { return origin.y + size.height / 2; }

  /// Whether the point lies inside or on the edge.
  bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  /// Whether the two rectangles overlap (touching edges count).
  bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  /// Same origin and size.
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

/// Multiplies two opacities or colour channels of 0–255 as drawing combines them: a × b ÷ 255,
/// truncated (255 × b is b, 0 × b is 0).
constexpr uint8_t multiply255(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255);
}

/// An opaque colour, 0–255 per channel.
struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;

  /// White, or the given channels.
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
  /// Same channels.
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

  static const Color3B WHITE;
  static const Color3B BLACK;
};

inline const Color3B Color3B::WHITE{255, 255, 255};
inline const Color3B Color3B::BLACK{0, 0, 0};

/// A colour with alpha, 0–255 per channel.
struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  /// Opaque white, the given channels, or an opaque colour with the given alpha.
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  /// Same channels.
  constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

/// A colour with alpha, 0.0–1.0 per channel.
struct Color4F {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  /// Opaque white, or the given channels.
  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  /// Same channels.
  constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

/// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  /// The point transformed.
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  /// This transform applied after `first` (first, then this).
  AffineTransform after(const AffineTransform& first) const {
    return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
  }

  /// The inverse transform (identity when this one cannot be inverted).
  AffineTransform inverted() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }

  static const AffineTransform IDENTITY;
};

inline const AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
