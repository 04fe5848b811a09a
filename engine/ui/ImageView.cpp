/*
 * Loads one picture and draws it over the widget's content size, which follows the picture's size
 * unless that is switched off.
 */
#include "engine/ui/ImageView.hpp"

namespace engine {

ImageView* ImageView::create() {
  return createObject<ImageView>();
}

ImageView* ImageView::create(const std::string& name, ImageSource source) {
  return createObject<ImageView>(name, source);
}

bool ImageView::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool ImageView::init(const std::string& name, ImageSource source) {
  if (!init()) return false;
  loadTexture(name, source);
  return true;
}

bool ImageView::loadTexture(const std::string& name, ImageSource source) {
  const bool loaded = m_image.load(name, source, getName());
  // This also runs after a failed load: the picture's size is then zero, and so is the view's.
  if (m_sizeFollowsImage) setContentSize(m_image.getSize());
  return loaded;
}

void ImageView::setSizeFollowsImage(bool follows) {
  m_sizeFollowsImage = follows;
  // Switching on resizes at once; switching off leaves the current size alone.
  if (follows) setContentSize(m_image.getSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  m_image.draw(renderer, world, getContentSize(), getDisplayedColor(), getOpacity(), parentOpacity);
}

}  // namespace engine
