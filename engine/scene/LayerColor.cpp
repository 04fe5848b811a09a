/*
 * Builds a layer with a colour, an opacity and a size, where each creation path ends in the
 * three-argument initWithColor.
 */
#include "engine/scene/LayerColor.hpp"

#include "engine/scene/Director.hpp"

namespace engine {

LayerColor* LayerColor::create() {
  return createObject<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
  return createObjectWith<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createObjectWith<LayerColor>(
      [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() {
  // Fully transparent black, so a default layer shows no colour until it is given an opacity.
  return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
  const Size visible = Director::getInstance()->getVisibleSize();
  return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Qualified on purpose: a plain init() would call LayerColor::init, which leads back here
  // without end. It also sets the visible size, so the requested size must be set afterwards.
  if (!Layer::init()) return false;
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

Color4B LayerColor::getColor4B() const {
  // Joins again what initWithColor split into colour and opacity.
  return Color4B(getColor(), getOpacity());
}

void LayerColor::changeWidth(float width) {
  setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height) {
  setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
  setContentSize(Size(width, height));
}

}  // namespace engine
