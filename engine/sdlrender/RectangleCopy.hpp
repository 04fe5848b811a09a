#pragma once

#include <SDL.h>

namespace engine {

/// SDL's software renderer fills a textured triangle pixel by pixel through a generic path that
/// decodes, tints and blends every pixel by the formats' masks, about ten times slower than its
/// rectangle copies. Most of what the game draws is an upright sprite: a quad whose corners form
/// an axis-aligned rectangle in output pixels, of one colour, showing an upright rectangle of
/// whole texels. Such a quad can be copied as a rectangle instead; this finds out whether it can,
/// and which pixels it covers.

/// A quad as a rectangle copy: the texels shown, the output pixels covered (each pixel whose
/// centre lies inside the quad), and the colour the texels are tinted with.
struct RectangleCopy {
  SDL_Rect source{};       ///< texels, within the texture
  SDL_Rect destination{};  ///< output pixels; may be empty when the quad covers no pixel centre
  SDL_Color color{};
  /// Whether the destination has another size than the source (a scaled copy).
  bool isScaled() const { return source.w != destination.w || source.h != destination.h; }
};

/// Whether the quad `corners` (bottom-left, bottom-right, top-left, top-right, positions in
/// output pixels with y downwards, texture coordinates in 0..1 of a `textureWidth` ×
/// `textureHeight` texture) is an upright, unflipped, unrotated picture of one colour whose
/// texture coordinates fall on whole texels; if so, `copy` says what to copy where. False for
/// anything else (rotated, sheared, flipped or rotated-in-the-sheet pictures, corner colours that
/// differ, parts of texels, corners that are not finite or lie millions of pixels out), which
/// must then be drawn as triangles.
bool rectangleCopyOf(const SDL_Vertex corners[4], int textureWidth, int textureHeight, RectangleCopy& copy);

}  // namespace engine
