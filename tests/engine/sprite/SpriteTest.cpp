/*
 * Checks how a sprite turns a texture, a region of one or a cached frame into a textured quad, and
 * which frame or file name it reports for what it shows. Drawing goes into a recording renderer,
 * so tests compare the submitted vertices, colours, blend and transform without a screen; geometry
 * tests read the sprite's quad directly. An autorelease pool lives as long as each test, while the
 * frame and texture caches are singletons that outlast it, so tests that fill them also empty
 * them.
 */
#include "engine/sprite/Sprite.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"

namespace engine {
namespace {

// Keeps every quad drawn, with its world transform.
class RecordingRenderer : public Renderer {
 public:
  // Holds the quad by value, since the array handed to drawQuads() belongs to the caller. The
  // texture is a bare pointer kept for identity checks and does not keep the texture alive.
  struct Drawn {
    Quad2D quad;
    Texture2D* texture;
    AffineTransform world;
    BlendFunc blend;
  };

  // Counted and not added to `drawn`, so a sprite that sent triangles instead of a quad would fail
  // the checks on the number of quads.
  void drawTriangles(const Vertex2D*, std::size_t, const int*, std::size_t, Texture2D*,
                     const AffineTransform&, const BlendFunc&) override {
    ++triangleCalls;
  }
  void drawQuads(const Quad2D* quads, std::size_t count, Texture2D* texture, const AffineTransform& world,
                 const BlendFunc& blend) override {
    // A batch is split into one entry per quad, so the size of `drawn` counts quads and not calls.
    // Nothing clears it during a test: later draws append, and indexes follow drawing order.
    for (std::size_t i = 0; i < count; ++i) drawn.push_back({quads[i], texture, world, blend});
  }
  void pushClip(const Rect&, const AffineTransform&) override {}
  void popClip() override {}

  std::vector<Drawn> drawn;
  int triangleCalls = 0;
};

// Makes an opaque white texture, four bytes of 255 per pixel. The pixel buffer dies on return, so
// createWithData() has to be finished with it by then.
Texture2D* makeTexture(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 255);
  return Texture2D::createWithData(pixels.data(), width, height);
}

// EXPECT_FLOAT_EQ allows a few units in the last place, enough for texture coordinates that come
// from a division such as 5 / 50. The failure is non-fatal, so one run reports every wrong corner,
// told apart by `what`.
void expectPoint(const Vec2& actual, float x, float y, const char* what) {
  EXPECT_FLOAT_EQ(actual.x, x) << what;
  EXPECT_FLOAT_EQ(actual.y, y) << what;
}

class SpriteTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the pool exists before the test body creates
  // anything and goes away after it. The bodies can therefore use plain pointers from the create
  // functions without releasing them.
  AutoreleasePool m_pool;
  RecordingRenderer m_renderer;
};

// Creating without arguments succeeds and gives a usable sprite with no texture, so draw() has to
// cope with a null texture. The factories that are given a null or unknown source return null
// instead.
TEST_F(SpriteTest, AnEmptySpriteDrawsNothing) {
  Sprite* sprite = Sprite::create();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
  sprite->draw(m_renderer, AffineTransform::IDENTITY, 255);
  EXPECT_TRUE(m_renderer.drawn.empty());

  // A texture given later is shown whole.
  sprite->setTexture(makeTexture(8, 4));
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 8, 4));
  EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
  sprite->draw(m_renderer, AffineTransform::IDENTITY, 255);
  // The first draw left the list empty, so this one quad comes from the draw after setTexture().
  EXPECT_EQ(m_renderer.drawn.size(), 1u);
}

