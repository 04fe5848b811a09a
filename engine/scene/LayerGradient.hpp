#pragma once

#include "engine/scene/LayerColor.hpp"

namespace engine {

/// A layer filled with a linear gradient from a start colour to an end colour, each with its own
/// opacity; the node's opacity multiplies both.
///
/// Direction: the vector points from the start colour towards the end colour. The default
/// vector (0, -1) points down, so the start colour is at the top edge and the end colour at the
/// bottom edge. In general a point p of the content rectangle gets the mix
/// t = 0.5 + dot(p − centre, v̂) ÷ (|w·v̂x| + |h·v̂y|) (v̂ the unit vector), clamped to [0, 1]:
/// 0 is pure start colour, 1 pure end colour; channels mix linearly.
class LayerGradient : public LayerColor {
 public:
  /// Black to black, both opaque, at the visible size (autoreleased), or null.
  static LayerGradient* create();
  /// From `start` to `end` (alphas are the opacities), downwards, at the visible size.
  static LayerGradient* create(const Color4B& start, const Color4B& end);
  /// From `start` to `end` along the vector, at the visible size.
  static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

  /// Black to black, both opaque, downwards.
  bool init() override;
  /// From `start` to `end` downwards.
  virtual bool initWithColor(const Color4B& start, const Color4B& end);
  /// From `start` to `end` along the vector.
  virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);
  using LayerColor::initWithColor;

  /// Colour at the start of the gradient (the top edge by default).
  void setStartColor(const Color3B& color) { m_startColor = color; }
  const Color3B& getStartColor() const { return m_startColor; }
  /// Colour at the end of the gradient (the bottom edge by default).
  void setEndColor(const Color3B& color) { m_endColor = color; }
  const Color3B& getEndColor() const { return m_endColor; }
  /// Opacity at the start, 0–255.
  void setStartOpacity(uint8_t opacity) { m_startOpacity = opacity; }
  uint8_t getStartOpacity() const { return m_startOpacity; }
  /// Opacity at the end, 0–255.
  void setEndOpacity(uint8_t opacity) { m_endOpacity = opacity; }
  uint8_t getEndOpacity() const { return m_endOpacity; }
  /// Direction from the start colour to the end colour ((0, -1) by default; a zero vector counts
  /// as the default).
  void setVector(const Vec2& vector) { m_vector = vector; }
  const Vec2& getVector() const { return m_vector; }

  /// The colour drawn at a point of the layer's own space, before the node's own opacity is
  /// applied (alpha is the mixed start/end opacity).
  Color4B getColorAt(const Vec2& localPoint) const;

  /// Fills the content rectangle with the gradient, times the displayed opacity (drawing lives in
  /// LayerDrawing.cpp).
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  Color3B m_startColor = Color3B::BLACK;
  Color3B m_endColor = Color3B::BLACK;
  uint8_t m_startOpacity = 255;
  uint8_t m_endOpacity = 255;
  Vec2 m_vector{0, -1};
};

}  // namespace engine
