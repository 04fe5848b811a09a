/*
 * Turns the live particles of the base class into textured quads and draws them in one call. Each
 * draw rebuilds m_quads from the current particles, in the emitter's own space, and hands them
 * over with the world transform. The texture is held by one reference, exchanged in
 * setTextureWithRect, which the other setters go through, and dropped in the destructor.
 */
#include "engine/particle/ParticleSystemQuad.hpp"

#include <cmath>
#include <utility>

#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/Texture2D.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Clamps, then rounds to nearest, so 0.5 gives 128; fmax turns a NaN into 0.
uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f));
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
  return createObjectWith<ParticleSystemQuad>(
      [&](ParticleSystemQuad& system) { return system.initWithTotalParticles(numberOfParticles); });
}

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad() {
  if (m_texture) m_texture->release();
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
  const Size size = texture ? texture->getContentSize() : Size::ZERO;
  setTextureWithRect(texture, Rect(0, 0, size.width, size.height));
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
  // Retaining before releasing keeps the texture alive when the same one is set again.
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
  m_rect = rect;
  m_rotated = false;
}

void ParticleSystemQuad::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  setTextureWithRect(frame->getTexture(), frame->getRect());
  // This must follow setTextureWithRect, which clears the flag.
  m_rotated = frame->isRotated();
}

void ParticleSystemQuad::buildQuads(const AffineTransform& world, uint8_t parentOpacity,
                                    std::vector<Quad2D>& quads) const {
  quads.clear();
  const int count = getParticleCount();
  if (count == 0) return;
  quads.reserve(static_cast<std::size_t>(count));

  // Texture coordinates of the picture's upright corners.
  Vec2 bl(0, 1), br(1, 1), tl(0, 0), tr(1, 0);
  if (m_texture) m_texture->getCornerTexCoords(m_rect, m_rotated, bl, br, tl, tr);
  // Swapping after the lookup flips the upright picture, whether or not it is stored rotated.
  if (getYCoordFlipped() == -1) {
    std::swap(bl, tl);
    std::swap(br, tr);
  }

  // Particles emitted into the world or the parent are brought back into the emitter's space.
  AffineTransform toLocal = AffineTransform::IDENTITY;
  // Drawing applies the world transform again, so its inverse cancels the emitter's movement and
  // the particle's centre stays put. Size and spin are added in local space and still follow the
  // emitter's scale and rotation.
  if (getPositionType() == PositionType::FREE) toLocal = world.inverted();
  if (getPositionType() == PositionType::RELATIVE) toLocal = getNodeToParentTransform().inverted();

  // Integer arithmetic rounds down: opacity 128 under a parent at 128 gives 64.
  const unsigned displayed = static_cast<unsigned>(getOpacity()) * parentOpacity / 255;
  const std::vector<Particle>& particles = getParticles();
  for (int i = 0; i < count; ++i) {
    const Particle& p = particles[static_cast<std::size_t>(i)];
    const Vec2 centre =
        getPositionType() == PositionType::GROUPED ? p.pos : toLocal.apply(p.startPos + p.pos);
    float a = p.color.a * static_cast<float>(displayed) / 255.0f;
    float r = p.color.r, g = p.color.g, b = p.color.b;
    // The alpha used here already includes the node's opacity, so fading the emitter darkens the
    // colour channels too.
    if (isOpacityModifyRGB()) {
      r *= a;
      g *= a;
      b *= a;
    }
    const Color4B color(toByte(r), toByte(g), toByte(b), toByte(a));
    const float half = p.size / 2;
    // Corners turned clockwise by the spin.
    const float angle = -p.rotation * kPi / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    // With spin 90 and size 2, the top right offset (1, 1) becomes (1, −1), a clockwise quarter
    // turn.
    auto corner = [&](float x, float y) { return Vec2(centre.x + x * c - y * s, centre.y + x * s + y * c); };
    Quad2D q;
    q.bl = {corner(-half, -half), color, bl};
    q.br = {corner(half, -half), color, br};
    q.tl = {corner(-half, half), color, tl};
    q.tr = {corner(half, half), color, tr};
    quads.push_back(q);
  }
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  buildQuads(world, parentOpacity, m_quads);
  if (m_quads.empty()) return;
  renderer.drawQuads(m_quads.data(), m_quads.size(), m_texture, world, getBlendFunc());
}

}  // namespace engine
