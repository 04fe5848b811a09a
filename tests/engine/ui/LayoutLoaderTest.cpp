/*
 * Loads layout files from the fixture directory and checks the node trees, touches, drawing and
 * timelines that come out. Most tests start from homepage.csb laid out at the visible size of 600
 * × 960, find nodes by panel and name, and compare them with values worked out from the file's
 * percentages. Touch tests first add the tree to the running scene, then send points through the
 * event dispatcher. Failure tests pair the result with the log line that must name the file. The
 * fixture empties the loader's cache around each test, so none depends on files loaded by another.
 */
#include "engine/ui/LayoutLoader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "UiFixture.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutDocument.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Timeline.hpp"

namespace engine::test {
namespace {

using Type = Widget::TouchEventType;
using Events = std::vector<Type>;

class LayoutLoaderTest : public UiFixture {
 protected:
  // Records a null root with EXPECT, since the ASSERT macros need a function that returns void.
  // The test goes on after such a failure unless it asserts the root itself.
  Node* loadHome() {
    Node* root = LayoutLoader::createNode("homepage.csb", director()->getVisibleSize());
    EXPECT_NE(root, nullptr);
    return root;
  }
  // Takes the panel from the direct children of the root only, then searches its whole subtree for
  // the widget. The same name in another panel is therefore not picked up, and a missing panel
  // gives null after the failure is recorded.
  static Widget* widget(Node* root, const std::string& panel, const std::string& name) {
    Node* p = root->getChildByName(panel);
    EXPECT_NE(p, nullptr) << panel;
    return p != nullptr ? LayoutHelper::seekWidgetByName(p, name) : nullptr;
  }
  // Converts the middle of the node's own box to the world, so the transforms of its parents are
  // included: Button_3 is 200 × 80, and its local (100, 40) becomes (300, 576).
  static Vec2 centre(Node* node) {
    return node->convertToWorldSpace(
        Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
  }
};

TEST_F(LayoutLoaderTest, LoadsAtTheVisibleSizeWithPercentValuesApplied) {
  Node* root = loadHome();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getContentSize(), Size(600, 960));
  EXPECT_EQ(root->getName(), "root");

  Node* panel4 = root->getChildByName("Panel_4");
  ASSERT_NE(dynamic_cast<Panel*>(panel4), nullptr);
  EXPECT_EQ(panel4->getPosition(), Vec2(300, 576));  // 50 % and 60 % of the visible size
  EXPECT_EQ(panel4->getAnchorPoint(), Vec2(0.5f, 0.5f));

  auto* shop = dynamic_cast<Button*>(widget(root, "Panel_4", "Button_3"));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getContentSize(), Size(200, 80));  // the file's size, not the picture's 8 × 4
  EXPECT_EQ(shop->getNormalImageName(), "button.png");
  EXPECT_EQ(shop->getTitleText(), "SHOP");
  EXPECT_EQ(centre(shop), Vec2(300, 576));
  auto* marker = dynamic_cast<ImageView*>(shop->getChildByName("Image_1"));
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->isVisible());
  EXPECT_EQ(marker->getContentSize(), Size(8, 4));  // no size in the file: the picture's

  // Found anywhere below its panel, through a nested panel laid out at 100 %.
  EXPECT_EQ(root->getChildByName("Panel_3")->getChildByName("Button_2"), nullptr);
  auto* help = dynamic_cast<Button*>(widget(root, "Panel_3", "Button_2"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->getParent()->getContentSize(), Size(300, 120));
  EXPECT_EQ(help->getPosition(), Vec2(150, 60));
  EXPECT_EQ(help->getNormalImageName(), "UI/help.png");

  auto* settings = dynamic_cast<Button*>(widget(root, "Panel_7", "btn_help"));
  ASSERT_NE(settings, nullptr);
  // The picture's size again; the scale of 4 is kept apart and does not enter the content size.
  EXPECT_EQ(settings->getContentSize(), Size(8, 4));
  EXPECT_EQ(settings->getScale(), 4);

  Node* panel8 = root->getChildByName("Panel_8");
  // Full width and 5 % of the height: 0.05 × 960 = 48.
  EXPECT_EQ(panel8->getContentSize(), Size(600, 48));
  EXPECT_EQ(panel8->getPosition(), Vec2(0, 960));
  auto* best = dynamic_cast<Text*>(widget(root, "Panel_8", "Text_1"));
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->getString(), "BEST 0");
  // The middle of the 600 × 48 panel, so a nested percent position follows the size its parent got
  // from the layout.
  EXPECT_EQ(best->getPosition(), Vec2(300, 24));
  EXPECT_GT(best->getContentSize().width, 0);
  EXPECT_EQ(best->getTextColor(), Color4B(255, 255, 0, 255));

