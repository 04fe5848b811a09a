#pragma once

#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class Sprite;

/// Shows part of a sprite's picture by a percentage: a RADIAL timer shows a slice that starts at
/// 12 o'clock and grows clockwise (anticlockwise in reverse direction) about the midpoint, as
/// countdown rings do; a BAR timer shows a rectangle that grows from the midpoint along the bar
/// change rate.
///
/// The timer draws the sprite's picture (its texture rectangle and its colour and opacity,
/// multiplied by the timer's own displayed colour and opacity) in its own space; the sprite is
/// held, not added as a child, and its own transform is not used. The content size is the
/// sprite's; the anchor point is the centre.
class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  /// A radial timer at 0 percent over the sprite (retained); null with a log line when the
  /// sprite is null.
  static ProgressTimer* create(Sprite* sprite);

  ProgressTimer();
  ~ProgressTimer() override;

  /// Sets the timer up as create does; false with a log line when the sprite is null.
  bool initWithSprite(Sprite* sprite);

  /// The sprite shown (retained).
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return m_sprite; }

  /// RADIAL (the default) or BAR.
  void setType(Type type) { m_type = type; }
  Type getType() const { return m_type; }

  /// How much is shown, 0 to 100 (values outside are clamped).
  void setPercentage(float percentage);
  float getPercentage() const { return m_percentage; }

  /// Radial timers grow anticlockwise when true (clockwise by default).
  void setReverseDirection(bool reverse) { m_reverse = reverse; }
  bool isReverseDirection() const { return m_reverse; }

  /// Centre of the radial slice, or the point a bar grows from, as a fraction of the content size
  /// ((0.5, 0.5) by default).
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return m_midpoint; }

  /// For bars: how much each axis grows with the percentage, 0 (stays full) to 1 ((1, 1) by
  /// default); (1, 0) makes a horizontal bar.
  void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
  const Vec2& getBarChangeRate() const { return m_barChangeRate; }

  /// The points (fractions of the content size) that outline what is shown: for RADIAL the
  /// midpoint followed by the rim from 12 o'clock to the cut (a triangle fan); for BAR the four
  /// corners bl, br, tl, tr. Empty when nothing is shown.
  std::vector<Vec2> getShape() const;

  /// Draws the part of the sprite's picture that the percentage shows.
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  Sprite* m_sprite = nullptr;
  Type m_type = Type::RADIAL;
  float m_percentage = 0;
  bool m_reverse = false;
  Vec2 m_midpoint{0.5f, 0.5f};
  Vec2 m_barChangeRate{1, 1};
  std::vector<Vertex2D> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace engine
