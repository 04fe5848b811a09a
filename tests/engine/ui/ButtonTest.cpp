/*
 * Checks the button, image view and text widgets by what they draw and how large they become. A
 * widget is visited with a recording renderer, and the texture, tint and bounds of the recorded
 * draws are compared with what its settings call for. Touches go through the fixture's dispatcher,
 * so the button's looks are tested along the path from finger to picture. Two pictures of
 * different sizes, 8 × 4 from a file and 10 × 5 from a sprite frame, make it visible which one is
 * in use.
 */
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/Text.hpp"

namespace engine::test {
namespace {

class ButtonTest : public UiFixture {
 protected:
  /// What the button draws now: the texture of its picture and the colour it is tinted with.
  static RecordingRenderer::Draw picture(Node* node) {
    // A fresh recorder for each look keeps earlier draws out. The picture is drawn before any
    // title, so it is the front entry; the empty case returns a default Draw because front() on an
    // empty vector is undefined.
    RecordingRenderer r;
    node->visit(r, AffineTransform::IDENTITY, 255);
    EXPECT_FALSE(r.draws.empty());
    return r.draws.empty() ? RecordingRenderer::Draw{} : r.draws.front();
  }
};

TEST_F(ButtonTest, NormalImageFromASpriteFrameSetsTheSize) {
  Button* ok = Button::create("UI/help.png", "", "", ImageSource::SPRITE_FRAME);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isTouchEnabled());
  EXPECT_EQ(ok->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(ok->getContentSize(), Size(10, 5));
  EXPECT_EQ(ok->getNormalImageName(), "UI/help.png");
  ok->setSizeFollowsImage(false);
  ok->setContentSize(Size(40, 20));
  ok->loadTextureNormal("button.png");
  EXPECT_EQ(ok->getContentSize(), Size(40, 20));
  // Turning the flag back on resizes at once to the picture already loaded, without another load.
  ok->setSizeFollowsImage(true);
  EXPECT_EQ(ok->getContentSize(), Size(8, 4));
}

TEST_F(ButtonTest, MissingPicturesAreLoggedAndLeaveTheLookEmpty) {
  Button* b = Button::create("nothere.png", "", "", ImageSource::FILE);
  ASSERT_NE(b, nullptr);
  // A missing picture does not make create fail; the button exists, and the name stays empty
  // rather than keeping the one asked for.
  EXPECT_TRUE(b->getNormalImageName().empty());
  EXPECT_TRUE(logged({"nothere.png"}));
  EXPECT_FALSE(b->loadTexturePressed("nothere", ImageSource::SPRITE_FRAME));
  EXPECT_TRUE(logged({"sprite frame", "nothere"}));
}

TEST_F(ButtonTest, ShowsItsPressedAndDisabledLooks) {
  Button* b = Button::create("button.png");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->loadTexturePressed("UI/help.png", ImageSource::SPRITE_FRAME));
  b->setPosition(100, 100);
  scene->addChild(b);
  // The looks are told apart by texture pointer, so both are fetched from the caches that the
  // button loaded from.
  Texture2D* normal = TextureCache::getInstance()->getTextureForKey("button.png");
  Texture2D* pressed = SpriteFrameCache::getInstance()->getSpriteFrameByName("UI/help.png")->getTexture();

  EXPECT_EQ(b->getCurrentLook(), Button::Look::NORMAL);
  EXPECT_EQ(picture(b).texture, normal);
  // The button is 8 × 4 around its centre at (100, 100), so this touch lands on it and (300, 300)
  // is well outside.
  dispatcher()->dispatchTouchBegan(0, Vec2(100, 100));
  EXPECT_EQ(b->getCurrentLook(), Button::Look::PRESSED);
  EXPECT_EQ(picture(b).texture, pressed);
  dispatcher()->dispatchTouchMoved(0, Vec2(300, 300));  // finger off the button
  EXPECT_EQ(b->getCurrentLook(), Button::Look::NORMAL);
  dispatcher()->dispatchTouchEnded(0, Vec2(300, 300));

