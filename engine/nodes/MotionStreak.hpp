#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class Texture2D;

/// A ribbon that trails behind a moving point: move the streak (setPosition) and it leaves a band
/// `stroke` design units wide along the path it took, each part of which fades out over the fade
/// time after it was laid down.
///
/// The path is a list of points in the parent's space. Once per frame (its per-frame update,
/// which runs while the streak is in a running scene, visible or not) the streak ages its points
/// by the frame's dt, drops those older than the fade time, and adds its current position as a
/// new point when that lies at least the minimum segment away from the newest point (or when it
/// has none). A point's opacity goes linearly from the streak's displayed opacity at age 0 to 0 at
/// the fade time. When drawn, the band also runs from the newest point on to the current position,
/// so the ribbon always ends where the streak is. Nothing is laid down before the first
/// setPosition.
///
/// The band is drawn in the parent's space: the streak's own position moves only the head of the
/// band, and its scale and rotation are not applied (a streak scaled to 0 draws nothing). The
/// texture's width runs across the band and its height along it, stretched from the oldest point
/// (top row) to the head (bottom row); without a texture the band is a plain colour. The colour is
/// the displayed colour (white by default).
class MotionStreak : public Node {
 public:
  /// One point of the path, in the parent's space, with its age in seconds.
  struct Point {
    Vec2 position;
    float age = 0;
  };

  /// A streak (autoreleased) that fades over `fade` seconds, lays a point every `minSeg` design
  /// units at most, is `stroke` design units wide, in `color`, textured with the picture file
  /// (loaded through the texture cache). Null with a log line when the file gives no texture or
  /// the fade time is not positive.
  static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                              const std::string& textureFile);
  /// As above with a texture (retained); a null texture gives a plain-coloured band.
  static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

  MotionStreak();
  ~MotionStreak() override;

  /// Sets the streak up as create(fade, minSeg, stroke, color, textureFile) does; false with a log
  /// line on the same failures.
  bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, const std::string& textureFile);
  /// Sets the streak up as create(fade, minSeg, stroke, color, texture) does. A negative minimum
  /// segment or stroke counts as 0. False with a log line when the fade time is not positive.
  bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

  /// Moves the head of the streak (parent's space); the first call starts the path.
  void setPosition(const Vec2& position) override;
  using Node::setPosition;

  /// Ages the points by `dt` seconds, drops the faded ones and lays a new one (class comment).
  void update(float dt) override;

  /// Forgets the whole path; the next update starts it again at the current position.
  void reset();

  /// The band's picture (retained); null for a plain colour.
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture; }

  /// Seconds a point takes to fade out completely.
  float getFadeTime() const { return m_fade; }
  /// Least distance, in design units, between two points laid down.
  void setMinSeg(float minSeg) { m_minSeg = minSeg < 0 ? 0 : minSeg; }
  float getMinSeg() const { return m_minSeg; }
  /// Width of the band in design units.
  void setStroke(float stroke) { m_stroke = stroke < 0 ? 0 : stroke; }
  float getStroke() const { return m_stroke; }

  /// How the band combines with what is below (straight alpha by default).
  void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
  const BlendFunc& getBlendFunc() const { return m_blend; }

  /// The points laid down and not yet faded, oldest first.
  const std::vector<Point>& getPoints() const { return m_points; }
  /// Number of points laid down and not yet faded.
  std::size_t getPointCount() const { return m_points.size(); }

  /// The band as drawn with `opacity` (the node's displayed opacity): two vertices per point of
  /// the path (left then right of the direction of travel), the head last, in the parent's space;
  /// `indices` gets three per triangle. Empty when the path has fewer than two points.
  void buildGeometry(uint8_t opacity, std::vector<Vertex2D>& vertices, std::vector<int>& indices) const;

  /// Draws the band in the parent's space (class comment); nothing for fewer than two points.
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  float m_fade = 1;
  float m_minSeg = 0;
  float m_stroke = 0;
  bool m_started = false;
  Texture2D* m_texture = nullptr;
  BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  std::vector<Point> m_points;
  // Kept between frames to save allocations.
  std::vector<Vertex2D> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace engine
