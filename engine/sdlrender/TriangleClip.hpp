#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

/// Keeps SDL's renderers away from geometry they cannot take. Corners far outside the target
/// (a skeleton scaled by a million puts them millions of pixels away) overflow the software
/// renderer's fixed-point triangle filler, and non-finite ones mean nothing at all.
///
/// `band` is the rectangle (output pixels) that triangles are limited to: the drawing limit with
/// a margin, so that ordinary geometry reaching a little past the edge goes to SDL untouched and
/// is clipped there as always.

/// Whether every corner is finite (position and texture coordinates) and lies inside `band`:
/// then the triangles can go to SDL as they are.
bool allInsideBand(const SDL_Vertex* vertices, std::size_t count, const SDL_FRect& band);

/// The triangles (three indices each, or three vertices in turn without indices; indices must
/// be below `count`) clipped to `band`, as plain triangles, three vertices each, into `out`
/// (replaced). A triangle with a non-finite corner, or wholly outside the band, is dropped; a
/// triangle crossing the band's edge is cut along it, colours and texture coordinates
/// interpolated, and the rest drawn as a fan.
void clipTrianglesToBand(const SDL_Vertex* vertices, std::size_t count, const int* indices,
                         std::size_t indexCount, const SDL_FRect& band, std::vector<SDL_Vertex>& out);

}  // namespace engine
