/*
 * Builds small node trees and profiles in memory, passes them to the host's dump functions and
 * compares the JSON that comes back. The tree tests read single keys or one node's whole text,
 * while the profile tests also check how the complete dump is laid out, so there key order and
 * indentation count. Text for a node comes from readers registered with the host, and sprite frame
 * names come from the engine's shared frame cache; both outlive a single test and are emptied
 * again here.
 */
#include "host/desktop/driver/DumpWriter.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/progress/ProgressTimer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/skeleton/Atlas.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ImageView.hpp"

// A game class as the game writes them: outside the engine's namespace.
class gameLayer : public engine::Node {
 public:
  static gameLayer* create() { return engine::createObject<gameLayer>(); }
};

namespace {

// The pool is a member so that it exists before a test body creates its first node and goes only
// after TearDown has run.
class DumpWriter : public testing::Test {
 protected:
  // Readers are registered through a free function, so one added by a test would still be asked
  // about the nodes of later tests.
  void TearDown() override { host::clearNodeTextReaders(); }
  engine::AutoreleasePool m_pool;
};

TEST_F(DumpWriter, EachKindOfNodeShowsItsPictureAndSwitches) {
  const unsigned char white[4 * 4 * 4] = {255};
  engine::Texture2D* sheet = engine::Texture2D::createWithData(white, 4, 4);
  ASSERT_NE(sheet, nullptr);
  engine::SpriteFrameCache::getInstance()->addSpriteFrame(
      engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, 2, 2)), "UI/star.png");
  engine::SpriteFrame* star = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("UI/star.png");
  ASSERT_NE(star, nullptr);

  engine::Node* root = engine::Node::create();
  engine::Sprite* byName = engine::Sprite::createWithSpriteFrameName("UI/star.png");
  byName->setScale(0.7f, 2);
  byName->setRotation(-30);
  byName->setColor(engine::Color3B(10, 20, 30));
  root->addChild(byName);
  root->addChild(engine::Sprite::createWithSpriteFrame(star));  // the cache's name for the frame
  root->addChild(engine::Sprite::createWithTexture(sheet));     // no name to show
  engine::ProgressTimer* progress =
      engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrame(star));
  progress->setPercentage(37.5f);
  root->addChild(progress);
  // Minimal skeleton data, with an empty atlas and one named animation. Both skeleton nodes share
  // it, so the difference between kids[4] and kids[5] comes only from the setAnimation call.
  auto skeletonData = std::make_shared<engine::SkeletonData>();
  skeletonData->atlas = std::make_shared<engine::Atlas>();
  engine::AnimationData dance;
  dance.name = "dance";
  dance.duration = 1;
  skeletonData->animations.push_back(dance);
  engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithData(skeletonData);
  ASSERT_NE(skeleton, nullptr);
  root->addChild(skeleton);
  // Never given an animation: the dump must still have the key, with an empty name.
  engine::SkeletonAnimation* still = engine::SkeletonAnimation::createWithData(skeletonData);
  root->addChild(still);
  ASSERT_TRUE(skeleton->setAnimation(0, "dance", true));
  engine::Button* button = engine::Button::create();
  button->loadTextureNormal("UI/star.png", engine::ImageSource::SPRITE_FRAME);
  button->setEnabled(false);  // no disabled picture: the normal one is shown, shaded
  root->addChild(button);
  engine::ImageView* image = engine::ImageView::create();
  image->loadTexture("UI/star.png", engine::ImageSource::SPRITE_FRAME);
  image->setTouchEnabled(true);
  root->addChild(image);

  const host::Json tree = host::dumpNodeTree(*root);
  EXPECT_EQ(tree["type"], "Node");
  EXPECT_FALSE(tree.contains("enabled"));  // a plain node is no widget
  const host::Json& kids = tree["children"];
  // An assertion that stops the test, because the lines below index up to kids[7]. The indices
  // follow the order of the addChild calls above.
  ASSERT_EQ(kids.size(), 8u);
  EXPECT_EQ(kids[0]["type"], "Sprite");
  EXPECT_EQ(kids[0]["frame"], "UI/star.png");
  EXPECT_FALSE(kids[0].contains("file"));
  // The float 0.7f is not exactly 0.7. Widened to double it prints as 0.699999988079071, and the
  // dump keeps that value instead of rounding it.
  EXPECT_EQ(kids[0]["scale"], host::Json::parse("[0.699999988079071, 2.0]"));
  EXPECT_EQ(kids[0]["rotation"], -30.0);
  EXPECT_EQ(kids[0]["color"], host::Json::parse("[10, 20, 30]"));
  EXPECT_EQ(kids[1]["frame"], "UI/star.png");
  EXPECT_FALSE(kids[2].contains("frame") || kids[2].contains("file"));
  EXPECT_EQ(kids[3]["type"], "ProgressTimer");
  EXPECT_EQ(kids[3]["percentage"], 37.5);
  EXPECT_EQ(kids[3]["frame"], "UI/star.png");
  EXPECT_EQ(kids[4]["animation"], "dance");
  EXPECT_EQ(kids[5]["animation"], "");
  EXPECT_EQ(kids[6]["type"], "Button");
  EXPECT_EQ(kids[6]["frame"], "UI/star.png");
  EXPECT_EQ(kids[6]["enabled"], false);
  // Touch and enabled are separate switches: setEnabled(false) above leaves the button's touch
  // switch on.
  EXPECT_EQ(kids[6]["touchEnabled"], true);
  EXPECT_EQ(kids[7]["type"], "ImageView");
  EXPECT_EQ(kids[7]["frame"], "UI/star.png");
  EXPECT_EQ(kids[7]["enabled"], true);
  EXPECT_EQ(kids[7]["touchEnabled"], true);
  // The cache is a singleton, so the star frame would otherwise still be there for the tests that
  // follow.
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