TEST_F(SpriteTest, AWholeTextureIsOneQuadOverTheContentSize) {
  Texture2D* texture = makeTexture(40, 20);
  Sprite* sprite = Sprite::createWithTexture(texture);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
  // Scales by 2 and moves by (5, 6). The quad corners below still span (0, 0) to (40, 20): the
  // transform travels beside the quad and is not multiplied into its positions.
  const AffineTransform world{2, 0, 0, 2, 5, 6};
  sprite->draw(m_renderer, world, 255);
  ASSERT_EQ(m_renderer.drawn.size(), 1u);
  const auto& d = m_renderer.drawn[0];
  EXPECT_EQ(d.texture, texture);
  EXPECT_FLOAT_EQ(d.world.a, 2);
  EXPECT_FLOAT_EQ(d.world.tx, 5);
  EXPECT_EQ(d.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  expectPoint(d.quad.bl.position, 0, 0, "bl");
  expectPoint(d.quad.tr.position, 40, 20, "tr");
  // The bottom of the picture is the texture's last row.
  expectPoint(d.quad.bl.texCoord, 0, 1, "bl uv");
  expectPoint(d.quad.br.texCoord, 1, 1, "br uv");
  expectPoint(d.quad.tl.texCoord, 0, 0, "tl uv");
  expectPoint(d.quad.tr.texCoord, 1, 0, "tr uv");
}

TEST_F(SpriteTest, ColourAndOpacityTintTheQuad) {
  Sprite* sprite = Sprite::createWithTexture(makeTexture(4, 4));
  sprite->setColor(Color3B(255, 128, 0));
  sprite->setOpacity(128);
  sprite->draw(m_renderer, AffineTransform::IDENTITY, 128);  // a cascading parent at half
  ASSERT_EQ(m_renderer.drawn.size(), 1u);
  // The two opacities multiply: 128 · 128 / 255 is about 64.25, stored as 64. Red, green and blue
  // stay unscaled, which fits the non-premultiplied blend the sprite uses by default.
  EXPECT_EQ(m_renderer.drawn[0].quad.tr.color, Color4B(255, 128, 0, 64));

  sprite->setOpacity(0);
  sprite->draw(m_renderer, AffineTransform::IDENTITY, 255);
  EXPECT_EQ(m_renderer.drawn.size(), 1u);  // fully transparent: nothing drawn

  sprite->setOpacity(255);
  sprite->setBlendFunc(BlendFunc::ADDITIVE);
  sprite->draw(m_renderer, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(m_renderer.drawn.size(), 2u);
  EXPECT_EQ(m_renderer.drawn[1].blend, BlendFunc::ADDITIVE);
}

// `rect.size` is the size of the upright picture, also when `rotated` is set; the region in the
// texture then has width and height swapped. The expected corners are listed bottom first: bl, br,
// tl, tr.
struct RectCase {
  const char* name;
  Rect rect;
  bool rotated;
  bool flipX;
  bool flipY;
  Vec2 bl, br, tl, tr;  // expected texture coordinates on a 100 × 50 texture
};

class SpriteRectTest : public SpriteTest, public ::testing::WithParamInterface<RectCase> {};

// Flipping exchanges texture coordinates and leaves positions alone, so the size check holds for
// every case. Flipping X swaps bl with br and tl with tr; flipping Y swaps bottom with top. Both
// act on the upright picture: for the rotated region, flipping X exchanges v 0.1 and 0.5, not u,
// because moving right in the picture means moving down the texture.
TEST_P(SpriteRectTest, TextureCoordinatesOfTheUprightPicture) {
  const RectCase& c = GetParam();
  Sprite* sprite = Sprite::createWithTexture(makeTexture(100, 50), c.rect, c.rotated);
  ASSERT_NE(sprite, nullptr);
  sprite->setFlippedX(c.flipX);
  sprite->setFlippedY(c.flipY);
  // Stays 20 × 10 for the rotated cases too, although their region covers 10 × 20 pixels of the
  // texture.
  EXPECT_EQ(sprite->getContentSize(), c.rect.size);
  const Quad2D quad = sprite->getQuad();
  expectPoint(quad.tr.position, c.rect.size.width, c.rect.size.height, "size");
  expectPoint(quad.bl.texCoord, c.bl.x, c.bl.y, "bl");
  expectPoint(quad.br.texCoord, c.br.x, c.br.y, "br");
  expectPoint(quad.tl.texCoord, c.tl.x, c.tl.y, "tl");
  expectPoint(quad.tr.texCoord, c.tr.x, c.tr.y, "tr");
}

// Rect (10, 5) 20 × 10: u 0.1–0.3, v 0.1–0.3. Rotated, the region is 10 across and 20 down:
// u 0.1–0.2, v 0.1–0.5, and the picture's top-left is the region's top-right.
INSTANTIATE_TEST_SUITE_P(Rects, SpriteRectTest,
                         ::testing::Values(RectCase{"plain",
                                                    Rect(10, 5, 20, 10),
                                                    false,
                                                    false,
                                                    false,
                                                    {0.1f, 0.3f},
                                                    {0.3f, 0.3f},
                                                    {0.1f, 0.1f},
                                                    {0.3f, 0.1f}},
                                           RectCase{"flipX",
                                                    Rect(10, 5, 20, 10),
                                                    false,
                                                    true,
                                                    false,
                                                    {0.3f, 0.3f},
                                                    {0.1f, 0.3f},
                                                    {0.3f, 0.1f},
                                                    {0.1f, 0.1f}},
                                           RectCase{"flipY",
                                                    Rect(10, 5, 20, 10),
                                                    false,
                                                    false,
                                                    true,
                                                    {0.1f, 0.1f},
                                                    {0.3f, 0.1f},
                                                    {0.1f, 0.3f},
                                                    {0.3f, 0.3f}},
                                           RectCase{"rotated",
                                                    Rect(10, 5, 20, 10),
                                                    true,
                                                    false,
                                                    false,
                                                    {0.1f, 0.1f},
                                                    {0.1f, 0.5f},
                                                    {0.2f, 0.1f},
                                                    {0.2f, 0.5f}},
                                           RectCase{"rotatedFlipX",
                                                    Rect(10, 5, 20, 10),
                                                    true,
                                                    true,
                                                    false,
                                                    {0.1f, 0.5f},
                                                    {0.1f, 0.1f},
                                                    {0.2f, 0.5f},
                                                    {0.2f, 0.1f}}),
                         [](const ::testing::TestParamInfo<RectCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must be unique, so a new row needs a name of that kind.
                           return std::string(info.param.name);
                         });

TEST_F(SpriteTest, ATrimmedFrameKeepsItsUntrimmedSizeAndPlace) {
  Texture2D* texture = makeTexture(64, 64);
  // 20 × 10 kept of a 40 × 30 picture, its centre 3 right of and 2 above the picture's centre.
  SpriteFrame* frame =
      SpriteFrame::createWithTexture(texture, Rect(0, 0, 20, 10), false, Vec2(3, 2), Size(40, 30));
  Sprite* sprite = Sprite::createWithSpriteFrame(frame);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
  // The kept part is centred and then shifted by the frame's offset: (40 − 20) / 2 + 3 = 13 and
  // (30 − 10) / 2 + 2 = 12. Adding its 20 × 10 size gives the top-right corner (33, 22).
  expectPoint(sprite->getOffsetPosition(), 13, 12, "offset");
  const Quad2D quad = sprite->getQuad();
  expectPoint(quad.bl.position, 13, 12, "bl");
  expectPoint(quad.tr.position, 33, 22, "tr");
  EXPECT_TRUE(sprite->isFrameDisplayed(frame));

  // Flipped, the kept part mirrors to the other side of the centre.
  sprite->setFlippedX(true);
  // Just the sign of the horizontal offset changes: (40 − 20) / 2 − 3 = 7, with y still 12.
  expectPoint(sprite->getOffsetPosition(), 7, 12, "flipped offset");

  // Read while the sprite is still flipped: the frame has to report its own offset (3, 2), not the
  // mirrored one, or showing it on another sprite would misplace the picture.
  SpriteFrame* shown = sprite->getSpriteFrame();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getTexture(), texture);
  EXPECT_EQ(shown->getRect(), Rect(0, 0, 20, 10));
  EXPECT_EQ(shown->getOriginalSize(), Size(40, 30));
  EXPECT_EQ(shown->getOffset(), Vec2(3, 2));
}

// Both frames share one texture, so changing frames shows up in the rectangle and the content
// size. The cache outlives the test, hence the prefixed names and the removal at the end.
TEST_F(SpriteTest, FramesByNameAndChangingFrames) {
  Texture2D* texture = makeTexture(32, 32);
  SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 16, 8)),
                                                  "sprite-test/a.png");
  SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(16, 0, 8, 8)),
                                                  "sprite-test/b.png");
  Sprite* sprite = Sprite::createWithSpriteFrameName("sprite-test/a.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
  sprite->setSpriteFrame("sprite-test/b.png");
  EXPECT_EQ(sprite->getTextureRect(), Rect(16, 0, 8, 8));
  EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
  sprite->setSpriteFrame("sprite-test/none.png");  // unknown: no change
  EXPECT_EQ(sprite->getTextureRect(), Rect(16, 0, 8, 8));
  // The cast selects the overload that takes a frame. A null frame, like an unknown name, leaves
  // the current texture in place.
  sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
  EXPECT_EQ(sprite->getTexture(), texture);

  // With nothing to show at creation, the result is null and not an empty sprite, so callers have
  // to check it.
  EXPECT_EQ(Sprite::createWithSpriteFrameName("sprite-test/none.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
  EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
  SpriteFrameCache::getInstance()->removeSpriteFrameByName("sprite-test/a.png");
  SpriteFrameCache::getInstance()->removeSpriteFrameByName("sprite-test/b.png");
}

// Follows one sprite through a chain of changes in which each step starts from the state the last
// one left, so the order matters. A frame name or file name has to vanish as soon as the sprite
// shows something else; a stale one would name the wrong picture.
TEST_F(SpriteTest, TheSpriteKnowsWhatItShowsByName) {
  Texture2D* sheet = makeTexture(32, 32);
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  frames->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(0, 0, 16, 8)), "sprite-test/a.png");
  // Registers the same frame object under a second name, so the object alone cannot tell which
  // name was used. That is why a lookup by name and a frame passed as an object give different
  // answers below.
  frames->addSpriteFrame(frames->getSpriteFrameByName("sprite-test/a.png"), "sprite-test/alias.png");
  frames->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(16, 0, 8, 8)), "sprite-test/b.png");
  Image* image = Image::create();
  const std::vector<unsigned char> pixels(4 * 4 * 4, 90);
  ASSERT_TRUE(image->initWithRawData(pixels.data(), 4, 4));
  // Storing an image under a key lets the file name calls below find a texture without a picture
  // on disk.
  ASSERT_NE(TextureCache::getInstance()->addImage(image, "sprite-test/file.png"), nullptr);

  Sprite* sprite = Sprite::createWithSpriteFrameName("sprite-test/alias.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getFrameName(), "sprite-test/alias.png");  // the name it was asked by
  EXPECT_EQ(sprite->getFileName(), "");
  sprite->setSpriteFrame(frames->getSpriteFrameByName("sprite-test/b.png"));
  EXPECT_EQ(sprite->getFrameName(), "sprite-test/b.png");  // a frame object: the cache's name
  sprite->setSpriteFrame(frames->getSpriteFrameByName("sprite-test/alias.png"));
  EXPECT_EQ(sprite->getFrameName(), "sprite-test/a.png");  // an alias's frame: its first name
  EXPECT_EQ(sprite->getSpriteFrame()->getName(), "sprite-test/a.png");
  // A copy of a frame keeps the name, although the copy itself was never added to the cache.
  EXPECT_EQ(frames->getSpriteFrameByName("sprite-test/b.png")->clone()->getName(), "sprite-test/b.png");
  sprite->setTextureRect(Rect(0, 0, 2, 2));  // some other part of the sheet: no frame's
  EXPECT_EQ(sprite->getFrameName(), "");
  sprite->setTexture("sprite-test/file.png");
  EXPECT_EQ(sprite->getFileName(), "sprite-test/file.png");
  EXPECT_EQ(sprite->getFrameName(), "");
  sprite->setSpriteFrame("sprite-test/b.png");
  EXPECT_EQ(sprite->getFrameName(), "sprite-test/b.png");
  EXPECT_EQ(sprite->getFileName(), "");  // another texture: the file no longer holds
  // This texture was made from raw pixels and belongs to no frame, so the name set by the step
  // before has to go.
  sprite->setTexture(makeTexture(2, 2));
  EXPECT_EQ(sprite->getFrameName(), "");
  Sprite* fromFile = Sprite::create("sprite-test/file.png");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->getFileName(), "sprite-test/file.png");
  EXPECT_EQ(fromFile->getFrameName(), "");
  EXPECT_EQ(Sprite::createWithTexture(sheet)->getFileName(), "");
  // Empties both shared caches completely, not just the entries made here, so that later tests do
  // not find these names.
  frames->removeSpriteFrames();
  TextureCache::getInstance()->removeAllTextures();
}

