#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

/// Keeps SDL's software renderer within the numbers it can map a texture with. For each pixel of
/// a textured triangle it multiplies the last corner's texel coordinate (texture coordinate times
/// the texture's size) by the triangle's doubled area in half pixels, in 32 bits. A large
/// triangle showing a part of a large texture far from its top-left corner (a full-screen
/// background cut from a big sprite sheet) overflows that product, and other pictures of the
/// sheet appear in its place, scaled up. Such triangles are cut along a grid of square cells
/// small enough that no piece overflows; the cells are the same for every triangle of a draw, so
/// pieces of neighbouring triangles meet without gaps or overlaps.

/// The side, in whole output pixels, of the cells that the triangles (three indices each, or
/// three vertices in turn without indices; positions in output pixels, finite) must be cut to
/// for a texture of `textureWidth` × `textureHeight` texels; 0 when every triangle can go to SDL
/// as it is, or when texture coordinates are so large that no cell would help.
int texelCellSize(const SDL_Vertex* vertices, std::size_t count, const int* indices, std::size_t indexCount,
                  int textureWidth, int textureHeight);

/// The triangles (as for texelCellSize) cut along the lines x = k × `cell` and y = k × `cell`
/// (output pixels), as plain triangles, three vertices each, into `out` (replaced); colours and
/// texture coordinates are interpolated. A triangle within one cell is kept as it is.
void cutTrianglesToCells(const SDL_Vertex* vertices, std::size_t count, const int* indices,
                         std::size_t indexCount, int cell, std::vector<SDL_Vertex>& out);

}  // namespace engine