  auto* scroll = dynamic_cast<ScrollView*>(root->getChildByName("scrollView"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(500, 600));
  // The view answers for its inner container: the count and the lookups see the five nodes in
  // there, not the container itself.
  EXPECT_EQ(scroll->getChildrenCount(), 5u);
  ASSERT_NE(scroll->getChildByName("root_head"), nullptr);
  EXPECT_EQ(scroll->getChildByTag(2)->getName(), "item_2");
  EXPECT_FALSE(scroll->isScrollBarEnabled());
  EXPECT_EQ(scroll->getScrolledPercentVertical(), 0);  // the top is shown first
  EXPECT_EQ(root->findChildByName("item_3")->getParent(), scroll->getInnerContainer());
}

TEST_F(LayoutLoaderTest, AtTheVisibleSizeOfTheDirector) {
  Node* root = LayoutLoader::createNodeWithVisibleSize("cover.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getContentSize(), Size(600, 960));
  EXPECT_EQ(root->getChildByName("Panel_7")->getContentSize(), Size(600, 960));
}

TEST_F(LayoutLoaderTest, WithoutASizeTheFileSizesStand) {
  Node* root = LayoutLoader::createNode("homepage.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getContentSize(), Size(540, 960));
  // 50 % of the file's own width of 540 is 270 instead of 300; y stays 576 because both heights
  // are 960.
  EXPECT_EQ(root->getChildByName("Panel_4")->getPosition(), Vec2(270, 576));
}

TEST_F(LayoutLoaderTest, ButtonsFoundByNameHearTheFourEventsThroughTheDispatcher) {
  Node* root = loadHome();
  scene->addChild(root);
  Events shopEvents, helpEvents;
  widget(root, "Panel_4", "Button_3")->addTouchEventListener([&](Ref*, Type t) { shopEvents.push_back(t); });
  Widget* help = widget(root, "Panel_3", "Button_2");
  help->addTouchEventListener([&](Ref*, Type t) { helpEvents.push_back(t); });

  // Queued touches have reached the listeners once the next frame has run, whereas tap() delivers
  // at once. The lists must therefore be compared after runFrames.
  dispatcher()->queueTouchBegan(1, Vec2(300, 576));
  dispatcher()->queueTouchMoved(1, Vec2(310, 580));
  // Still on the button, which covers x 200 to 400 and y 536 to 616, so the release counts as
  // ENDED.
  dispatcher()->queueTouchEnded(1, Vec2(310, 580));
  runFrames(1);
  EXPECT_EQ(shopEvents, (Events{Type::BEGAN, Type::MOVED, Type::ENDED}));

  dispatcher()->queueTouchBegan(2, centre(help));
  // Off the button, so the release that follows gives CANCELLED instead of ENDED.
  dispatcher()->queueTouchMoved(2, Vec2(20, 700));
  dispatcher()->queueTouchEnded(2, Vec2(20, 700));
  runFrames(1);
  EXPECT_EQ(helpEvents, (Events{Type::BEGAN, Type::MOVED, Type::CANCELLED}));
  // Still the three events of the first touch: the second one never reached the shop button.
  EXPECT_EQ(shopEvents.size(), 3u);
}

// A layer with a claiming listener, standing for the game layer below the screens.
struct GameLayerProbe {
  // Counts the touches that get down to this layer because nothing above kept them.
  int touches = 0;
  Layer* layer;
  explicit GameLayerProbe(Node* scene) : layer(Layer::create()) {
    scene->addChild(layer, 0);
    auto* l = EventListenerTouchOneByOne::create();
    // The lambda holds the probe's address, so the probe must not be moved or destroyed while the
    // layer can still be touched.
    l->onTouchBegan = [this](Touch*, Event*) {
      ++touches;
      return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
  }
};

// The screens are stacked by z: game 0, home 1, cover 2. The counter goes to 1, stays there while
// a button or the cover keeps the touch, and reaches 2 once the cover is gone.
TEST_F(LayoutLoaderTest, ACoveringTouchEnabledPanelBlocksTheLayersBelow) {
  GameLayerProbe game(scene);
  Node* home = loadHome();
  scene->addChild(home, 1);

  tap(Vec2(50, 300));  // beside the home screen's buttons: reaches the game
  EXPECT_EQ(game.touches, 1);
  tap(Vec2(300, 576));  // on a button: the button keeps it
  EXPECT_EQ(game.touches, 1);

  Node* cover = LayoutLoader::createNode("cover.csb", director()->getVisibleSize());
  ASSERT_NE(cover, nullptr);
  scene->addChild(cover, 2);
  EXPECT_EQ(cover->getChildByName("Panel_7")->getContentSize(), Size(600, 960));
  Events closeEvents;
  Widget* close = widget(cover, "Panel_7", "Button_6");
  close->addTouchEventListener([&](Ref*, Type t) { closeEvents.push_back(t); });

  // The same point reached the game before; now the cover's 600 × 960 panel lies over it.
  tap(Vec2(50, 300));
  tap(Vec2(300, 576));  // the home button under the cover hears nothing either
  EXPECT_EQ(game.touches, 1);
  tap(centre(close));
  // No MOVED in between, since tap() sends only a begin and an end.
  EXPECT_EQ(closeEvents, (Events{Type::BEGAN, Type::ENDED}));

  cover->removeFromParent();
  // The blocking ends with the node: the same point gets through again.
  tap(Vec2(50, 300));
  EXPECT_EQ(game.touches, 2);
}

TEST_F(LayoutLoaderTest, ItemsScrolledOutOfViewTakeNoTouches) {
  Node* root = loadHome();
  scene->addChild(root);
  auto* scroll = static_cast<ScrollView*>(root->getChildByName("scrollView"));
  Events first, second;
  static_cast<Widget*>(scroll->getChildByName("item_0"))->addTouchEventListener([&](Ref*, Type t) {
    first.push_back(t);
  });
  static_cast<Widget*>(scroll->getChildByName("item_1"))->addTouchEventListener([&](Ref*, Type t) {
    second.push_back(t);
  });
  tap(Vec2(270, 90));   // item_0, shown
  tap(Vec2(270, -30));  // item_1, below the view
  // One tap, two events: BEGAN and ENDED.
  EXPECT_EQ(first.size(), 2u);
  EXPECT_TRUE(second.empty());
  // 50 % moves the container by 200, which takes item_1 from y -30 to -30 + 200 = 170 and into the
  // view.
  scroll->jumpToPercentVertical(50);  // container up by 200: item_1 now at y 170
  tap(Vec2(270, 170));
  EXPECT_EQ(second.size(), 2u);
}

TEST_F(LayoutLoaderTest, MissingPicturesAreLoggedAndTheNodesStillMade) {
  // Takes away the frame that the fixture added, so that UI/help.png can no longer be found.
  SpriteFrameCache::getInstance()->removeSpriteFrames();
  Node* root = loadHome();
  ASSERT_NE(root, nullptr);
  auto* help = dynamic_cast<Button*>(root->findChildByName("Button_2"));
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->getNormalImageName().empty());
  // The size comes from the file, so the button keeps its area without a picture.
  EXPECT_EQ(help->getContentSize(), Size(200, 80));
  EXPECT_TRUE(logged({"homepage.csb", "Button_2", "UI/help.png"}));

  // Builds the document from text; the second argument serves as its name in the log lines. One
  // node refers to a picture file and the other to a sprite frame, so both kinds of lookup fail
  // here.
  auto doc = LayoutDocument::parse(R"({"root": {"children": [
      {"type": "sprite", "name": "s", "image": {"file": "nothere.png"}},
      {"type": "image", "name": "i", "image": {"frame": "nothere"}}]}})",
                                   "pictures.csb");
  ASSERT_NE(doc, nullptr);
  Node* tree = LayoutLoader::createNode(*doc);
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(tree->getChildByName("s"), nullptr);
  EXPECT_NE(tree->getChildByName("i"), nullptr);
  EXPECT_TRUE(logged({"pictures.csb", "\"s\"", "nothere.png"}));
  EXPECT_TRUE(logged({"pictures.csb", "\"i\"", "nothere"}));
}