// A missing file and an empty name both give null. The rest runs on an image put into the cache by
// hand, and the pointer comparison shows that the sprite uses the cached texture itself and not a
// second copy.
TEST_F(SpriteTest, PictureFilesComeThroughTheTextureCache) {
  EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
  EXPECT_EQ(Sprite::create(""), nullptr);

  Image* image = Image::create();
  const std::vector<unsigned char> pixels(16 * 8 * 4, 200);
  ASSERT_TRUE(image->initWithRawData(pixels.data(), 16, 8));
  Texture2D* cached = TextureCache::getInstance()->addImage(image, "sprite-test/cached.png");
  ASSERT_NE(cached, nullptr);
  Sprite* whole = Sprite::create("sprite-test/cached.png");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getTexture(), cached);
  EXPECT_EQ(whole->getContentSize(), Size(16, 8));
  // Takes part of the picture: the content size follows the rectangle, while the file name is
  // still that of the whole picture.
  Sprite* part = Sprite::create("sprite-test/cached.png", Rect(4, 0, 4, 4));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->getContentSize(), Size(4, 4));

  EXPECT_EQ(part->getFileName(), "sprite-test/cached.png");

  // The sprite keeps its texture alive after the cache lets go of it.
  whole->retain();
  TextureCache::getInstance()->removeAllTextures();
  // The retain() above has to come first, since clearing the pool drops the references it holds.
  // Afterwards just `whole` may be used; `part`, `image` and `cached` were not retained here.
  // Reading the width through the sprite then shows that its own reference keeps the texture
  // alive.
  m_pool.clear();
  EXPECT_EQ(whole->getTexture()->getPixelsWide(), 16);
  // Balances the retain() above; the sprite must not be touched after this.
  whole->release();
}

}  // namespace
}  // namespace engine
