/*
 * Builds sprite frames over a reference-counted texture. Both create overloads and clone end in
 * createWithTexture, which runs initWithTexture on a new frame, so the null check and the default
 * for the original size stand in one place. The frame owns one reference to m_texture: setTexture
 * swaps it and the destructor gives it back.
 */
#include "engine/graphics/SpriteFrame.hpp"

#include "engine/base/Log.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"

namespace engine {

namespace {
constexpr const char* kTag = "SpriteFrame";
}  // namespace

SpriteFrame::SpriteFrame() = default;

SpriteFrame::~SpriteFrame() {
  if (m_texture) m_texture->release();
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
  return create(filename, rect, false, Vec2(), Size());
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  if (!texture) {
    logPrint(LogPriority::ERROR, kTag, "%s: no texture for the frame", filename.c_str());
    return nullptr;
  }
  return createWithTexture(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  return createObjectWith<SpriteFrame>([&](SpriteFrame& frame) {
    return frame.initWithTexture(texture, rect, rotated, offset, originalSize);
  });
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
  if (!texture) {
    logPrint(LogPriority::ERROR, kTag, "a sprite frame needs a texture");
    return false;
  }
  setTexture(texture);
  m_rect = rect;
  m_rotated = rotated;
  m_offset = offset;
  // Only a size of zero both ways stands for "untrimmed"; 0 x 5 would be kept as given.
  m_originalSize = (originalSize.width == 0 && originalSize.height == 0) ? rect.size : originalSize;
  return true;
}

void SpriteFrame::setTexture(Texture2D* texture) {
  // Setting the same texture again leaves its reference count alone.
  if (texture == m_texture) return;
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
}

SpriteFrame* SpriteFrame::clone() const {
  // A frame that never got a texture cannot be cloned: initWithTexture refuses the null and the
  // result is null.
  SpriteFrame* copy = createWithTexture(m_texture, m_rect, m_rotated, m_offset, m_originalSize);
  if (copy != nullptr) copy->setName(m_name);
  return copy;
}

}  // namespace engine
