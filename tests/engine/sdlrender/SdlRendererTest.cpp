#include "engine/sdlrender/SdlRenderer.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/PlistReader.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/sprite/Sprite.hpp"
#include "tests/support/Renderers.hpp"
#include "tests/support/TargetProgram.hpp"

namespace engine {
namespace {

using Backend = SdlRenderer::Backend;

// Colours read back may differ by a step or two between renderers (rounding of blending).
::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 3) {
  auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") expected ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
  }
  return ::testing::AssertionSuccess();
}

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

// A 4 × 4 texture of 2 × 2 blocks: red, green on the top; blue, white below. (SDL's software
// triangle filler samples 2 × 2 textures at one texel only.)
Texture2D* makeCheckerTexture() {
  const Color4B blocks[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
  std::vector<unsigned char> pixels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Color4B& c = blocks[y / 2][x / 2];
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  Texture2D* texture = Texture2D::createWithData(pixels.data(), 4, 4);
  texture->setAntiAlias(false);
  return texture;
}

// A sheet of 8 × 2048 texels, its pictures far from its top-left corner as in a big sprite
// sheet: red rows above, a blue band from row 1536, green from row 1792 on.
Texture2D* makeTallSheet() {
  std::vector<unsigned char> pixels;
  for (int y = 0; y < 2048; ++y) {
    const Color4B& c = y < 1536 ? kRed : (y < 1792 ? kBlue : kGreen);
    for (int x = 0; x < 8; ++x) pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
  }
  Texture2D* texture = Texture2D::createWithData(pixels.data(), 8, 2048);
  texture->setAntiAlias(false);
  return texture;
}

// Every case runs on each of SDL's renderers, offscreen, 200 × 100 pixels unless a case opens
// another size, one pixel per unit.
class SdlRendererTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { open(200, 100); }

  void open(int width, int height) {
    m_device.reset();
    SdlRenderer::Settings settings;
    settings.target = SdlRenderer::Target::OFFSCREEN;
    settings.backend = GetParam();
    settings.fallbackToSoftware = false;
    settings.width = width;
    settings.height = height;
    m_device = SdlRenderer::create(settings);
    ASSERT_NE(m_device, nullptr);
    ASSERT_EQ(m_device->getBackend(), GetParam());
  }

  // Pixel at a world point (y up), read from the frame being drawn.
  Color4B at(float x, float y) {
    const Vec2 p = m_device->worldToPixel(Vec2(x, y));
    return m_device->readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  AutoreleasePool m_pool;
  std::unique_ptr<SdlRenderer> m_device;
};

TEST_P(SdlRendererTest, ClearsAndMapsTheWorldWithYUp) {
  EXPECT_EQ(m_device->getOutputWidth(), 200);
  EXPECT_EQ(m_device->getOutputHeight(), 100);
  m_device->beginFrame(kBlue);
  m_device->drawSolidRect(Rect(0, 0, 50, 20), kRed, AffineTransform::IDENTITY);
  // The rectangle sits at the bottom-left: pixel rows near the bottom of the output.
  EXPECT_TRUE(near(m_device->readPixel(10, 95), kRed));
  EXPECT_TRUE(near(m_device->readPixel(10, 5), kBlue));
  EXPECT_TRUE(near(m_device->readPixel(60, 95), kBlue));
  EXPECT_TRUE(near(at(49, 19), kRed));
  EXPECT_TRUE(near(at(51, 21), kBlue));
  m_device->present();
}

TEST_P(SdlRendererTest, FittedViewKeepsTheAspectRatioWithBlackBars) {
  // 100 × 100 units in a 200 × 100 output: a square viewport in the middle, bars either side.
  m_device->fitView(Rect(0, 0, 100, 100));
  m_device->beginFrame(kWhite);
  EXPECT_EQ(m_device->getViewport(), Rect(50, 0, 100, 100));
  EXPECT_TRUE(near(m_device->readPixel(10, 50), kBlack));
  EXPECT_TRUE(near(m_device->readPixel(190, 50), kBlack));
  EXPECT_TRUE(near(m_device->readPixel(100, 50), kWhite));
  // Drawing does not spill into the bars.
  m_device->drawSolidRect(Rect(-100, 0, 400, 100), kRed, AffineTransform::IDENTITY);
  EXPECT_TRUE(near(m_device->readPixel(10, 50), kBlack));
  EXPECT_TRUE(near(m_device->readPixel(100, 50), kRed));

  // A visible rectangle that does not start at the origin.
  m_device->setView(Rect(100, 200, 200, 100), Rect(0, 0, 200, 100));
  m_device->beginFrame(kBlack);
  m_device->drawSolidRect(Rect(100, 200, 20, 20), kGreen, AffineTransform::IDENTITY);
  EXPECT_TRUE(near(m_device->readPixel(5, 95), kGreen));
  EXPECT_TRUE(near(m_device->readPixel(30, 95), kBlack));
  m_device->present();
}

TEST_P(SdlRendererTest, TransformsColoursAndOpacity) {
  m_device->beginFrame(kBlack);
  // Scaled by 2 and moved: the 10 × 10 square covers (100, 50)–(120, 70).
  const AffineTransform scaled{2, 0, 0, 2, 100, 50};
  m_device->drawSolidRect(Rect(0, 0, 10, 10), kGreen, scaled);
  EXPECT_TRUE(near(at(110, 60), kGreen));
  EXPECT_TRUE(near(at(125, 60), kBlack));
  // Rotated 90° anticlockwise about the origin, then moved to (50, 10): (0..30, 0..10) becomes
  // (40..50, 10..40).
  const AffineTransform rotated{0, 1, -1, 0, 50, 10};
  m_device->drawSolidRect(Rect(0, 0, 30, 10), kRed, rotated);
  EXPECT_TRUE(near(at(45, 35), kRed));
  EXPECT_TRUE(near(at(55, 35), kBlack));
  // Half opacity over black.
  m_device->drawSolidRect(Rect(150, 0, 20, 20), Color4B(255, 255, 255, 128), AffineTransform::IDENTITY);
  EXPECT_TRUE(near(at(160, 10), Color4B(128, 128, 128, 255)));
  m_device->present();
}

TEST_P(SdlRendererTest, CornerColoursMakeAGradient) {
  m_device->beginFrame(kBlack);
  m_device->drawColoredRect(Rect(0, 0, 200, 100), kRed, kRed, kBlue, kBlue, AffineTransform::IDENTITY);
  EXPECT_TRUE(near(at(100, 1), kRed, 8));
  EXPECT_TRUE(near(at(100, 99), kBlue, 8));
  EXPECT_TRUE(near(at(100, 50), Color4B(128, 0, 128, 255), 8));
  m_device->present();
}

TEST_P(SdlRendererTest, TexturedQuadsAreTintedAndCachedByGeneration) {
  Texture2D* texture = makeCheckerTexture();
  Quad2D quad;
  quad.bl = {Vec2(0, 0), kWhite, Vec2(0, 1)};
  quad.br = {Vec2(100, 0), kWhite, Vec2(1, 1)};
  quad.tl = {Vec2(0, 100), kWhite, Vec2(0, 0)};
  quad.tr = {Vec2(100, 100), kWhite, Vec2(1, 0)};

  m_device->beginFrame(kBlack);
  m_device->drawQuads(&quad, 1, texture, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_TRUE(near(at(25, 75), kRed));  // top left of the texture is at the top left
  EXPECT_TRUE(near(at(75, 75), kGreen));
  EXPECT_TRUE(near(at(25, 25), kBlue));
  EXPECT_TRUE(near(at(75, 25), kWhite));
  // The vertex colour multiplies the texture: white × red tint is red, green × red is black.
  Quad2D tinted = quad;
  for (Vertex2D* v : {&tinted.bl, &tinted.br, &tinted.tl, &tinted.tr}) {
    v->position.x += 100;
    v->color = kRed;
  }
  m_device->drawQuads(&tinted, 1, texture, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_TRUE(near(at(175, 25), kRed));
  EXPECT_TRUE(near(at(175, 75), kBlack));
  m_device->present();
  EXPECT_EQ(m_device->getUploadCount(), 1u);
  EXPECT_EQ(m_device->getCachedTextureCount(), 1u);

  // New pixels: uploaded again, once.
  std::vector<unsigned char> yellow;
  for (int i = 0; i < 16; ++i) yellow.insert(yellow.end(), {255, 255, 0, 255});
  ASSERT_TRUE(texture->updateWithData(yellow.data(), 4, 4));
  m_device->beginFrame(kBlack);
  m_device->drawQuads(&quad, 1, texture, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  m_device->drawQuads(&quad, 1, texture, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_TRUE(near(at(25, 75), Color4B(255, 255, 0, 255)));
  m_device->present();
  EXPECT_EQ(m_device->getUploadCount(), 2u);

  // A destroyed texture leaves the cache at the end of the next frame.
  m_pool.clear();
  m_device->beginFrame(kBlack);
  m_device->present();
  EXPECT_EQ(m_device->getCachedTextureCount(), 0u);
}

TEST_P(SdlRendererTest, TrianglesWithIndicesAndBadInput) {
  const Vertex2D vertices[] = {{Vec2(0, 0), kGreen, {}},
                               {Vec2(100, 0), kGreen, {}},
                               {Vec2(0, 100), kGreen, {}},
                               {Vec2(100, 100), kGreen, {}}};
  const int indices[] = {0, 1, 2, 1, 3, 2};
  m_device->beginFrame(kBlack);
  m_device->drawTriangles(vertices, 4, indices, 6, nullptr, AffineTransform::IDENTITY, BlendFunc::DISABLE);
  EXPECT_TRUE(near(at(90, 90), kGreen));

  // Not whole triangles, indices past the vertices, an empty texture: nothing is drawn.
  const Vertex2D red[] = {{Vec2(100, 0), kRed, {}},
                          {Vec2(200, 0), kRed, {}},
                          {Vec2(100, 100), kRed, {}},
                          {Vec2(200, 100), kRed, {}}};
  const int wild[] = {0, 1, 7};
  Texture2D empty;
  m_device->drawTriangles(red, 4, nullptr, 0, nullptr, AffineTransform::IDENTITY, BlendFunc::DISABLE);
  m_device->drawTriangles(red, 4, wild, 3, nullptr, AffineTransform::IDENTITY, BlendFunc::DISABLE);
  m_device->drawTriangles(red, 3, nullptr, 0, &empty, AffineTransform::IDENTITY, BlendFunc::DISABLE);
  m_device->drawQuads(nullptr, 3, nullptr, AffineTransform::IDENTITY, BlendFunc::DISABLE);
  EXPECT_TRUE(near(at(110, 10), kBlack));
  m_device->present();
}

TEST_P(SdlRendererTest, FarOutAndNonFiniteCornersAreCutOrDropped) {
  // Corners millions of pixels away (a skeleton scaled by a million) and corners that are no
  // number at all: neither renderer may see them as they are.
  const float far = 1e9f, nan = std::numeric_limits<float>::quiet_NaN(),
              inf = std::numeric_limits<float>::infinity();
  m_device->beginFrame(kBlack);
  // A wedge with one corner far to the right covers the bottom of the target.
  const Vertex2D wedge[] = {{Vec2(0, 0), kGreen, {}}, {Vec2(far, 0), kGreen, {}}, {Vec2(0, 80), kGreen, {}}};
  m_device->drawTriangles(wedge, 3, nullptr, 0, nullptr, AffineTransform::IDENTITY, BlendFunc::DISABLE);
  EXPECT_TRUE(near(at(190, 10), kGreen));
  EXPECT_TRUE(near(at(100, 70), kGreen));
  EXPECT_TRUE(near(at(10, 90), kBlack));
  // Wholly outside, far out, not finite: nothing; the good triangle of the same call is drawn.
  const Vertex2D mixed[] = {
      {Vec2(far, far), kRed, {}}, {Vec2(far * 2, far), kRed, {}}, {Vec2(far, far * 2), kRed, {}},
      {Vec2(nan, 0), kRed, {}},   {Vec2(100, 0), kRed, {}},       {Vec2(0, 100), kRed, {}},
      {Vec2(-inf, 90), kRed, {}}, {Vec2(inf, 90), kRed, {}},      {Vec2(0, inf), kRed, {}},
      {Vec2(150, 85), kBlue, {}}, {Vec2(190, 85), kBlue, {}},     {Vec2(170, 99), kBlue, {}}};
  m_device->drawTriangles(mixed, 12, nullptr, 0, nullptr, AffineTransform::IDENTITY, BlendFunc::DISABLE);
  EXPECT_TRUE(near(at(170, 90), kBlue));
  EXPECT_TRUE(near(at(20, 20), kGreen));  // the triangle with a corner of no number is not drawn
  EXPECT_TRUE(near(at(10, 95), kBlack));  // nor the one with infinite corners
  // A solid rectangle around the whole target, a huge scale, a clip of no number.
  m_device->drawSolidRect(Rect(-far, 60, 2 * far, 1), kWhite, AffineTransform::IDENTITY);
  EXPECT_TRUE(near(at(5, 60.5f), kWhite));
  AffineTransform huge = AffineTransform::IDENTITY;
  huge.a = huge.d = 1e6f;
  m_device->drawSolidRect(Rect(0, 0, 1, 1), kRed, huge);
  EXPECT_TRUE(near(at(100, 50), kRed));
  // A picture of 64 x 64 pixels on a unit quad, scaled by millions (as a skeleton's bone chain
  // does) and placed from inside and outside the target: shapes that overflow the software
  // renderer's triangle filler.
  const std::vector<unsigned char> whitePixels(64 * 64 * 4, 255);
  Texture2D* picture = Texture2D::createWithData(whitePixels.data(), 64, 64);
  const Color4B seeThrough(255, 255, 255, 200);
  Quad2D unit;
  unit.bl = {Vec2(0, 0), seeThrough, Vec2(0, 1)};
  unit.br = {Vec2(1, 0), seeThrough, Vec2(1, 1)};
  unit.tl = {Vec2(0, 1), seeThrough, Vec2(0, 0)};
  unit.tr = {Vec2(1, 1), seeThrough, Vec2(1, 0)};
  for (const float scale : {3e6f, 1e9f}) {
    for (const float from : {0.0f, 0.37f, -scale / 2, scale / 3, 123.4f}) {
      for (const float sx : {scale, -scale}) {
        for (const float sy : {scale, -scale}) {
          AffineTransform placed = AffineTransform::IDENTITY;
          placed.a = sx;
          placed.d = sy;
          placed.tx = from;
          placed.ty = from * 0.7f;
          m_device->drawQuads(&unit, 1, picture, placed, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        }
      }
    }
  }
  m_device->drawSolidRect(Rect(0, 0, 1, 1), kRed, huge);
  m_device->pushClip(Rect(0, 0, nan, 10), AffineTransform::IDENTITY);
  m_device->drawSolidRect(Rect(0, 0, 200, 100), kBlue, AffineTransform::IDENTITY);
  m_device->popClip();
  EXPECT_TRUE(near(at(100, 50), kRed));
  m_device->pushClip(Rect(-far, -far, 2 * far, 2 * far), AffineTransform::IDENTITY);
  m_device->drawSolidRect(Rect(0, 0, 200, 100), kGreen, huge);
  m_device->popClip();
  EXPECT_TRUE(near(at(100, 50), kGreen));
  m_device->present();
}

TEST_P(SdlRendererTest, LargeTrianglesFromFarInABigSheetShowTheirOwnPicture) {
  // A phone-sized output filled by a picture from the far end of a big sheet (a background strip,
  // a node with a huge transform): the software renderer's texture mapping overflowed on such
  // triangles and showed other pictures of the sheet, scaled up. Drawn see-through over black,
  // so that a piece drawn twice or left out shows as well.
  ASSERT_NO_FATAL_FAILURE(open(540, 960));
  Texture2D* sheet = makeTallSheet();
  const Color4B half(255, 255, 255, 128);
  const Color4B halfBlue(0, 0, 128, 255), halfGreen(0, 128, 0, 255);
  // The whole output showing rows 1536..2048: the blue band above, green below.
  Quad2D full;
  full.bl = {Vec2(0, 0), half, Vec2(0, 1)};
  full.br = {Vec2(540, 0), half, Vec2(1, 1)};
  full.tl = {Vec2(0, 960), half, Vec2(0, 0.75f)};
  full.tr = {Vec2(540, 960), half, Vec2(1, 0.75f)};
  // The same as a plain list of triangles, split along the other diagonal.
  const Vertex2D list[] = {full.bl, full.br, full.tr, full.bl, full.tr, full.tl};
  // A unit square scaled by a million around the output, showing the blue band only: its far
  // corners are cut to the guard band first.
  Quad2D unit;
  unit.bl = {Vec2(0, 0), half, Vec2(0, 0.875f)};
  unit.br = {Vec2(1, 0), half, Vec2(1, 0.875f)};
  unit.tl = {Vec2(0, 1), half, Vec2(0, 0.75f)};
  unit.tr = {Vec2(1, 1), half, Vec2(1, 0.75f)};
  AffineTransform huge = AffineTransform::IDENTITY;
  huge.a = huge.d = 1e6f;
  huge.tx = 270 - 5e5f;
  huge.ty = 480 - 5e5f;
  struct Case {
    const char* name;
    std::function<void()> draw;
    Color4B top, bottom;  // the upper and lower half of the output
  };
  const Case cases[] = {
      {"a full-screen quad",
       [&] {
         m_device->drawQuads(&full, 1, sheet, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
       },
       halfBlue, halfGreen},
      {"a full-screen triangle list",
       [&] {
         m_device->drawTriangles(list, 6, nullptr, 0, sheet, AffineTransform::IDENTITY,
                                 BlendFunc::ALPHA_NON_PREMULTIPLIED);
       },
       halfBlue, halfGreen},
      {"a square scaled by a million",
       [&] { m_device->drawQuads(&unit, 1, sheet, huge, BlendFunc::ALPHA_NON_PREMULTIPLIED); }, halfBlue,
       halfBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_device->beginFrame(kBlack);
    c.draw();
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(m_device->readPixels(rgba, width, height));
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
      if (y >= 478 && y <= 482) continue;  // where the two halves meet
      for (int x = 0; x < width; ++x) {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        const Color4B got(p[0], p[1], p[2], 255);
        const auto result = near(got, y < 480 ? c.top : c.bottom, 8);
        if (!result && wrong++ == 0)
          first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " + result.message();
      }
    }
    EXPECT_EQ(wrong, 0) << "first " << first;
    m_device->present();
  }
}

TEST_P(SdlRendererTest, BlendFunctions) {
  m_device->beginFrame(kBlue);
  m_device->drawSolidRect(Rect(0, 0, 50, 50), kRed, AffineTransform::IDENTITY, BlendFunc::ADDITIVE);
  EXPECT_TRUE(near(at(25, 25), Color4B(255, 0, 255, 255)));
  m_device->drawSolidRect(Rect(50, 0, 50, 50), Color4B(255, 0, 0, 0), AffineTransform::IDENTITY,
                          BlendFunc::DISABLE);
  EXPECT_TRUE(near(at(75, 25), kRed));
  m_device->drawSolidRect(Rect(100, 0, 50, 50), Color4B(255, 0, 0, 0), AffineTransform::IDENTITY,
                          BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_TRUE(near(at(125, 25), kBlue));
  // A premultiplied colour is added as it is, over what is left of the blue below.
  m_device->drawSolidRect(Rect(150, 0, 50, 50), Color4B(64, 0, 0, 128), AffineTransform::IDENTITY,
                          BlendFunc::ALPHA_PREMULTIPLIED);
  EXPECT_TRUE(near(at(175, 25), Color4B(64, 0, 127, 255)));
  m_device->drawSolidRect(Rect(0, 50, 50, 50), Color4B(64, 0, 0, 128), AffineTransform::IDENTITY,
                          BlendFunc{1, 1});
  EXPECT_TRUE(near(at(25, 75), Color4B(64, 0, 255, 255)));
  m_device->present();
}

// A picture that can be made again goes from the engine's memory once uploaded (drawn, or asked
// for at once); another device still draws it, from pixels made again. One that cannot be made
// again keeps its pixels.
TEST_P(SdlRendererTest, UploadedPicturesThatCanBeMadeAgainLeaveTheEnginesMemory) {
  std::vector<unsigned char> red;
  for (int i = 0; i < 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
  int remade = 0;
  auto source = [&](Image& image) {
    ++remade;
    return image.initWithRawData(red.data(), 4, 4);
  };
  Texture2D* drawn = Texture2D::createWithData(red.data(), 4, 4);
  Texture2D* asked = Texture2D::createWithData(red.data(), 4, 4);
  Texture2D* kept = Texture2D::createWithData(red.data(), 4, 4);
  drawn->setPixelSource(source);
  asked->setPixelSource(source);

  m_device->uploadTexture(asked);
  EXPECT_FALSE(asked->holdsPixels());
  Quad2D quad;
  quad.bl = {Vec2(0, 0), kWhite, Vec2(0, 1)};
  quad.br = {Vec2(50, 0), kWhite, Vec2(1, 1)};
  quad.tl = {Vec2(0, 50), kWhite, Vec2(0, 0)};
  quad.tr = {Vec2(50, 50), kWhite, Vec2(1, 0)};
  m_device->beginFrame(kBlack);
  for (Texture2D* texture : {drawn, kept, asked}) {
    m_device->drawQuads(&quad, 1, texture, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_TRUE(near(at(25, 25), kRed));
  }
  m_device->present();
  EXPECT_FALSE(drawn->holdsPixels());
  EXPECT_TRUE(kept->holdsPixels());
  EXPECT_EQ(remade, 0);
  EXPECT_EQ(m_device->getUploadCount(), 3u);

  // A second device uploads from pixels made again, and drops them in turn.
  SdlRenderer::Settings settings;
  settings.backend = GetParam();
  settings.fallbackToSoftware = false;
  settings.width = 100;
  settings.height = 100;
  std::unique_ptr<SdlRenderer> other = SdlRenderer::create(settings);
  ASSERT_NE(other, nullptr);
  other->beginFrame(kBlack);
  other->drawQuads(&quad, 1, drawn, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_TRUE(near(other->readPixel(25, 75), kRed));
  other->present();
  EXPECT_EQ(remade, 1);
  EXPECT_FALSE(drawn->holdsPixels());
}

// A picture decoded straight into the device, band by band, draws as the same picture uploaded
// from the engine's pixels, keeps no engine copy, and says whether it has translucent pixels; its
// pixels are made again from its source when asked. One that does not decode is not kept.
TEST_P(SdlRendererTest, APictureDecodedStraightIntoTheDeviceDrawsAsItsPixelsUploaded) {
  // Wide enough that the picture comes in several bands.
  constexpr int kWide = 1000, kHigh = 160;
  for (const bool translucent : {false, true}) {
    SCOPED_TRACE(translucent ? "translucent" : "opaque");
    std::vector<unsigned char> texels;
    for (int y = 0; y < kHigh; ++y) {
      for (int x = 0; x < kWide; ++x) {
        const bool clear = translucent && y == kHigh - 1 && x == 0;
        texels.insert(texels.end(), {static_cast<unsigned char>(x % 256), static_cast<unsigned char>(y), 77,
                                     static_cast<unsigned char>(clear ? 100 : 255)});
      }
    }
    png_image written;
    std::memset(&written, 0, sizeof written);
    written.version = PNG_IMAGE_VERSION;
    written.width = kWide;
    written.height = kHigh;
    written.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_get_memory_size(written, size, 0, texels.data(), 0, nullptr));
    std::vector<unsigned char> png(size);
    ASSERT_TRUE(png_image_write_to_memory(&written, png.data(), &size, 0, texels.data(), 0, nullptr));
    png.resize(size);

    Texture2D* decoded = new Texture2D();
    const std::size_t uploads = m_device->getUploadCount();
    ASSERT_EQ(m_device->uploadDecoded(*decoded,
                                      [&](PixelBands& sink) {
                                        return Image::decodeInBands(png.data(), png.size(), "fixture", sink);
                                      }),
              TextureCache::Decoded::HELD);
    EXPECT_EQ(m_device->getUploadCount(), uploads + 1);
    EXPECT_EQ(decoded->getPixelsWide(), kWide);
    EXPECT_EQ(decoded->getPixelsHigh(), kHigh);
    EXPECT_EQ(decoded->hasAlpha(), translucent);
    EXPECT_FALSE(decoded->holdsPixels());
    Texture2D* uploaded = Texture2D::createWithData(texels.data(), kWide, kHigh);

    // The far corner of each, a little enlarged, in turn.
    Quad2D quad;
    quad.bl = {Vec2(0, 0), kWhite, Vec2(0.9f, 1)};
    quad.br = {Vec2(200, 0), kWhite, Vec2(1, 1)};
    quad.tl = {Vec2(0, 100), kWhite, Vec2(0.9f, 0)};
    quad.tr = {Vec2(200, 100), kWhite, Vec2(1, 0)};
    std::vector<unsigned char> frames[2];
    int width = 0, height = 0;
    for (int i = 0; i < 2; ++i) {
      m_device->beginFrame(kBlue);
      m_device->drawQuads(&quad, 1, i == 0 ? decoded : uploaded, AffineTransform::IDENTITY,
                          BlendFunc::ALPHA_NON_PREMULTIPLIED);
      ASSERT_TRUE(m_device->readPixels(frames[i], width, height));
      m_device->present();
    }
    EXPECT_TRUE(frames[0] == frames[1]);
    EXPECT_EQ(m_device->getUploadCount(), uploads + 2) << "the decoded picture is not uploaded again";

    decoded->setPixelSource([&](Image& image) { return image.initWithImageData(png.data(), png.size()); });
    EXPECT_EQ(decoded->getPixel(0, kHigh - 1), Color4B(0, kHigh - 1, 77, translucent ? 100 : 255));
    decoded->release();
  }

  const std::vector<unsigned char> notAPicture(100, 7);
  Texture2D* refused = new Texture2D();
  EXPECT_EQ(m_device->uploadDecoded(*refused,
                                    [&](PixelBands& sink) {
                                      return Image::decodeInBands(notAPicture.data(), notAPicture.size(),
                                                                  "fixture", sink);
                                    }),
            TextureCache::Decoded::FAILED);
  EXPECT_FALSE(refused->hasPixels());
  refused->release();
}

// A large picture at a tint and opacity that stay the same is drawn, from its second frame on,
// from texels tinted once (offscreen software renderer): the pixels are those of SDL's tinted
// copy. Small, stretched, or in a fade whose opacity changes every frame, it is tinted by SDL.
TEST_P(SdlRendererTest, APictureAtAConstantTintLooksTheSameFromItsTintedTexels) {
  std::vector<unsigned char> texels;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) {
      texels.insert(texels.end(), {static_cast<unsigned char>(2 * x), static_cast<unsigned char>(5 * y), 90,
                                   static_cast<unsigned char>((x * 7 + 3 * y) % 256)});
    }
  }
  Texture2D* picture = Texture2D::createWithData(texels.data(), 100, 50);
  picture->setAntiAlias(false);
  auto drawFrame = [&](const Color4B& tint, float scale, const Vec2& at) {
    m_device->beginFrame(kBlack);
    m_device->drawColoredRect(Rect(0, 0, 200, 100), kRed, kBlue, kGreen, kWhite, AffineTransform::IDENTITY);
    m_device->pushClip(Rect(0, 0, 180, 100), AffineTransform::IDENTITY);
    Quad2D quad;
    quad.bl = {Vec2(0, 0), tint, Vec2(0, 1)};
    quad.br = {Vec2(100, 0), tint, Vec2(1, 1)};
    quad.tl = {Vec2(0, 50), tint, Vec2(0, 0)};
    quad.tr = {Vec2(100, 50), tint, Vec2(1, 0)};
    m_device->drawQuads(&quad, 1, picture, AffineTransform{scale, 0, 0, scale, at.x, at.y},
                        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    m_device->popClip();
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(m_device->readPixels(rgba, width, height));
    m_device->present();
    return rgba;
  };
  const bool software = GetParam() == Backend::SOFTWARE;
  const struct {
    float scale;
    Vec2 at;  // partly beyond the drawing limit on the right
    Color4B tint;
    bool tintedOnce;
  } cases[] = {{1.0f, Vec2(90, 30), Color4B(200, 150, 255, 150), software},
               {1.0f, Vec2(10, 10), Color4B(255, 255, 255, 90), software},
               {2.0f, Vec2(0, 0), Color4B(200, 150, 255, 150), false},
               {0.5f, Vec2(0, 0), Color4B(200, 150, 255, 150), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    const std::vector<unsigned char> bySdl = drawFrame(c.tint, c.scale, c.at);
    EXPECT_EQ(m_device->getTintedCopyCount(), 0u);
    for (int frame = 0; frame < 2; ++frame) {
      EXPECT_TRUE(drawFrame(c.tint, c.scale, c.at) == bySdl) << "frame " << frame << ": the pixels differ";
      EXPECT_EQ(m_device->getTintedCopyCount(), c.tintedOnce ? 1u : 0u);
    }
    drawFrame(Color4B(0, 0, 0, 0), 1, Vec2());  // the case's copy goes
  }
  for (int frame = 0; frame < 4; ++frame)
    drawFrame(Color4B(255, 255, 255, static_cast<uint8_t>(100 + frame)), 1, Vec2());
  EXPECT_EQ(m_device->getTintedCopyCount(), 0u);
}

// An opaque picture, and the same picture as the left half of a texture twice as wide whose right
// half is transparent: drawn from the first it goes without blending, from the second with it
// (halving the texture coordinates picks the same texels).
TEST_P(SdlRendererTest, OpaqueDrawsWithoutBlendingGiveTheBlendedPixels) {
  constexpr int kSide = 8;
  std::vector<unsigned char> opaque, padded;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < 2 * kSide; ++x) {
      const unsigned char texel[4] = {static_cast<unsigned char>(31 * (x % kSide)),
                                      static_cast<unsigned char>(29 * y),
                                      static_cast<unsigned char>(200 - 13 * (x % kSide)),
                                      static_cast<unsigned char>(x < kSide ? 255 : 0)};
      padded.insert(padded.end(), texel, texel + 4);
      if (x < kSide) opaque.insert(opaque.end(), texel, texel + 4);
    }
  }
  Texture2D* plain = Texture2D::createWithData(opaque.data(), kSide, kSide);
  Texture2D* blended = Texture2D::createWithData(padded.data(), 2 * kSide, kSide);
  ASSERT_FALSE(plain->hasAlpha());
  ASSERT_TRUE(blended->hasAlpha());
  // Nearest texels: smoothing would mix the transparent column into the edge.
  plain->setAntiAlias(false);
  blended->setAntiAlias(false);
  const unsigned char whiteThenClear[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 0,   255, 255, 255, 0};
  Texture2D* fill = Texture2D::createWithData(whiteThenClear, 4, 1);
  fill->setAntiAlias(false);

  // Over a gradient: the picture upright and scaled, tinted, and turned; a solid fill.
  auto drawFrame = [&](Texture2D* texture, float right, bool fillFromTexture) {
    m_device->beginFrame(kBlack);
    m_device->drawColoredRect(Rect(0, 0, 200, 100), kRed, kBlue, kGreen, kWhite, AffineTransform::IDENTITY);
    const struct {
      AffineTransform world;
      Color4B tint;
    } pictures[] = {{AffineTransform{3, 0, 0, 3, 10, 10}, kWhite},
                    {AffineTransform{2, 0, 0, 2, 50, 10}, Color4B(200, 120, 255, 255)},
                    {AffineTransform{2.1f, 1.2f, -1.2f, 2.1f, 110, 20}, kWhite}};
    for (const auto& p : pictures) {
      Quad2D quad;
      quad.bl = {Vec2(0, 0), p.tint, Vec2(0, 1)};
      quad.br = {Vec2(kSide, 0), p.tint, Vec2(right, 1)};
      quad.tl = {Vec2(0, kSide), p.tint, Vec2(0, 0)};
      quad.tr = {Vec2(kSide, kSide), p.tint, Vec2(right, 0)};
      m_device->drawQuads(&quad, 1, texture, p.world, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    const Color4B orange(250, 140, 10, 255);
    if (fillFromTexture) {
      Quad2D quad;
      quad.bl = {Vec2(150, 50), orange, Vec2(0, 1)};
      quad.br = {Vec2(190, 50), orange, Vec2(0.5f, 1)};
      quad.tl = {Vec2(150, 90), orange, Vec2(0, 0)};
      quad.tr = {Vec2(190, 90), orange, Vec2(0.5f, 0)};
      m_device->drawQuads(&quad, 1, fill, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    } else {
      m_device->drawSolidRect(Rect(150, 50, 40, 40), orange, AffineTransform::IDENTITY);
    }
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(m_device->readPixels(rgba, width, height));
    m_device->present();
    return rgba;
  };
  const std::vector<unsigned char> withoutBlending = drawFrame(plain, 1.0f, false);
  const std::vector<unsigned char> withBlending = drawFrame(blended, 0.5f, true);
  ASSERT_EQ(withoutBlending.size(), withBlending.size());
  int worst = 0;
  std::size_t where = 0;
  for (std::size_t i = 0; i < withoutBlending.size(); ++i) {
    const int difference = std::abs(int(withoutBlending[i]) - int(withBlending[i]));
    if (difference > worst) {
      worst = difference;
      where = i / 4;
    }
  }
  EXPECT_LE(worst, 1) << "the largest difference in a channel, at pixel (" << where % 200 << ", "
                      << where / 200 << ")";
}

// A 8 × 4 texture whose every texel has a colour of its own.
Color4B texelColor(int x, int y) {
  return Color4B(static_cast<uint8_t>(20 + 30 * x), static_cast<uint8_t>(40 + 60 * y), 128, 255);
}

Texture2D* makeTexelTexture() {
  std::vector<unsigned char> pixels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      const Color4B c = texelColor(x, y);
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  Texture2D* texture = Texture2D::createWithData(pixels.data(), 8, 4);
  texture->setAntiAlias(false);
  return texture;
}

TEST_P(SdlRendererTest, UprightPicturesShowEachTexelWherePixelCentresFallOnIt) {
  // Upright pictures of whole texels (the software renderer copies them as rectangles): each
  // pixel whose centre lies in the picture shows the texel under that centre, tinted, over black;
  // the others stay black. A scaled picture that a clip cuts goes to the triangles, whose
  // software filler spreads the texels over one texel less than the picture's width: there the
  // pixels inside show some texel, and none outside the clip is drawn.
  struct Case {
    const char* what;
    Rect picture;  // world units (one a pixel)
    Rect texels;   // the texels shown
    Color4B tint;
    Rect clip;  // empty: none
  };
  const Case cases[] = {
      {"whole texels at whole pixels", Rect(10, 10, 8, 4), Rect(0, 0, 8, 4), kWhite, Rect()},
      {"between pixels", Rect(10.3f, 20.7f, 8, 4), Rect(0, 0, 8, 4), kWhite, Rect()},
      {"scaled three times", Rect(40.25f, 30.4f, 24, 12), Rect(0, 0, 8, 4), kWhite, Rect()},
      {"part of the texture, twice", Rect(100.3f, 50.2f, 8, 4), Rect(2, 1, 4, 2), kWhite, Rect()},
      {"tinted and translucent", Rect(120.3f, 10.2f, 16, 8), Rect(0, 0, 8, 4), Color4B(255, 128, 255, 128),
       Rect()},
      {"partly left of the output", Rect(-3.4f, 60.2f, 8, 4), Rect(0, 0, 8, 4), kWhite, Rect()},
      {"scaled and cut by a clip", Rect(150, 40, 24, 12), Rect(0, 0, 8, 4), kWhite, Rect(160, 30, 30, 30)},
  };
  Texture2D* texture = makeTexelTexture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float u0 = c.texels.getMinX() / 8, u1 = c.texels.getMaxX() / 8;
    const float v0 = c.texels.getMinY() / 4, v1 = c.texels.getMaxY() / 4;
    Quad2D quad;
    quad.bl = {Vec2(c.picture.getMinX(), c.picture.getMinY()), c.tint, Vec2(u0, v1)};
    quad.br = {Vec2(c.picture.getMaxX(), c.picture.getMinY()), c.tint, Vec2(u1, v1)};
    quad.tl = {Vec2(c.picture.getMinX(), c.picture.getMaxY()), c.tint, Vec2(u0, v0)};
    quad.tr = {Vec2(c.picture.getMaxX(), c.picture.getMaxY()), c.tint, Vec2(u1, v0)};
    m_device->beginFrame(kBlack);
    const bool clipped = c.clip.size.width > 0;
    if (clipped) m_device->pushClip(c.clip, AffineTransform::IDENTITY);
    m_device->drawQuads(&quad, 1, texture, AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    if (clipped) m_device->popClip();

    int wrong = 0;
    std::string first;
    for (int py = 0; py < 100; ++py) {
      for (int px = 0; px < 200; ++px) {
        const float x = px + 0.5f, y = 100 - (py + 0.5f);  // the pixel's centre in the world
        const bool inClip = !clipped || c.clip.containsPoint(Vec2(x, y));
        const bool inside = inClip && x >= c.picture.getMinX() && x < c.picture.getMaxX() &&
                            y > c.picture.getMinY() && y <= c.picture.getMaxY();
        const float tx =
            c.texels.getMinX() + (x - c.picture.getMinX()) / c.picture.size.width * c.texels.size.width;
        const float ty =
            c.texels.getMinY() + (c.picture.getMaxY() - y) / c.picture.size.height * c.texels.size.height;
        Color4B expected = kBlack;
        if (inside) {
          const Color4B texel = texelColor(static_cast<int>(tx), static_cast<int>(ty));
          auto tinted = [&](uint8_t value, uint8_t by) {
            return static_cast<uint8_t>(value * by / 255 * c.tint.a / 255);
          };
          expected =
              Color4B(tinted(texel.r, c.tint.r), tinted(texel.g, c.tint.g), tinted(texel.b, c.tint.b), 255);
        }
        const Color4B got = m_device->readPixel(px, py);
        if (clipped && inside) expected = near(got, kBlack) ? texelColor(0, 0) : got;  // shown: any texel
        if (!near(got, expected) && wrong++ == 0) {
          first =
              "at (" + std::to_string(px) + ", " + std::to_string(py) + ") " + near(got, expected).message();
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "first " << first;
    m_device->present();
  }
}

// Sprite sheets of the property-list format store a frame marked rotated turned a quarter turn
// clockwise (its top edge runs down the packed area's right side); the sprite shows it upright.
TEST_P(SdlRendererTest, SheetFramesPackedTurnedAreDrawnUpright) {
  // The picture: 64 × 32 texels in quadrants, red and green on top, blue and white below.
  auto quadrant = [](int x, int y) { return y < 16 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite); };
  // A 96 × 64 sheet: the picture upright at (0, 0), turned at (64, 0) (32 across, 64 down).
  std::vector<unsigned char> pixels(96 * 64 * 4, 0);
  auto put = [&](int x, int y, const Color4B& c) {
    unsigned char* p = &pixels[static_cast<std::size_t>(y * 96 + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
  };
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) put(x, y, quadrant(x, y));
  }
  for (int down = 0; down < 64; ++down) {
    for (int across = 0; across < 32; ++across) put(64 + across, down, quadrant(down, 31 - across));
  }
  Texture2D* sheet = Texture2D::createWithData(pixels.data(), 96, 64);
  sheet->setAntiAlias(false);
  const ValueMap frames = PlistReader::readValueMapFromString(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>upright.png</key><dict>
      <key>frame</key><string>{{0,0},{64,32}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{64,32}}</string>
      <key>sourceSize</key><string>{64,32}</string></dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{64,0},{64,32}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{64,32}}</string>
      <key>sourceSize</key><string>{64,32}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{96,64}</string>
    <key>textureFileName</key><string>turned.png</string></dict>
</dict></plist>)",
                                                              "turned.plist");
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(frames, sheet, "turned.plist"));
  for (const char* name : {"upright.png", "turned.png"}) {
    SCOPED_TRACE(name);
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 50);
    sprite->setScale(1.25f);  // 80 × 40, from (60, 30)
    m_device->beginFrame(kBlack);
    sprite->visit(*m_device, AffineTransform::IDENTITY, 255);
    int wrong = 0;
    for (int py = 31; py < 70; ++py) {
      for (int px = 60; px < 140; ++px) {
        const float u = (px + 0.5f - 60) / 1.25f, v = (py + 0.5f - 30) / 1.25f;  // texels, from the top
        if (std::fabs(u - 32) < 2 || std::fabs(v - 16) < 2 || u < 2 || u > 62 || v < 2 || v > 30) continue;
        if (!near(m_device->readPixel(px, py), quadrant(static_cast<int>(u), static_cast<int>(v)))) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    m_device->present();
  }
  SpriteFrameCache::getInstance()->removeSpriteFrames();
}

TEST_P(SdlRendererTest, ClipsNestAndAnEmptyClipDrawsNothing) {
  m_device->beginFrame(kBlack);
  m_device->pushClip(Rect(0, 0, 100, 100), AffineTransform::IDENTITY);
  m_device->pushClip(Rect(50, 0, 100, 50), AffineTransform::IDENTITY);  // inside both: (50..100, 0..50)
  m_device->drawSolidRect(Rect(0, 0, 200, 100), kRed, AffineTransform::IDENTITY);
  EXPECT_TRUE(near(at(75, 25), kRed));
  EXPECT_TRUE(near(at(25, 25), kBlack));
  EXPECT_TRUE(near(at(125, 25), kBlack));
  EXPECT_TRUE(near(at(75, 75), kBlack));
  m_device->pushClip(Rect(150, 60, 10, 10), AffineTransform::IDENTITY);  // outside: nothing
  m_device->drawSolidRect(Rect(0, 0, 200, 100), kGreen, AffineTransform::IDENTITY);
  EXPECT_TRUE(near(at(75, 25), kRed));
  EXPECT_TRUE(near(at(155, 65), kBlack));
  m_device->popClip();
  m_device->popClip();
  m_device->drawSolidRect(Rect(0, 0, 200, 100), kBlue, AffineTransform::IDENTITY);
  EXPECT_TRUE(near(at(25, 75), kBlue));
  EXPECT_TRUE(near(at(125, 25), kBlack));
  m_device->popClip();
  m_device->popClip();  // one too many: the viewport stays the limit
  m_device->drawSolidRect(Rect(0, 0, 200, 100), kWhite, AffineTransform::IDENTITY);
  EXPECT_TRUE(near(at(150, 50), kWhite));
  m_device->present();
}

TEST_P(SdlRendererTest, ScreenshotIsAPngOfTheFrame) {
  const std::string path = ::testing::TempDir() + "/zl-render-shot-" + std::to_string(getpid()) + "-" +
                           std::to_string(static_cast<int>(GetParam())) + ".png";
  std::remove(path.c_str());
  m_device->beginFrame(kBlue);
  m_device->drawSolidRect(Rect(0, 0, 100, 100), kRed, AffineTransform::IDENTITY);
  ASSERT_TRUE(m_device->saveScreenshot(path));
  m_device->present();

  const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
  ASSERT_FALSE(bytes.empty());
  Image image;
  ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
  EXPECT_EQ(image.getFileType(), Image::Format::PNG);
  ASSERT_EQ(image.getWidth(), 200);
  ASSERT_EQ(image.getHeight(), 100);
  auto pixel = [&](int x, int y) {
    const unsigned char* p =
        image.getData() + (static_cast<std::size_t>(y) * 200 + static_cast<std::size_t>(x)) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  };
  EXPECT_TRUE(near(pixel(50, 50), kRed));
  EXPECT_TRUE(near(pixel(150, 50), kBlue));
  EXPECT_EQ(pixel(150, 50).a, 255);

  EXPECT_FALSE(m_device->saveScreenshot("/no/such/folder/shot.png"));
  EXPECT_FALSE(m_device->saveScreenshot("/dev/full"));  // opens, but takes nothing
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlRendererTest, test::kEveryRenderer, test::rendererName);

TEST(SdlRendererSettingsTest, RefusesAnEmptyOutput) {
  SdlRenderer::Settings settings;
  settings.width = 0;
  settings.height = 960;
  EXPECT_EQ(SdlRenderer::create(settings), nullptr);
  // The output size is the host's to give: without one no output opens.
  EXPECT_EQ(SdlRenderer::create(SdlRenderer::Settings()), nullptr);
}

// Opens a 20 × 20 offscreen output with the renderer, fills it blue with a red square at the
// bottom left, and tells whether both read back.
bool drawsASquare(Backend backend) {
  SdlRenderer::Settings settings;
  settings.backend = backend;
  settings.fallbackToSoftware = false;
  settings.width = settings.height = 20;
  std::unique_ptr<SdlRenderer> device = SdlRenderer::create(settings);
  if (!device) return false;
  device->beginFrame(kBlue);
  device->drawSolidRect(Rect(0, 0, 10, 10), kRed, AffineTransform::IDENTITY);
  const bool drawn = near(device->readPixel(5, 15), kRed) && near(device->readPixel(15, 5), kBlue);
  device->present();
  return drawn;
}

// The drawing test programs open one renderer after another in one process. Once another process
// had drawn with OpenGL ES 2 alone and left its shaders in Mesa's shader cache, an OpenGL ES 2
// output opened after a desktop OpenGL one linked none of its programs and drew nothing.
TEST(SdlRendererInTurnTest, OpenGLES2DrawsAfterDesktopOpenGLWhateverMesasShaderCacheHolds) {
  // A cache folder of the test's own, named by this process; the other process (a copy of this
  // program that the death test starts) finds its name in the environment.
  const char* named = std::getenv("ZL_TEST_SHADER_CACHE");
  const std::string cache =
      named ? named : ::testing::TempDir() + "/zl-shader-cache-" + std::to_string(getpid());
  ASSERT_EQ(setenv("ZL_TEST_SHADER_CACHE", cache.c_str(), 1), 0);
  ASSERT_EQ(setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1), 0);
  // The other process: OpenGL ES 2 alone, with the cache on. It is a fresh start of this program,
  // except under a cross build's emulator, where the machine cannot start the program by its own
  // path: there a fork of this process, which has not drawn yet (ctest runs each test alone).
  GTEST_FLAG_SET(death_test_style, zltest::underEmulation() ? "fast" : "threadsafe");
  EXPECT_EXIT(
      {
        setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
        std::exit(drawsASquare(Backend::OPENGLES2) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // This process: desktop OpenGL first, then OpenGL ES 2, and desktop OpenGL again.
  for (const Backend backend : {Backend::OPENGL, Backend::OPENGLES2, Backend::OPENGL, Backend::OPENGLES2}) {
    SCOPED_TRACE(test::rendererName(::testing::TestParamInfo<Backend>(backend, 0)));
    EXPECT_TRUE(drawsASquare(backend));
  }
  unsetenv("MESA_SHADER_CACHE_DIR");
  unsetenv("ZL_TEST_SHADER_CACHE");
  std::filesystem::remove_all(cache);
}

}  // namespace
}  // namespace engine