// The child with z 5 is added before the one with z -1 and is expected after it, so the dump has
// to sort by z and not list children as they were added.
TEST_F(DumpWriter, TheTreeShowsEveryNodeInDrawingOrderWithItsProperties) {
  engine::Scene* scene = engine::Scene::create();
  engine::Node* top = engine::Node::create();
  top->setName("top");
  top->setTag(7);
  top->setPosition(10.5f, -2);
  top->setContentSize(engine::Size(30, 40));
  top->setOpacity(100);
  top->setVisible(false);
  scene->addChild(top, 5);
  engine::Node* under = gameLayer::create();
  under->setName("label:hello");
  scene->addChild(under, -1);
  // A reader answers nullopt for a node it has no text for. The rfind at position 0 is a prefix
  // test, and "label:" has six characters, so "label:hello" gives "hello".
  host::addNodeTextReader([](const engine::Node& n) -> std::optional<std::string> {
    if (n.getName().rfind("label:", 0) != 0) return std::nullopt;
    return n.getName().substr(6);
  });

  const host::Json tree = host::dumpNodeTree(*scene);
  EXPECT_EQ(tree["type"], "Scene");
  ASSERT_EQ(tree["children"].size(), 2u);
  const host::Json& first = tree["children"][0];
  EXPECT_EQ(first["type"], "gameLayer");
  EXPECT_EQ(first["z"], -1);
  EXPECT_EQ(first["text"], "hello");
  EXPECT_FALSE(first.contains("children"));
  const host::Json& second = tree["children"][1];
  // Comparing the whole text fixes the key order and also shows what is left out: this node has no
  // "text", since its name lacks the prefix, and no "children".
  EXPECT_EQ(second.dump(),
            R"({"type":"Node","name":"top","tag":7,"z":5,"visible":false,"position":[10.5,-2.0],)"
            R"("size":[30.0,40.0],"scale":[1.0,1.0],"rotation":0.0,"opacity":100,"color":[255,255,255]})");
}

TEST_F(DumpWriter, TheDumpHasItsPartsInOrderAndTheProfileByKey) {
  host::DumpContent content;
  content.frame = 12;
  content.engineFrames = 10;
  content.score = 3;
  // Each entry is a key, whether it is a boolean, and a number. With the flag set, 1 becomes true
  // and 0 becomes false; without it, 42 stays a number. The game state and the scene are not
  // filled in, so they show as null.
  content.profile = host::dumpProfile({{"best", false, 42}, {"sound", true, 1}, {"tutorial", true, 0}});
  const std::string text = host::formatDump(content);
  EXPECT_EQ(text,
            "{\n"
            "  \"frame\": 12,\n"
            "  \"engineFrames\": 10,\n"
            "  \"gameState\": null,\n"
            "  \"score\": 3,\n"
            "  \"profile\": {\n"
            "    \"best\": 42,\n"
            "    \"sound\": true,\n"
            "    \"tutorial\": false\n"
            "  },\n"
            "  \"scene\": null\n"
            "}\n");
  // Formatting must not use up or change the content: a second call gives the same bytes.
  EXPECT_EQ(host::formatDump(content), text);
}

// A profile an older build let a key that is not UTF-8 into still dumps, the key escaped.
TEST_F(DumpWriter, AKeyThatIsNotUtf8ShowsEscaped) {
  // The byte 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character, so at the end of a
  // key it is incomplete. In "kl\xc3\xa4nge" the same byte has its second half and is valid.
  host::DumpContent content;
  content.profile =
      host::dumpProfile({{"best\xff", false, 42}, {"kl\xc3\xa4nge", true, 1}, {"a\\b\xc3", true, 0}});
  const std::string text = host::formatDump(content);
  // The key becomes best\xFF with a real backslash, which JSON then doubles.
  EXPECT_NE(text.find(R"("best\\xFF": 42)"), std::string::npos) << text;
  EXPECT_NE(text.find("\"kl\xc3\xa4nge\": true"), std::string::npos) << text;  // UTF-8 stays as it is
  // In a key that needs escaping, its own backslash turns into \x5C, so it cannot be mistaken for
  // the start of an escaped byte.
  EXPECT_NE(text.find(R"("a\\x5Cb\\xC3": false)"), std::string::npos) << text;
  EXPECT_EQ(host::dumpProfile({{"\xfe", false, 1}}).dump(), R"({"\\xFE":1})");
}

}  // namespace
