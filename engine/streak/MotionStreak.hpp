#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class Texture2D;

/// A ribbon that follows the node's position and fades behind it, like the string behind the
/// hero. Each frame, once the position has been set, the streak adds the current position as a
/// new point when it lies at least the minimum segment from the last point (and √2 times that
/// from the one before); every point fades from opaque to transparent over the fade time and is then
/// dropped. Points are kept in the parent's space, so the ribbon stays where it was drawn when
/// the node moves on.
///
/// The ribbon is `stroke` design units wide, drawn in the node's displayed colour and opacity
/// times each point's fade, with the texture (if any) stretched along it: across the ribbon from
/// its left edge (u 0) to its right (u 1), along it from the oldest point (v 0) to the newest.
/// At most fade × 60 + 2 points are kept (one a frame at 60 frames a second), and never more
/// than MAX_POINTS: a fade time beyond what any ribbon needs (even an infinite one, which never
/// fades) still gives a ribbon of bounded size.
class MotionStreak : public Node {
 public:
  /// The most points any streak keeps, whatever its fade time (over four minutes of frames).
  static constexpr std::size_t MAX_POINTS = 1u << 14;

  /// A streak with the texture of the picture file (through the texture cache); a missing file
  /// gives a log line and a plain-colour ribbon. `fade` in seconds, `minSeg` and `stroke` in
  /// design units (a `minSeg` of −1 means stroke ÷ 5). Null when `fade` is not positive.
  static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                              const std::string& textureFile);
  /// The same with a texture (null for a plain-colour ribbon).
  static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                              Texture2D* texture);

  MotionStreak();
  ~MotionStreak() override;

  /// Sets the streak up as create does (with a texture, or the picture file's texture); false
  /// with a log line when `fade` is not positive.
  bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
  bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                    const std::string& textureFile);

  /// Moves the head of the ribbon; the first call starts the ribbon.
  void setPosition(const Vec2& position) override;
  using Node::setPosition;

  /// Fades the points and adds the current position (see the class comment).
  void update(float dt) override;

  /// Changes the ribbon's colour (the node's colour).
  void tintWithColor(const Color3B& color) { setColor(color); }
  /// Drops every point; the ribbon starts again from the next position.
  void reset();

  /// The texture stretched along the ribbon (retained), or null.
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture; }

  /// Width of the ribbon in design units.
  void setStroke(float stroke) { m_stroke = stroke; }
  float getStroke() const { return m_stroke; }
  /// Kept for callers that ask for it; drawing is the same either way.
  void setFastMode(bool fastMode) { m_fastMode = fastMode; }
  bool isFastMode() const { return m_fastMode; }
  /// Whether a position has been given (the ribbon grows only then).
  bool isStartingPositionInitialized() const { return m_started; }
  void setStartingPositionInitialized(bool started) { m_started = started; }

  /// How the ribbon blends with what is below (straight alpha by default).
  void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
  const BlendFunc& getBlendFunc() const { return m_blend; }

  /// Points of the ribbon, oldest first, in the parent's space, with their fade (1 new, 0 gone).
  const std::vector<Vec2>& getPoints() const { return m_points; }
  const std::vector<float>& getPointStates() const { return m_states; }
  /// The most points kept at once.
  std::size_t getMaxPoints() const { return m_maxPoints; }

  /// Draws the ribbon through its points (nothing with fewer than two).
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  float m_fadeDelta = 0;  // 1 ÷ fade time
  float m_minSegSquared = 0;
  float m_stroke = 0;
  std::size_t m_maxPoints = 0;
  bool m_started = false;
  bool m_fastMode = false;
  Texture2D* m_texture = nullptr;
  BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  std::vector<Vec2> m_points;
  std::vector<float> m_states;
  std::vector<Vertex2D> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace engine
