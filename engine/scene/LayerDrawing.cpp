// Drawing of the colour and gradient layers through the renderer interface.

#include "engine/render/Renderer.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/LayerGradient.hpp"

namespace engine {
void LayerColor::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  const Size& size = getContentSize();
  const uint8_t opacity = multiply255(getOpacity(), parentOpacity);
  if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
  renderer.drawSolidRect(Rect(0, 0, size.width, size.height), Color4B(getDisplayedColor(), opacity), world);
}

void LayerGradient::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  const Size& size = getContentSize();
  const uint8_t opacity = multiply255(getOpacity(), parentOpacity);
  if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
  // The mix is linear across the rectangle and reaches 0 and 1 exactly at corners, so the corner
  // colours interpolated across the two triangles give the gradient exactly.
  auto corner = [&](float x, float y) {
    Color4B c = getColorAt(Vec2(x, y));
    c.a = multiply255(c.a, opacity);
    return c;
  };
  renderer.drawColoredRect(Rect(0, 0, size.width, size.height), corner(0, 0), corner(size.width, 0),
                           corner(0, size.height), corner(size.width, size.height), world);
}

}  // namespace engine
