/*
 * Checks which recorded calls a DrawList passes on when it is played back. Calls go into the list,
 * playBack sends them to a CallLog, and the tests compare the words logged and the numbers in
 * getCounts. Each draw carries its name in the red channel of its corners, so the log shows which
 * draws came through and in what order. The fixture calls begin, which gives the list its view and
 * target, before each test. A playback also uses up what was recorded: calls added after it form a
 * new list even without another begin.
 */
#include "engine/sdlrender/DrawList.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Texture2D.hpp"

namespace engine {
namespace {

// What a device was asked to do, one word a call: "draw N" (N the red channel of the call's first
// corner, which the tests use as the call's name), "push", "pop".
class CallLog final : public Renderer {
 public:
  std::vector<std::string> calls;

  void drawTriangles(const Vertex2D* vertices, std::size_t, const int*, std::size_t, Texture2D*,
                     const AffineTransform&, const BlendFunc&) override {
    // Reads the first vertex without looking at the count, so a draw has to carry at least one.
    // The channel is promoted to int, so a red of 7 gives "draw 7" and not a character.
    calls.push_back("draw " + std::to_string(vertices[0].color.r));
  }
  void drawQuads(const Quad2D* quads, std::size_t, Texture2D*, const AffineTransform&,
                 const BlendFunc&) override {
    calls.push_back("draw " + std::to_string(quads[0].bl.color.r));
  }
  void pushClip(const Rect&, const AffineTransform&) override { calls.push_back("push"); }
  void popClip() override { calls.push_back("pop"); }
};

// A 100 × 50 pixel target showing a world of 200 × 100 units (half a pixel a unit, y up): the view
// an SdlRenderer of that size would use.
const AffineTransform kView{0.5f, 0, 0, -0.5f, 0, 50};
const Rect kTarget(0, 0, 100, 50);
// Under kView world (0, 0) lands on pixel (0, 50) and (200, 100) on (100, 0), so this rectangle
// fills kTarget exactly.
const Rect kWholeWorld(0, 0, 200, 100);

Texture2D* texture(unsigned char alpha) {
  // Two texels side by side: the first is opaque whatever the argument, so the second alone
  // decides whether the texture is fully opaque.
  const unsigned char pixels[] = {10, 20, 30, 255, 40, 50, 60, alpha};
  return Texture2D::createWithData(pixels, 2, 1);
}

// A quad over `rect` (world units) named `name`, at opacity `alpha`.
Quad2D quad(const Rect& rect, unsigned char name, unsigned char alpha = 255) {
  const Color4B color(name, 0, 0, alpha);
  Quad2D q;
  // v is 1 at the bottom corners and 0 at the top ones, since row 0 of a texture is its top while
  // y in the world runs up.
  q.bl = {Vec2(rect.getMinX(), rect.getMinY()), color, Vec2(0, 1)};
  q.br = {Vec2(rect.getMaxX(), rect.getMinY()), color, Vec2(1, 1)};
  q.tl = {Vec2(rect.getMinX(), rect.getMaxY()), color, Vec2(0, 0)};
  q.tr = {Vec2(rect.getMaxX(), rect.getMaxY()), color, Vec2(1, 0)};
  return q;
}

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override { list.begin(kView, kTarget); }

  // Plays the list into a fresh log, so words of earlier playbacks do not mix in. Call it once for
  // each recording, and read getCounts after it.
  std::vector<std::string> played(bool leaveOut = true) {
    CallLog log;
    list.playBack(log, leaveOut);
    return log.calls;
  }

