/*
 * Shows a rectangle of a texture as one quad, placed inside a content size that may be larger than
 * the picture when a frame was trimmed. The create functions go through the init functions, which
 * end in the same setters that change a live sprite. Those setters keep the texture, rectangle,
 * rotation and trim offset, from which the quad's place is derived. Changing the texture or
 * rectangle clears the remembered names, so a name has to be stored after these calls. draw()
 * builds the quad afresh each time and hands it to the renderer.
 */
#include "engine/sprite/Sprite.hpp"

#include <utility>

#include "engine/base/Log.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"

namespace engine {
namespace {

const char* const kTag = "engine";

// Shared by the create functions below, which differ only in the init call they pass in; its bool
// tells whether the sprite could be set up.
template <class Init>
Sprite* make(Init&& init) {
  return createObjectWith<Sprite>(std::forward<Init>(init));
}

Rect wholeTexture(const Texture2D* texture) {
  const Size size = texture->getContentSize();
  return Rect(0, 0, size.width, size.height);
}

}  // namespace

Sprite* Sprite::create() {
  return make([](Sprite& s) { return s.init(); });
}

Sprite* Sprite::create(const std::string& filename) {
  return make([&](Sprite& s) { return s.initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  return make([&](Sprite& s) { return s.initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return make([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  return make([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return make([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return make([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

Sprite::Sprite() = default;

Sprite::~Sprite() {
  // Gives back the reference taken in setTexture().
  if (m_texture) m_texture->release();
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setTexture(nullptr);
  setTextureRect(Rect());
  return true;
}

bool Sprite::initWithFile(const std::string& filename) {
  // An empty name skips the cache and takes the same failure path as a picture that cannot be
  // loaded.
  Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
  if (!texture) {
    logPrint(LogPriority::ERROR, kTag, "Sprite: cannot load picture '%s'", filename.c_str());
    return false;
  }
  if (!initWithTexture(texture)) return false;
  // Stored last, because setTexture() inside initWithTexture() clears it.
  m_fileName = filename;
  return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
  Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
  if (!texture) {
    logPrint(LogPriority::ERROR, kTag, "Sprite: cannot load picture '%s'", filename.c_str());
    return false;
  }
  if (!initWithTexture(texture, rect)) return false;
  m_fileName = filename;
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (!texture) {
    logPrint(LogPriority::ERROR, kTag, "Sprite: no texture");
    return false;
  }
  return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) {
    logPrint(LogPriority::ERROR, kTag, "Sprite: no texture");
    return false;
  }
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setTexture(texture);
  // setTexture() may just have chosen the whole texture; this puts the wanted part in its place,
  // with the part's own size as the untrimmed size.
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !frame->getTexture()) {
    logPrint(LogPriority::ERROR, kTag, "Sprite: no sprite frame");
    return false;
  }
  // This sets up the node with the trimmed size only; setSpriteFrame() then brings in the frame's
  // offset, its untrimmed size and its name.
  if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    logPrint(LogPriority::ERROR, kTag, "Sprite: no sprite frame named '%s'", name.c_str());
    return false;
  }
  if (!initWithSpriteFrame(frame)) return false;
  // The name looked up replaces the frame's own name, which setSpriteFrame() has just stored.
  m_frameName = name;
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  if (texture == m_texture) return;
  // Another texture: the names of what was shown no longer hold (callers that know the new
  // picture's name set it after this).
  m_frameName.clear();
  m_fileName.clear();
  const bool hadNone = m_texture == nullptr;
  // The new texture is retained before the old one is released, so the sprite holds its reference
  // before giving any up.
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
  // Only a sprite that had no texture and no rectangle takes the whole picture. Swapping one
  // texture for another keeps the current rectangle and content size.
  if (texture && hadNone && m_rect.size == Size::ZERO) setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(const std::string& filename) {
  Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
  if (!texture) {
    logPrint(LogPriority::ERROR, kTag, "Sprite: cannot load picture '%s'", filename.c_str());
    return;
  }
  setTexture(texture);
  // The offset of an earlier trimmed frame must go before setTextureRect(), which works out the
  // picture's position from it.
  m_unflippedOffset = Vec2();
  setTextureRect(wholeTexture(texture));
  m_fileName = filename;
}

void Sprite::setTextureRect(const Rect& rect) {
  setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  m_frameName.clear();  // another part of the texture; a frame sets its name after this
  m_rect = rect;
  m_rotated = rotated;
  // The content size comes before the offset, since updateOffsetPosition() centres the rectangle
  // within it.
  setContentSize(untrimmedSize);
  updateOffsetPosition();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  setTexture(frame->getTexture());
  // Set ahead of setTextureRect(), which reads it to place the picture. The name comes last
  // because both setters clear it.
  m_unflippedOffset = frame->getOffset();
  Size original = frame->getOriginalSize();
  // A frame without an untrimmed size counts as untrimmed, so its rectangle gives the size.
  if (original == Size::ZERO) original = frame->getRect().size;
  setTextureRect(frame->getRect(), frame->isRotated(), original);
  m_frameName = frame->getName();
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    logPrint(LogPriority::ERROR, kTag, "Sprite: no sprite frame named '%s'", name.c_str());
    return;
  }
  setSpriteFrame(frame);
  m_frameName = name;
}

SpriteFrame* Sprite::getSpriteFrame() const {
  if (!m_texture) return nullptr;
  // Builds a new frame from the present state on each call, with the content size as its untrimmed
  // size. Use isFrameDisplayed() rather than comparing pointers to learn whether a frame is shown.
  SpriteFrame* frame =
      SpriteFrame::createWithTexture(m_texture, m_rect, m_rotated, m_unflippedOffset, getContentSize());
  if (frame != nullptr) frame->setName(m_frameName);
  return frame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  // Offset, untrimmed size and name are not compared: two frames over the same part of the texture
  // both count as displayed.
  return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect &&
         frame->isRotated() == m_rotated;
}

void Sprite::setFlippedX(bool flipped) {
  m_flippedX = flipped;
  updateOffsetPosition();
}

void Sprite::setFlippedY(bool flipped) {
  m_flippedY = flipped;
  updateOffsetPosition();
}

// Finds the lower left corner of the trimmed picture within the content size: centred, then moved
// by the trim offset, whose sign turns with a flip. For content 100 × 80, a rectangle 60 × 40 and
// offset (5, -3) the corner is (25, 17); flipped in x it is (15, 17), so the margins of 25 and 15
// change sides. Needed after each change to the size, rectangle, offset or flips.
void Sprite::updateOffsetPosition() {
  const Size& size = getContentSize();
  const float dx = m_flippedX ? -m_unflippedOffset.x : m_unflippedOffset.x;
  const float dy = m_flippedY ? -m_unflippedOffset.y : m_unflippedOffset.y;
  m_offsetPosition =
      Vec2((size.width - m_rect.size.width) / 2 + dx, (size.height - m_rect.size.height) / 2 + dy);
}

Quad2D Sprite::getQuad() const {
  Quad2D quad;
  const float x0 = m_offsetPosition.x;
  const float y0 = m_offsetPosition.y;
  // Width and height are taken as they are even when m_rotated is set, so m_rect carries the size
  // of the upright picture; the rotation only affects the texture coordinates.
  const float x1 = x0 + m_rect.size.width;
  const float y1 = y0 + m_rect.size.height;
  quad.bl.position = Vec2(x0, y0);
  quad.br.position = Vec2(x1, y0);
  quad.tl.position = Vec2(x0, y1);
  quad.tr.position = Vec2(x1, y1);
  for (Vertex2D* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) v->color = Color4B(255, 255, 255, 255);
  // Texture coordinates of the upright picture's corners, before flipping.
  Vec2 bl, br, tl, tr;
  // Without a texture or coordinates the quad still has its positions and white colour.
  if (!m_texture || !m_texture->getCornerTexCoords(m_rect, m_rotated, bl, br, tl, tr)) return quad;
  // Flipping swaps texture coordinates and leaves the corners where they are; the shift of a
  // trimmed picture is already in m_offsetPosition.
  if (m_flippedX) {
    std::swap(bl, br);
    std::swap(tl, tr);
  }
  if (m_flippedY) {
    std::swap(bl, tl);
    std::swap(br, tr);
  }
  quad.bl.texCoord = bl;
  quad.br.texCoord = br;
  quad.tl.texCoord = tl;
  quad.tr.texCoord = tr;
  return quad;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (!m_texture || !m_texture->hasPixels() || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
  // The parent's opacity scales the sprite's own, and nothing is submitted once the product is
  // zero.
  const uint8_t opacity = multiply255(getOpacity(), parentOpacity);
  if (opacity == 0) return;
  Quad2D quad = getQuad();
  const Color4B color(getDisplayedColor(), opacity);
  // Replaces the white that getQuad() gave the corners with the tint and combined opacity.
  for (Vertex2D* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) v->color = color;
  renderer.drawQuads(&quad, 1, m_texture, world, m_blend);
}

}  // namespace engine
