/*
 * Checks that a sprite frame finds its texture by file name through the shared texture cache or
 * takes one handed to it, and that it holds a reference of its own. The asset fixture supplies
 * write(), which puts a picture in place before a frame asks for it. An autorelease pool opens
 * each test, so what the create functions return needs no release unless the test retained it.
 */
#include "engine/graphics/SpriteFrame.hpp"

#include <gtest/gtest.h>

#include "GraphicsFixtures.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::Texture2D;
using engine::TextureCache;
using engine::Vec2;

class SpriteFrameTest : public testfixtures::AssetTest {};

TEST_F(SpriteFrameTest, FromAFileAndARectangle) {
  engine::AutoreleasePool pool;
  write("effect/over/t2.png", testfixtures::encodePng(testfixtures::filled(64, 32, {9, 9, 9, 255}), 64, 32));
  // With no further arguments the original size comes from the rectangle, 25 × 32, and not from
  // the 64 × 32 picture.
  SpriteFrame* frame = SpriteFrame::create("effect/over/t2.png", Rect(0, 0, 25, 32));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getTexture(), TextureCache::getInstance()->getTextureForKey("effect/over/t2.png"));
  EXPECT_EQ(frame->getRect(), Rect(0, 0, 25, 32));
  EXPECT_FALSE(frame->isRotated());
  EXPECT_EQ(frame->getOffset(), Vec2(0, 0));
  EXPECT_EQ(frame->getOriginalSize(), Size(25, 32));
}

TEST_F(SpriteFrameTest, HoldsItsTextureBeyondTheCache) {
  engine::AutoreleasePool pool;
  write("a.png", testfixtures::encodePng(testfixtures::filled(4, 4, {1, 2, 3, 255}), 4, 4));
  SpriteFrame* frame = SpriteFrame::create("a.png", Rect(1, 1, 2, 2), true, Vec2(0.5f, -1), Size(3, 3));
  ASSERT_NE(frame, nullptr);
  // Paired with the release at the end. Once the cache is emptied, the pixel read below depends on
  // the reference the frame holds on its texture.
  frame->retain();
  TextureCache::getInstance()->removeAllTextures();
  EXPECT_EQ(frame->getTexture()->getPixel(0, 0), engine::Color4B(1, 2, 3, 255));
  EXPECT_TRUE(frame->isRotated());
  EXPECT_EQ(frame->getOffset(), Vec2(0.5f, -1));
  EXPECT_EQ(frame->getOriginalSize(), Size(3, 3));

  SpriteFrame* copy = frame->clone();
  EXPECT_EQ(copy->getTexture(), frame->getTexture());
  EXPECT_EQ(copy->getRect(), frame->getRect());
  frame->release();
}

TEST_F(SpriteFrameTest, SetTextureSwapsReferences) {
  engine::AutoreleasePool pool;
  const std::vector<unsigned char> px(4, 255);
  Texture2D* a = Texture2D::createWithData(px.data(), 1, 1);
  Texture2D* b = Texture2D::createWithData(px.data(), 1, 1);
  // The starting count is read rather than assumed, and serves for b too, which is made the same
  // way. The frame adds one to a; setTexture takes that one back and adds one to b.
  const unsigned before = a->getReferenceCount();
  SpriteFrame* frame = SpriteFrame::createWithTexture(a, Rect(0, 0, 1, 1));
  EXPECT_EQ(a->getReferenceCount(), before + 1);
  frame->setTexture(b);
  EXPECT_EQ(a->getReferenceCount(), before);
  EXPECT_EQ(b->getReferenceCount(), before + 1);
}

TEST_F(SpriteFrameTest, NoTextureGivesNullAndALogLine) {
  engine::AutoreleasePool pool;
  testfixtures::LogCapture log;
  EXPECT_EQ(SpriteFrame::create("missing.png", Rect(0, 0, 1, 1)), nullptr);
  EXPECT_TRUE(log.has({"SpriteFrame: missing.png"})) << log.all();
  EXPECT_EQ(SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 1, 1)), nullptr);
  EXPECT_TRUE(log.has({"needs a texture"})) << log.all();
}

}  // namespace
