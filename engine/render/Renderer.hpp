#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Types.hpp"

namespace engine {

class Texture2D;

/// One corner of a drawn triangle.
struct Vertex2D {
  /// Position in the drawing node's own space (design units, y up); the world transform given
  /// with the draw call takes it to the world.
  Vec2 position;
  /// Colour and opacity of the corner; it multiplies the texture's colour and alpha, and is
  /// interpolated across the triangle (which is how gradients are drawn).
  Color4B color;
  /// Texture coordinates, 0–1 across the texture's width (u) and height (v, counted from the
  /// texture's top row down). Unused when nothing is textured.
  Vec2 texCoord;
};

/// Four corners that make a quad: drawn as the triangles (bl, br, tl) and (br, tr, tl).
struct Quad2D {
  Vertex2D bl;  ///< bottom left
  Vertex2D br;  ///< bottom right
  Vertex2D tl;  ///< top left
  Vertex2D tr;  ///< top right
};

/// How a drawn pixel combines with the one below it: the source and destination factors, with
/// the numbers GL gives them (as particle and sprite-sheet files write them).
struct BlendFunc {
  std::uint32_t src = 0x0302;  ///< GL_SRC_ALPHA
  std::uint32_t dst = 0x0303;  ///< GL_ONE_MINUS_SRC_ALPHA

  constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

  /// Straight alpha, the engine's textures and colours: result = src × α + dst × (1 − α).
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  /// Premultiplied alpha: result = src + dst × (1 − α).
  static const BlendFunc ALPHA_PREMULTIPLIED;
  /// Additive glow: result = src × α + dst.
  static const BlendFunc ADDITIVE;
  /// Replaces what is below: result = src.
  static const BlendFunc DISABLE;
  /// Darkens by the colour, premultiplied: result = src × dst + dst × (1 − α).
  static const BlendFunc MULTIPLY;
  /// Lightens by the colour's inverse, premultiplied: result = src + dst × (1 − src).
  static const BlendFunc SCREEN;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302, 1};
inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};
inline constexpr BlendFunc BlendFunc::MULTIPLY{0x0306, 0x0303};  // GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA
inline constexpr BlendFunc BlendFunc::SCREEN{1, 0x0301};         // GL_ONE, GL_ONE_MINUS_SRC_COLOR

/// The drawing device that nodes draw themselves with (Node::draw). Nodes give geometry in their
/// own space together with their world transform; the device maps the world (design units, y up)
/// to its pixels. The engine's SDL2 back-end (engine/sdlrender, SdlRenderer) implements it; tests
/// may implement it to record what nodes draw.
///
/// The interface sits below the scene graph (engine_render depends on the base types only), so
/// node libraries draw without linking the back-end.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Draws triangles. With `indices` each three indices name one triangle's vertices; without
  /// (null or `indexCount` 0) each three vertices in turn make one. `texture` may be null for
  /// plain colours. `world` maps the vertices' positions to the world. Nothing is kept after
  /// the call returns.
  virtual void drawTriangles(const Vertex2D* vertices, std::size_t vertexCount, const int* indices,
                             std::size_t indexCount, Texture2D* texture, const AffineTransform& world,
                             const BlendFunc& blend) = 0;

  /// Draws quads (two triangles each) with one texture (or none).
  virtual void drawQuads(const Quad2D* quads, std::size_t count, Texture2D* texture,
                         const AffineTransform& world, const BlendFunc& blend) = 0;

  /// Limits drawing to the part of `rect` (a rectangle of the node's own space, taken to the
  /// world by `world`; its bounding box when rotated) that lies inside the current limit, until
  /// the matching popClip. Limits nest.
  virtual void pushClip(const Rect& rect, const AffineTransform& world) = 0;
  /// Ends the innermost pushClip.
  virtual void popClip() = 0;

  /// A rectangle of one colour (its alpha is the opacity), in the node's own space.
  void drawSolidRect(const Rect& rect, const Color4B& color, const AffineTransform& world,
                     const BlendFunc& blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);

  /// A rectangle with a colour at each corner, interpolated across it (a gradient).
  void drawColoredRect(const Rect& rect, const Color4B& bottomLeft, const Color4B& bottomRight,
                       const Color4B& topLeft, const Color4B& topRight, const AffineTransform& world,
                       const BlendFunc& blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);
};

}  // namespace engine
