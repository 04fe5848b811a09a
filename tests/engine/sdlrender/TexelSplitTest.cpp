/*
 * Checks when triangles are cut into square screen cells and that cutting loses nothing.
 * texelCellSize gives a cell's side in pixels, or 0 when no cut is called for; a positive result
 * goes to cutTrianglesToCells, which fills a vector with loose triangles, three vertices each. One
 * full-screen picture serves all the tests, and its pieces are checked by mapping, area and
 * sampled coverage.
 */
#include "engine/sdlrender/TexelSplit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

SDL_Vertex corner(float x, float y, float u, float v, Uint8 red = 255) {
  return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{red, 255, 255, 255}, SDL_FPoint{u, v}};
}

// A full-screen picture (540 × 960 pixels) showing rows 0.75..1 of its texture, red rising
// from 0 on the left to 255 on the right: two triangles by indices, as a sprite is drawn.
struct Background {
  SDL_Vertex vertices[4] = {corner(0, 960, 0, 1, 0), corner(540, 960, 1, 1, 255), corner(0, 0, 0, 0.75f, 0),
                            corner(540, 0, 1, 0.75f, 255)};
  // Both triangles share the diagonal from corner 1 to corner 2 and wind the same way.
  int indices[6] = {0, 1, 2, 1, 3, 2};
};

// The cross product of two edges, signed by the winding: (0, 960), (540, 960), (0, 0) gives 540 *
// -960 = -518400, an area of 259200 once halved and made positive.
double doubledArea(const SDL_Vertex* t) {
  return (static_cast<double>(t[1].position.x) - t[0].position.x) * (t[2].position.y - t[0].position.y) -
         (static_cast<double>(t[1].position.y) - t[0].position.y) * (t[2].position.x - t[0].position.x);
}

// The point is inside when it lies on the same side of all three edges, so either winding works. A
// point exactly on an edge is in neither neighbour, so callers must sample off the edges.
bool contains(const SDL_Vertex* t, double x, double y) {
  auto side = [&](const SDL_Vertex& a, const SDL_Vertex& b) {
    return (b.position.x - a.position.x) * (y - a.position.y) -
           (b.position.y - a.position.y) * (x - a.position.x);
  };
  const double d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
  return (d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0);
}

