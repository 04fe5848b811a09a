#pragma once

#include <vector>

#include "engine/particle/ParticleSystem.hpp"

namespace engine {

class SpriteFrame;
class Texture2D;

/// A particle emitter whose particles are drawn as textured squares: each particle shows the
/// same picture (a whole texture or a rectangle of one, such as a sprite frame's), centred on the
/// particle, with its size, spin and colour. Without a texture, particles are plain squares of
/// their colour.
class ParticleSystemQuad : public ParticleSystem {
 public:
  /// An emitter for `numberOfParticles` particles (autoreleased), or null (see
  /// initWithTotalParticles).
  static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

  ParticleSystemQuad();
  ~ParticleSystemQuad() override;

  /// Every particle shows the whole texture (retained); null for plain squares.
  void setTexture(Texture2D* texture);
  /// Every particle shows `rect` of the texture (texture pixels, origin top-left, y down).
  void setTextureWithRect(Texture2D* texture, const Rect& rect);
  /// Every particle shows the frame's picture (its texture and rectangle; a rotated frame is
  /// turned upright). Null is ignored.
  void setDisplayFrame(SpriteFrame* frame);
  Texture2D* getTexture() const { return m_texture; }
  /// The rectangle of the texture each particle shows.
  const Rect& getTextureRect() const { return m_rect; }

  /// Fills `quads` with one quad per particle alive now, in the emitter's own space, as drawn
  /// with the world transform `world` and the parent's opacity.
  void buildQuads(const AffineTransform& world, uint8_t parentOpacity, std::vector<Quad2D>& quads) const;

  /// Draws every live particle in one call.
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  Texture2D* m_texture = nullptr;
  Rect m_rect;
  bool m_rotated = false;
  std::vector<Quad2D> m_quads;  // kept between frames to save allocations
};

}  // namespace engine
