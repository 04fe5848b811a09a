/*
 * Checks how rectangleCopyOf turns the four corners of a textured quad into a source rectangle in
 * whole texels and a destination in whole pixels, and when it refuses. True means the picture can
 * be drawn as a plain copy, scaled or not; false leaves the quad to be drawn as triangles. The
 * cases fix which pixels an edge takes in and that neighbouring pieces meet.
 */
#include "engine/sdlrender/RectangleCopy.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

SDL_Vertex corner(float x, float y, float u, float v, Uint8 alpha = 255) {
  return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{255, 255, 255, alpha}, SDL_FPoint{u, v}};
}

// An upright picture in output pixels (y down) from (x0, y0) to (x1, y1), showing texels
// (s0, t0)..(s1, t1) of a 64 × 32 texture; corners bottom-left, bottom-right, top-left, top-right.
struct Quad {
  SDL_Vertex corners[4];
  // Texels are divided by 64 and 32 to give texture coordinates, so rectangleCopyOf has to be
  // called with that same texture size.
  Quad(float x0, float y0, float x1, float y1, float s0 = 0, float t0 = 0, float s1 = 64, float t1 = 32)
      : corners{corner(x0, y1, s0 / 64, t1 / 32), corner(x1, y1, s1 / 64, t1 / 32),
                corner(x0, y0, s0 / 64, t0 / 32), corner(x1, y0, s1 / 64, t0 / 32)} {}
};

TEST(RectangleCopyTest, UprightPicturesOfWholeTexelsCoverThePixelsWhoseCentresTheyHold) {
  struct Case {
    const char* what;
    Quad quad;
    SDL_Rect source, destination;
    bool scaled;
  };
  // An edge at x falls at pixel ceil(x - 0.5): 10.6 gives 11 and 74.6 gives 75, so 64 pixels from
  // 11 on. A centre exactly on the left or top edge is in, one on the right or bottom edge is out.
  // The strip from 3.6 to 4.4 holds no centre: the call still succeeds, with width 0.
  const Case cases[] = {
      {"whole pixels", Quad(10, 20, 74, 52), {0, 0, 64, 32}, {10, 20, 64, 32}, false},
      {"edges just past a centre", Quad(10.6f, 20.4f, 74.6f, 52.4f), {0, 0, 64, 32}, {11, 20, 64, 32}, false},
      {"edges on a centre", Quad(10.5f, 20.5f, 74.5f, 52.5f), {0, 0, 64, 32}, {10, 20, 64, 32}, false},
      {"left of and above the output", Quad(-30.2f, -5, 33.8f, 27), {0, 0, 64, 32}, {-30, -5, 64, 32}, false},
      {"a part, scaled twice", Quad(0, 0, 16, 8, 8, 4, 16, 8), {8, 4, 8, 4}, {0, 0, 16, 8}, true},
      {"narrower than a pixel", Quad(3.6f, 0, 4.4f, 8, 1, 0, 2, 32), {1, 0, 1, 32}, {4, 0, 0, 8}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectangleCopy copy;
    ASSERT_TRUE(rectangleCopyOf(c.quad.corners, 64, 32, copy));
    EXPECT_EQ(copy.source.x, c.source.x);
    EXPECT_EQ(copy.source.y, c.source.y);
    EXPECT_EQ(copy.source.w, c.source.w);
    EXPECT_EQ(copy.source.h, c.source.h);
    EXPECT_EQ(copy.destination.x, c.destination.x);
    EXPECT_EQ(copy.destination.y, c.destination.y);
    EXPECT_EQ(copy.destination.w, c.destination.w);
    EXPECT_EQ(copy.destination.h, c.destination.h);
    EXPECT_EQ(copy.isScaled(), c.scaled);
  }
}

TEST(RectangleCopyTest, PiecesWhoseEdgesMeetUpToRoundingLeaveNoGapAndDoNotOverlap) {
  // Two pieces of a stretched picture side by side and one above the other, their shared edge
  // a hair either side of a pixel centre.
  for (const float hair : {0.0f, 1e-5f, -1e-5f, 2e-4f}) {
    SCOPED_TRACE(hair);
    RectangleCopy left, right, top, bottom;
    // With a hair of 2e-4, plain rounding would end the left piece before pixel 10 and start the
    // right one at 11, a gap; with -1e-5 both would take pixel 10, an overlap. Edges this close to
    // a centre must therefore fall on the same side of it.
    ASSERT_TRUE(rectangleCopyOf(Quad(0, 0, 10.5f - hair, 8, 0, 0, 10, 8).corners, 64, 32, left));
    ASSERT_TRUE(rectangleCopyOf(Quad(10.5f + hair, 0, 20, 8, 10, 0, 20, 8).corners, 64, 32, right));
    EXPECT_EQ(left.destination.x + left.destination.w, right.destination.x);
    ASSERT_TRUE(rectangleCopyOf(Quad(0, 0, 8, 6.5f - hair, 0, 0, 8, 6).corners, 64, 32, top));
    ASSERT_TRUE(rectangleCopyOf(Quad(0, 6.5f + hair, 8, 12, 0, 6, 8, 12).corners, 64, 32, bottom));
    EXPECT_EQ(top.destination.y + top.destination.h, bottom.destination.y);
  }
}

TEST(RectangleCopyTest, EverythingElseIsLeftToTheTriangles) {
  struct Case {
    const char* what;
    Quad quad;
    void (*change)(SDL_Vertex* corners);
  };
  const Case cases[] = {
      {"turned", Quad(0, 0, 64, 32), [](SDL_Vertex* q) { q[1].position.y += 3; }},
      {"mirrored left to right", Quad(64, 0, 0, 32), nullptr},
      {"upside down", Quad(0, 32, 64, 0), nullptr},
      {"turned in the sheet", Quad(0, 0, 64, 32),
       [](SDL_Vertex* q) { std::swap(q[1].tex_coord, q[2].tex_coord); }},
      {"corner colours differ", Quad(0, 0, 64, 32), [](SDL_Vertex* q) { q[3].color.a = 128; }},
      {"half a texel", Quad(0, 0, 64, 32, 0.5f, 0, 64, 32), nullptr},
      {"texels past the texture", Quad(0, 0, 64, 32, 0, 0, 65, 32), nullptr},
      {"millions of pixels out", Quad(0, 0, 64e6f, 32), nullptr},
      {"a corner not a number", Quad(0, 0, 64, 32),
       [](SDL_Vertex* q) { q[0].position.x = std::numeric_limits<float>::quiet_NaN(); }},
  };
  // Taken by copy, because change edits the corners and cases is const.
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    if (c.change) c.change(c.quad.corners);
    RectangleCopy copy;
    EXPECT_FALSE(rectangleCopyOf(c.quad.corners, 64, 32, copy));
  }
}

}  // namespace
}  // namespace engine