  // Without a pressed picture: the normal one, darker. Without a disabled one: grey.
  b->loadTexturePressed("");
  // The same touch id can begin again because the first touch was ended above, even though it
  // ended off the button.
  dispatcher()->dispatchTouchBegan(0, Vec2(100, 100));
  const auto darker = picture(b);
  EXPECT_EQ(darker.texture, normal);
  EXPECT_EQ(darker.color, Color4B(200, 200, 200, 255));
  dispatcher()->dispatchTouchEnded(0, Vec2(100, 100));
  b->setEnabled(false);
  EXPECT_EQ(b->getCurrentLook(), Button::Look::DISABLED);
  EXPECT_EQ(picture(b).color, Color4B(128, 128, 128, 255));
  b->loadTextureDisabled("UI/help.png", ImageSource::SPRITE_FRAME);
  // The disabled look now uses the same sprite frame that the pressed look had, hence the
  // comparison with that texture.
  EXPECT_EQ(picture(b).texture, pressed);
}

TEST_F(ButtonTest, DrawsItsTitleCentredAboveThePicture) {
  Button* b = Button::create("button.png");
  b->setSizeFollowsImage(false);
  b->setContentSize(Size(200, 100));
  b->setTitleFontSize(30);
  b->setTitleColor(Color3B(0, 255, 0));
  b->setTitleText("PLAY");
  EXPECT_EQ(b->getTitleText(), "PLAY");
  ASSERT_NE(b->getTitleLabel(), nullptr);
  b->setOpacity(128);
  RecordingRenderer r;
  b->visit(r, AffineTransform::IDENTITY, 255);
  // One draw for the picture and one for the title, in that order, so the title lies on top.
  ASSERT_EQ(r.draws.size(), 2u);
  EXPECT_EQ(r.draws[0].color.a, 128);
  const auto& title = r.draws[1];
  EXPECT_EQ(title.texture, b->getTitleLabel()->getTexture());
  // The title keeps its own colour but takes the button's opacity.
  EXPECT_EQ(title.color, Color4B(0, 255, 0, 128));
  const Vec2 middle((title.worldMin.x + title.worldMax.x) / 2, (title.worldMin.y + title.worldMax.y) / 2);
  // The button's anchor is its centre, at the origin.
  EXPECT_NEAR(middle.x, 0, 2);
  EXPECT_NEAR(middle.y, 0, 2);
}

TEST_F(ButtonTest, ImageViewLoadsFromAFrameOrAFile) {
  ImageView* image = ImageView::create("button.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getContentSize(), Size(8, 4));
  EXPECT_TRUE(image->loadTexture("UI/help.png", ImageSource::SPRITE_FRAME));
  EXPECT_EQ(image->getContentSize(), Size(10, 5));
  EXPECT_EQ(image->getImageSource(), ImageSource::SPRITE_FRAME);
  image->setSizeFollowsImage(false);
  image->setContentSize(Size(50, 50));
  image->loadTexture("button.png");
  EXPECT_EQ(image->getContentSize(), Size(50, 50));
  RecordingRenderer r;
  image->visit(r, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(r.draws.size(), 1u);
  EXPECT_EQ(r.draws[0].worldMax.x - r.draws[0].worldMin.x, 50);  // stretched over its size
  // A failed load also drops the picture shown before, so the view ends up with none instead of a
  // stale one.
  EXPECT_FALSE(image->loadTexture("nothere", ImageSource::SPRITE_FRAME));
  EXPECT_FALSE(image->hasImage());
}

TEST_F(ButtonTest, TextSizesItselfFromItsString) {
  Text* text = Text::create("BEST 0", "", 30);
  ASSERT_NE(text, nullptr);
  const Size small = text->getContentSize();
  EXPECT_GT(small.width, 0);
  EXPECT_GT(small.height, 0);
  text->setString("BEST 1234567");
  EXPECT_EQ(text->getString(), "BEST 1234567");
  // Each setter measures the text again: a longer string widens it and a larger font makes it
  // taller.
  EXPECT_GT(text->getContentSize().width, small.width);
  text->setFontSize(60);
  EXPECT_GT(text->getContentSize().height, small.height);
  text->setTextAreaSize(Size(500, 200));
  // A text area replaces the measured size, whatever the string needs.
  EXPECT_EQ(text->getContentSize(), Size(500, 200));
  text->setOpacity(100);
  text->setColor(Color3B(255, 0, 0));
  RecordingRenderer r;
  text->visit(r, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(r.draws.size(), 1u);
  EXPECT_EQ(r.draws[0].color, Color4B(255, 0, 0, 100));
}

}  // namespace
}  // namespace engine::test