TEST_F(LayoutLoaderTest, MissingAndMalformedFilesGiveNull) {
  EXPECT_EQ(LayoutLoader::createNode("nothere.csb"), nullptr);
  EXPECT_EQ(LayoutLoader::createTimeline("nothere.csb"), nullptr);
  EXPECT_TRUE(logged({"nothere.csb", "not found"}));
  // This file exists in the fixtures, so loading gets as far as parsing and logs a different
  // message from that of a missing file.
  EXPECT_EQ(LayoutLoader::createNode("button.png", Size(10, 10)), nullptr);  // not JSON
  EXPECT_TRUE(logged({"button.png", "not valid JSON"}));
}

// A layout file over the size limit is refused from its size, without being read.
TEST_F(LayoutLoaderTest, AFileOverTheSizeLimitIsRefusedUnread) {
  // The process id in the name keeps test runs at the same time from sharing the file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zl-huge-" + std::to_string(::getpid()) + ".csb")).string();
  std::ofstream(path).put('{');
  // Growing the file writes no data, so it takes hardly any disk space where sparse files are
  // supported. The shift needs the wide type, as 1 << 40 does not fit in a 32-bit int.
  std::filesystem::resize_file(path, std::uintmax_t{1} << 40);  // a terabyte of holes
  EXPECT_EQ(LayoutLoader::createNode(path), nullptr);
  EXPECT_TRUE(logged({path, "too large"}));
  std::filesystem::remove(path);
}