  // Declared before list, so destroyed after it: the textures a test makes belong to the pool and
  // must outlast the calls that point to them.
  AutoreleasePool pool;
  DrawList list;
};

TEST_F(DrawListTest, CallsWhollyOutsideTheTargetOrTheLimitAreLeftOut) {
  struct Case {
    const char* what;
    Rect rect;  // world units
    bool shows;
  };
  // At half a pixel a unit, the rectangle left of the target spans pixels -30 to -5 and is
  // dropped. The one just short of the edge ends at pixel -0.5, near enough that a device might
  // still touch the first column, so the list has to let it through.
  const Case cases[] = {
      {"inside", Rect(10, 10, 20, 20), true},
      {"across the left edge", Rect(-30, 10, 40, 20), true},
      {"left of the target", Rect(-60, 10, 50, 20), false},
      {"right of the target", Rect(210, 10, 50, 20), false},
      {"above the target", Rect(10, 110, 20, 20), false},
      {"below the target", Rect(10, -40, 20, 20), false},
      {"just short of the left edge (within the device's rounding)", Rect(-21, 10, 20, 20), true},
      {"far larger than the target", Rect(-1e6f, -1e6f, 2e6f, 2e6f), true},
  };
  for (const Case& c : cases) {
    list.begin(kView, kTarget);
    const Quad2D q = quad(c.rect, 7);
    list.drawQuads(&q, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(played().size(), c.shows ? 1u : 0u) << c.what;
    EXPECT_EQ(list.getCounts().outside, c.shows ? 0u : 1u) << c.what;
  }

  // The same triangles moved by the world transform: outside, then inside.
  const Vertex2D corners[3] = {{Vec2(0, 0), Color4B(3, 0, 0, 255), Vec2()},
                               {Vec2(10, 0), Color4B(3, 0, 0, 255), Vec2()},
                               {Vec2(0, 10), Color4B(3, 0, 0, 255), Vec2()}};
  // With no indices the corners are taken three by three in order. Moved by 500 units the triangle
  // starts at pixel 250 and is dropped; moved by 50 it covers pixels 25 to 30 and stays.
  list.drawTriangles(corners, 3, nullptr, 0, nullptr, AffineTransform{1, 0, 0, 1, 500, 0},
                     BlendFunc::ALPHA_NON_PREMULTIPLIED);
  list.drawTriangles(corners, 3, nullptr, 0, nullptr, AffineTransform{1, 0, 0, 1, 50, 0},
                     BlendFunc::ALPHA_NON_PREMULTIPLIED);
  // A corner that is not a number: the device decides what it draws.
  const Vertex2D broken[3] = {{Vec2(NAN, 0), Color4B(4, 0, 0, 255), Vec2()},
                              {Vec2(900, 0), Color4B(4, 0, 0, 255), Vec2()},
                              {Vec2(900, 10), Color4B(4, 0, 0, 255), Vec2()}};
  // The two finite corners lie at pixel 450, off the target, yet the call must stay: bounds prove
  // nothing once a corner is NaN.
  list.drawTriangles(broken, 3, nullptr, 0, nullptr, AffineTransform::IDENTITY,
                     BlendFunc::ALPHA_NON_PREMULTIPLIED);
  // Inside the target but outside the limit in force, which is itself always played.
  list.pushClip(Rect(0, 0, 50, 50), AffineTransform::IDENTITY);
  // The limit spans pixels 0 to 25 across and this quad 50 to 60, so it is the limit and not the
  // target that rules it out.
  const Quad2D clipped = quad(Rect(100, 10, 20, 20), 5);
  list.drawQuads(&clipped, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  list.popClip();
  EXPECT_EQ(played(), (std::vector<std::string>{"draw 3", "draw 4", "push", "pop"}));
  // Counts the draws recorded, played or not, and no clip calls: three triangle calls and one
  // quad, two of which are outside.
  EXPECT_EQ(list.getCounts().kept, 4u);
  EXPECT_EQ(list.getCounts().outside, 2u);
}

TEST_F(DrawListTest, AnOpaqueCallOverTheWholeTargetHidesEverythingBeforeIt) {
  Texture2D* opaque = texture(255);
  Texture2D* translucent = texture(254);
  struct Case {
    const char* what;
    Rect rect;
    Texture2D* texture;
    unsigned char alpha;
    BlendFunc blend;
    bool covers;
  };
  // A call may hide what is below only if it replaces each pixel of the target. An alpha of 254,
  // in the tint or in a single texel, is already too little, and additive blending lets the colour
  // below through even at 255. BlendFunc::DISABLE writes the colour as it is, so alpha does not
  // matter there. A right edge at 198 units is pixel 99 of 100, which leaves one column open.
  const Case cases[] = {
      {"a solid fill", kWholeWorld, nullptr, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED, true},
      {"larger than the target", Rect(-50, -50, 300, 200), nullptr, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED,
       true},
      {"an opaque texture", kWholeWorld, opaque, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED, true},
      {"premultiplied", kWholeWorld, opaque, 255, BlendFunc::ALPHA_PREMULTIPLIED, true},
      {"no blending, translucent", kWholeWorld, translucent, 100, BlendFunc::DISABLE, true},
      {"a fill not quite opaque", kWholeWorld, nullptr, 254, BlendFunc::ALPHA_NON_PREMULTIPLIED, false},
      {"a texture with a translucent texel", kWholeWorld, translucent, 255,
       BlendFunc::ALPHA_NON_PREMULTIPLIED, false},
      {"additive", kWholeWorld, nullptr, 255, BlendFunc::ADDITIVE, false},
      {"a pixel short of the right edge", Rect(0, 0, 198, 100), nullptr, 255,
       BlendFunc::ALPHA_NON_PREMULTIPLIED, false},
  };
  for (const Case& c : cases) {
    list.begin(kView, kTarget);
    const Quad2D below = quad(Rect(10, 10, 20, 20), 1);
    list.drawQuads(&below, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    const Quad2D cover = quad(c.rect, 2, c.alpha);
    list.drawQuads(&cover, 1, c.texture, AffineTransform::IDENTITY, c.blend);
    const Quad2D above = quad(Rect(10, 10, 20, 20), 3);
    list.drawQuads(&above, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    const std::vector<std::string> expected = c.covers
                                                  ? std::vector<std::string>{"draw 2", "draw 3"}
                                                  : std::vector<std::string>{"draw 1", "draw 2", "draw 3"};
    EXPECT_EQ(played(), expected) << c.what;
    EXPECT_EQ(list.getCounts().covered, c.covers ? 1u : 0u) << c.what;
  }

  // Turned a little, the same fill no longer makes an upright rectangle: it hides nothing.
  const float turn = 0.05f;
  const AffineTransform turned{std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 0, 0};
  const Quad2D below = quad(Rect(10, 10, 20, 20), 1);
  list.drawQuads(&below, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  // Even turned, its 3000 units reach far past the target on each side. The list still keeps the
  // draw below, which costs time but cannot change the picture.
  const Quad2D huge = quad(Rect(-1000, -1000, 3000, 3000), 2);
  list.drawQuads(&huge, 1, nullptr, turned, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_EQ(played(), (std::vector<std::string>{"draw 1", "draw 2"}));
}

TEST_F(DrawListTest, LimitsOpenAtTheCoveringCallAreStillPlayedAndNarrowOnesKeepWhatIsBelow) {
  const Quad2D below = quad(Rect(10, 10, 20, 20), 1);
  const Quad2D cover = quad(kWholeWorld, 2);
  const Quad2D above = quad(Rect(10, 10, 20, 20), 3);

  // A limit larger than the target, opened before and closed after the cover; a limit opened and
  // closed before it goes with what it held.
  list.pushClip(Rect(50, 50, 10, 10), AffineTransform::IDENTITY);
  list.drawQuads(&below, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  list.popClip();
  // This push stands before the cover but has to be played, or the pop after the cover would have
  // no partner.
  list.pushClip(Rect(-10, -10, 400, 400), AffineTransform::IDENTITY);
  list.drawQuads(&below, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  list.drawQuads(&cover, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  list.drawQuads(&above, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  list.popClip();
  EXPECT_EQ(played(), (std::vector<std::string>{"push", "draw 2", "draw 3", "pop"}));
  // Both draws named 1 count, even the first, which also lies outside its own limit (10 to 30
  // units against 50 to 60). The dropped push and pop are not counted.
  EXPECT_EQ(list.getCounts().covered, 2u);

  // Inside a limit narrower than the target the fill covers only part of it.
  list.begin(kView, kTarget);
  list.drawQuads(&below, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  // 100 units are 50 pixels, the left half of the target. The earlier draw stays although its quad
  // happens to lie wholly inside that half.
  list.pushClip(Rect(0, 0, 100, 100), AffineTransform::IDENTITY);
  list.drawQuads(&cover, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  list.popClip();
  EXPECT_EQ(played(), (std::vector<std::string>{"draw 1", "push", "draw 2", "pop"}));
}

TEST_F(DrawListTest, WithoutLeavingOutOrBeforeAViewIsGivenEveryCallIsPlayed) {
  // Lies at pixels -250 to -245 and has a cover drawn after it, so with leaving out on there would
  // be two grounds to drop it.
  const Quad2D away = quad(Rect(-500, 0, 10, 10), 1);
  const Quad2D cover = quad(kWholeWorld, 2);
  list.drawQuads(&away, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  list.drawQuads(&cover, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_EQ(played(false), (std::vector<std::string>{"draw 1", "draw 2"}));
  EXPECT_EQ(list.getCounts().drawn, 2u);

  // begin is not called on this list, so it has no view to turn corners into pixels and no target
  // to compare them with.
  DrawList fresh;
  fresh.drawQuads(&away, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  fresh.drawQuads(&cover, 1, nullptr, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  CallLog log;
  fresh.playBack(log);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"draw 1", "draw 2"}));
}

}  // namespace
}  // namespace engine