TEST(TexelSplitTest, OnlyTrianglesWhoseTexelProductsOverflowAreCut) {
  const Background sheet;
  struct Case {
    const char* name;
    std::vector<SDL_Vertex> triangles;
    int textureWidth, textureHeight;
    bool cut;
  };
  // Size on screen and place in the texture count together: the sprite starts at row 0.9 * 2668 =
  // 2401 but is 100 pixels wide and stays whole, while the strip starts at row 1275, covers 540 by
  // 960 pixels and is cut.
  const Case cases[] = {
      {"a full-screen picture from a small texture",
       {corner(0, 0, 0, 0), corner(540, 0, 1, 0), corner(0, 960, 1, 1)},
       256,
       256,
       false},
      {"a sprite far down a big sheet",
       {corner(10, 10, 0.5f, 0.9f), corner(110, 10, 0.55f, 0.9f), corner(10, 110, 0.5f, 0.95f)},
       2048,
       2668,
       false},
      {"a full-screen strip far down a big sheet",
       {corner(0, 0, 0, 0.478f), corner(540, 0, 0.265f, 0.478f), corner(0, 960, 0, 0.838f)},
       2048,
       2668,
       true},
      {"a plain colour over the whole guard band",
       {corner(-960, -960, 0, 0), corner(1500, -960, 1, 0), corner(-960, 1920, 1, 1)},
       1,
       1,
       false},
      {"texture coordinates beyond any cell",
       {corner(0, 0, 0, 1e7f), corner(540, 0, 1, 1e7f), corner(0, 960, 0, 1e7f)},
       8192,
       8192,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int cell =
        texelCellSize(c.triangles.data(), c.triangles.size(), nullptr, 0, c.textureWidth, c.textureHeight);
    EXPECT_EQ(cell > 0, c.cut) << cell;
  }
  // The cells of the background: small enough, not needlessly small.
  const int cell = texelCellSize(sheet.vertices, 4, sheet.indices, 6, 2048, 2668);
  EXPECT_GT(cell, 200);
  EXPECT_LT(cell, 400);
}

TEST(TexelSplitTest, PiecesFitTheirCellsAndCoverTheTrianglesOnce) {
  const Background sheet;
  const int cell = texelCellSize(sheet.vertices, 4, sheet.indices, 6, 2048, 2668);
  ASSERT_GT(cell, 0);
  std::vector<SDL_Vertex> pieces;
  cutTrianglesToCells(sheet.vertices, 4, sheet.indices, 6, cell, pieces);
  ASSERT_EQ(pieces.size() % 3, 0u);
  ASSERT_GT(pieces.size(), 6u);
  // No piece needs cutting again, and each lies in one cell.
  EXPECT_EQ(texelCellSize(pieces.data(), pieces.size(), nullptr, 0, 2048, 2668), 0);
  double area = 0;
  for (std::size_t i = 0; i < pieces.size(); i += 3) {
    const SDL_Vertex* t = &pieces[i];
    float x0 = t[0].position.x, x1 = x0, y0 = t[0].position.y, y1 = y0;
    for (int k = 0; k < 3; ++k) {
      x0 = std::min(x0, t[k].position.x);
      x1 = std::max(x1, t[k].position.x);
      y0 = std::min(y0, t[k].position.y);
      y1 = std::max(y1, t[k].position.y);
      // Texture coordinates and colours follow the picture's own mapping.
      EXPECT_NEAR(t[k].tex_coord.x, t[k].position.x / 540, 1e-5);
      // A vertex made by a cut at y = 480 must carry 0.875.
      EXPECT_NEAR(t[k].tex_coord.y, 0.75 + 0.25 * t[k].position.y / 960, 1e-5);
      EXPECT_NEAR(t[k].color.r, 255 * t[k].position.x / 540, 1.0);
    }
    // The first cell touched must also be the last. With cells of 300, a piece from 300 to 540
    // gives 1 and 2 - 1 = 1; one from 290 to 310 gives 0 and 1 and fails. Ending exactly on a
    // cell's border is allowed.
    EXPECT_EQ(std::floor(x0 / cell), std::ceil(x1 / cell) - 1) << "piece " << i / 3;
    EXPECT_EQ(std::floor(y0 / cell), std::ceil(y1 / cell) - 1) << "piece " << i / 3;
    area += std::fabs(doubledArea(t)) / 2;
  }
  // The sum alone would miss a gap balanced by an equal overlap, so the sampling below is needed
  // too.
  EXPECT_NEAR(area, 540.0 * 960.0, 1e-3);
  // Every pixel (a sample of them) is in exactly one piece: no gaps, no overlaps. Points a little
  // off the pixels' centres, which the pieces' inner edges may pass through exactly.
  for (int y = 0; y < 960; y += 7) {
    for (int x = 0; x < 540; x += 5) {
      int inside = 0;
      for (std::size_t i = 0; i < pieces.size(); i += 3) inside += contains(&pieces[i], x + 0.513, y + 0.537);
      ASSERT_EQ(inside, 1) << "pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(TexelSplitTest, IndicesOrNotTheSamePiecesAndATriangleInOneCellIsKept) {
  const Background sheet;
  const SDL_Vertex plain[6] = {sheet.vertices[0], sheet.vertices[1], sheet.vertices[2],
                               sheet.vertices[1], sheet.vertices[3], sheet.vertices[2]};
  std::vector<SDL_Vertex> byIndex, byOrder;
  cutTrianglesToCells(sheet.vertices, 4, sheet.indices, 6, 300, byIndex);
  cutTrianglesToCells(plain, 6, nullptr, 0, 300, byOrder);
  // Pieces are compared one by one and exactly, so both calls must also emit them in the same
  // order.
  ASSERT_EQ(byIndex.size(), byOrder.size());
  for (std::size_t i = 0; i < byIndex.size(); ++i) {
    EXPECT_EQ(byIndex[i].position.x, byOrder[i].position.x);
    EXPECT_EQ(byIndex[i].position.y, byOrder[i].position.y);
  }

  // Lies wholly in the cell from 300 to 600 on both axes, so it must come back as one triangle
  // with its corners in the same order.
  const SDL_Vertex small[3] = {corner(301, 310, 0, 0), corner(590, 320, 1, 0), corner(305, 599, 0, 1)};
  std::vector<SDL_Vertex> kept;
  cutTrianglesToCells(small, 3, nullptr, 0, 300, kept);
  ASSERT_EQ(kept.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(kept[k].position.x, small[k].position.x);
    EXPECT_EQ(kept[k].position.y, small[k].position.y);
  }
}

}  // namespace
}  // namespace engine