TEST_F(LayoutLoaderTest, LayingOutAgainFollowsANewContentSize) {
  Node* root = loadHome();
  root->setContentSize(Size(800, 1000));
  // Works out the percent values against the new size: 50 % of 800 is 400, 60 % of 1000 is 600,
  // and 5 % of 1000 is 50.
  LayoutHelper::doLayout(root);
  EXPECT_EQ(root->getChildByName("Panel_4")->getPosition(), Vec2(400, 600));
  Node* panel8 = root->getChildByName("Panel_8");
  EXPECT_EQ(panel8->getContentSize(), Size(800, 50));
  EXPECT_EQ(root->findChildByName("Text_1")->getPosition(), Vec2(400, 25));
  // Absolute nodes stay.
  EXPECT_EQ(root->getChildByName("Panel_7")->getPosition(), Vec2(20, 860));
}

TEST_F(LayoutLoaderTest, EveryLoadMakesAFreshTreeAndTimeline) {
  Node* a = loadHome();
  Node* b = loadHome();
  ASSERT_NE(a, b);
  // A change in one tree must not show in the other, even though both come from the same file.
  a->getChildByName("Panel_4")->setPosition(1, 1);
  EXPECT_EQ(b->getChildByName("Panel_4")->getPosition(), Vec2(300, 576));
  Timeline* t1 = LayoutLoader::createTimeline("homepage.csb");
  Timeline* t2 = LayoutLoader::createTimeline("homepage.csb");
  ASSERT_NE(t1, nullptr);
  ASSERT_NE(t1, t2);
  EXPECT_EQ(t1->getDuration(), 190);
  // The same pointer: both timelines share the parsed data, while each is an object of its own
  // that can be played separately.
  EXPECT_EQ(t1->getData(), t2->getData());  // the file was read once
  Timeline* none = LayoutLoader::createTimeline("cover.csb");
  ASSERT_NE(none, nullptr);
  // A layout without animation length still gives a timeline, so callers need not treat it like a
  // missing file.
  EXPECT_EQ(none->getDuration(), 0);
}

TEST_F(LayoutLoaderTest, DrawsThroughTheRenderer) {
  Node* root = loadHome();
  RecordingRenderer renderer;
  root->visit(renderer, AffineTransform::IDENTITY, 255);
  // Back at 0 after the visit: each clip that was pushed has been popped again.
  EXPECT_EQ(renderer.clipDepth, 0);
  EXPECT_EQ(renderer.maxClipDepth, 1);  // the scroll view clips
  // Draws are matched by texture pointer, so this has to be the very object that the nodes draw
  // with.
  Texture2D* button = TextureCache::getInstance()->getTextureForKey("button.png");
  ASSERT_NE(button, nullptr);
  bool shopDrawn = false, backgroundDrawn = false;
  int buttonPictures = 0;
  for (const auto& d : renderer.draws) {
    if (d.texture == button) ++buttonPictures;
    // The bounds of a 200 × 80 button centred on (300, 576): 300 ± 100 and 576 ± 40.
    if (d.texture == button && d.worldMin == Vec2(200, 536) && d.worldMax == Vec2(400, 616)) shopDrawn = true;
    // No texture means a plain colour fill, here half-transparent black up to the top right corner
    // of the screen.
    if (d.texture == nullptr && d.color == Color4B(0, 0, 0, 128) && d.worldMax == Vec2(600, 960))
      backgroundDrawn = true;
  }
  EXPECT_TRUE(shopDrawn);
  EXPECT_TRUE(backgroundDrawn);
  EXPECT_EQ(buttonPictures, 2);  // the shop and settings buttons; the marker is hidden
}

}  // namespace
}  // namespace engine::test
