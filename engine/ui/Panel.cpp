/*
 * Draws a panel as one tinted rectangle and, when clipping is on, encloses the whole widget visit
 * in a clip to the content size.
 */
#include "engine/ui/Panel.hpp"

#include "engine/render/Renderer.hpp"

namespace engine {

Panel* Panel::create() {
  return createObject<Panel>();
}

void Panel::setBackgroundColor(const Color3B& color) {
  m_backgroundColor = color;
  m_backgroundType = BackgroundType::SOLID;
}

void Panel::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (m_backgroundType == BackgroundType::NONE) return;
  const Size& size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  // The background opacity enters only here, so the children, which get parentOpacity through
  // Widget::visit, don't take it on.
  const uint8_t opacity = multiply255(multiply255(getOpacity(), parentOpacity), m_backgroundOpacity);
  if (opacity == 0) return;
  const Color3B tint = getDisplayedColor();
  const Color3B fill(multiply255(m_backgroundColor.r, tint.r), multiply255(m_backgroundColor.g, tint.g),
                     multiply255(m_backgroundColor.b, tint.b));
  renderer.drawSolidRect(Rect(0, 0, size.width, size.height), Color4B(fill, opacity), world);
}

void Panel::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
  if (!isVisible()) return;
  if (!m_clipping) {
    Widget::visit(renderer, parentWorld, parentOpacity);
    return;
  }
  // The clip rectangle needs the panel's own world transform, but Widget::visit still gets the
  // parent's. The early return for a hidden panel comes before pushClip, so each push has its pop.
  const AffineTransform world = parentWorld.after(getNodeToParentTransform());
  const Size& size = getContentSize();
  renderer.pushClip(Rect(0, 0, size.width, size.height), world);
  Widget::visit(renderer, parentWorld, parentOpacity);
  renderer.popClip();
}

}  // namespace engine
