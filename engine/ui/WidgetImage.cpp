/*
 * Loads one picture into a retained sprite and draws it scaled to whatever size the caller asks
 * for. Loading always drops the old picture first, so a failure leaves none, and the getters and
 * draw() accept that state. Tint and opacity are handed over at every draw.
 */
#include "engine/ui/WidgetImage.hpp"

#include "engine/base/Log.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/sprite/Sprite.hpp"

namespace engine {

WidgetImage::~WidgetImage() {
  clear();
}

bool WidgetImage::load(const std::string& name, ImageSource source, const std::string& owner) {
  clear();
  if (name.empty()) return true;
  Sprite* sprite = nullptr;
  if (source == ImageSource::SPRITE_FRAME) {
    // An unknown frame name leaves the sprite null and so shares the error path of a file that
    // cannot be loaded.
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr) {
      sprite = Sprite::createWithSpriteFrameName(name);
    }
  } else {
    sprite = Sprite::create(name);
  }
  if (sprite == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "WidgetImage.cpp: widget \"%s\": no %s \"%s\"", owner.c_str(),
             source == ImageSource::SPRITE_FRAME ? "sprite frame" : "picture file", name.c_str());
    return false;
  }
  sprite->retain();
  m_sprite = sprite;
  m_name = name;
  m_source = source;
  return true;
}

void WidgetImage::clear() {
  if (m_sprite != nullptr) m_sprite->release();
  m_sprite = nullptr;
  m_name.clear();
}

Size WidgetImage::getSize() const {
  return m_sprite != nullptr ? m_sprite->getContentSize() : Size();
}

Texture2D* WidgetImage::getTexture() const {
  return m_sprite != nullptr ? m_sprite->getTexture() : nullptr;
}

void WidgetImage::draw(Renderer& renderer, const AffineTransform& world, const Size& size,
                       const Color3B& color, uint8_t opacity, uint8_t parentOpacity) const {
  if (m_sprite == nullptr) return;
  const Size own = m_sprite->getContentSize();
  // Keeps the divisions below from a zero divisor.
  if (own.width <= 0 || own.height <= 0 || size.width <= 0 || size.height <= 0) return;
  AffineTransform stretch;
  // A 50 x 20 picture over a size of 100 x 60 gets factors 2 and 3; the axes scale independently,
  // so proportions may change.
  stretch.a = size.width / own.width;
  stretch.d = size.height / own.height;
  m_sprite->setColor(color);
  m_sprite->setOpacity(opacity);
  m_sprite->draw(renderer, world.after(stretch), parentOpacity);
}

}  // namespace engine
