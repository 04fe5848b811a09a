/*
 * Builds the plain rectangle helpers on top of the back-end's drawQuads. A solid rectangle is a
 * gradient with four equal corners, and both end as a single untextured quad, so a back-end needs
 * no rectangle code of its own.
 */
#include "engine/render/Renderer.hpp"

namespace engine {

void Renderer::drawSolidRect(const Rect& rect, const Color4B& color, const AffineTransform& world,
                             const BlendFunc& blend) {
  drawColoredRect(rect, color, color, color, color, world, blend);
}

void Renderer::drawColoredRect(const Rect& rect, const Color4B& bottomLeft, const Color4B& bottomRight,
                               const Color4B& topLeft, const Color4B& topRight, const AffineTransform& world,
                               const BlendFunc& blend) {
  Quad2D quad;
  // v counts down from the texture's top, so the bottom corners get 1.
  quad.bl = {Vec2(rect.getMinX(), rect.getMinY()), bottomLeft, Vec2(0, 1)};
  quad.br = {Vec2(rect.getMaxX(), rect.getMinY()), bottomRight, Vec2(1, 1)};
  quad.tl = {Vec2(rect.getMinX(), rect.getMaxY()), topLeft, Vec2(0, 0)};
  quad.tr = {Vec2(rect.getMaxX(), rect.getMaxY()), topRight, Vec2(1, 0)};
  drawQuads(&quad, 1, nullptr, world, blend);
}

}  // namespace engine
