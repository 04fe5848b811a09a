#pragma once

#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class Sprite;

/// Shows part of a sprite's picture according to a percentage (0 to 100): a pie slice that grows
/// around a midpoint (radial), or a rectangle that grows from a midpoint (bar).
///
/// The geometry is worked out in the sprite's unit square (0–1 across its drawn rectangle, y
/// up) and mapped onto the sprite's quad, so it keeps the sprite's texture rectangle, rotation
/// and flips. Radial: the slice starts at twelve o'clock above the midpoint and sweeps clockwise
/// (anticlockwise in reverse direction) through percentage × 3.6 degrees of the unit square. Bar:
/// along each axis the shown part is 1 − rate × (1 − percentage / 100) of the square, placed so
/// that the midpoint keeps its place (a midpoint of (0, 0.5) with rate (1, 0) grows from the left
/// edge); the reverse direction does not apply to bars.
///
/// The sprite is held (one reference), not added as a child, and is not drawn by itself; the
/// timer takes its content size and draws with the sprite's texture, blend function, colour and
/// opacity multiplied by the timer's own displayed colour and opacity. The anchor point is the
/// centre by default. The percentage starts at 0 (nothing shown).
class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  /// A radial timer over the sprite (autoreleased). A null sprite is allowed: the timer shows
  /// nothing until setSprite gives it one.
  static ProgressTimer* create(Sprite* sprite);

  ProgressTimer();
  ~ProgressTimer() override;

  /// Sets the timer up as create does.
  bool initWithSprite(Sprite* sprite);

  /// The sprite shown (retained); its content size becomes the timer's.
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return m_sprite; }

  /// Radial (the default) or bar.
  void setType(Type type) { m_type = type; }
  Type getType() const { return m_type; }

  /// Sweeps anticlockwise instead of clockwise (radial only). Off by default.
  void setReverseDirection(bool reverse) { m_reverse = reverse; }
  bool isReverseDirection() const { return m_reverse; }

  /// How much is shown, 0 to 100; values outside are clamped, a NaN counts as 0.
  void setPercentage(float percentage);
  float getPercentage() const { return m_percentage; }

  /// Centre of the slice, or the fixed point of the bar, in the unit square (each coordinate
  /// clamped to 0–1); (0.5, 0.5) by default.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return m_midpoint; }

  /// How much each axis of a bar follows the percentage, 0–1 per axis; (1, 1) by default.
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return m_barChangeRate; }

  /// The shown part as a triangle fan in the timer's own space: every triangle is vertex 0 and
  /// two neighbours (i, i + 1). For a radial timer vertex 0 is the midpoint, then the start of the
  /// sweep at twelve o'clock, the corners passed, and the end of the sweep; a bar is its four
  /// corners (bottom left, bottom right, top right, top left). Colours are those drawn with a
  /// parent opacity of 255. Empty when nothing is shown.
  std::vector<Vertex2D> getVertices() const;

  /// Draws the shown part of the sprite's picture; nothing when it is empty.
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  void buildVertices(const Color4B& color, std::vector<Vertex2D>& out) const;
  Color4B drawnColor(uint8_t parentOpacity) const;

  Sprite* m_sprite = nullptr;
  Type m_type = Type::RADIAL;
  bool m_reverse = false;
  float m_percentage = 0;
  Vec2 m_midpoint{0.5f, 0.5f};
  Vec2 m_barChangeRate{1, 1};
  // Kept between frames to save allocations.
  std::vector<Vertex2D> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace engine
