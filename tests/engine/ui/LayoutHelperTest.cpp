/*
 * Checks LayoutHelper on small trees built by hand: looking up widgets by name or tag, and
 * applying percent layout. The first test gives several nodes the same name, so the one that comes
 * back shows the search order. The second puts a plain node between the root and a widget, so the
 * percent values must be worked out against the direct parent.
 */
#include "engine/ui/LayoutHelper.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/Widget.hpp"

namespace engine::test {
namespace {

class LayoutHelperTest : public UiFixture {};

Widget* named(Node* parent, const std::string& name, int z = 0) {
  Widget* w = Widget::create();
  w->setName(name);
  parent->addChild(w, z);
  return w;
}

TEST_F(LayoutHelperTest, SeeksDepthFirstInChildOrderPassingOverOtherNodes) {
  Widget* root = Widget::create();
  root->setName("root");
  Node* plain = Node::create();
  plain->setName("x");  // not a widget
  root->addChild(plain, 0);
  Widget* first = named(root, "a", 1);
  Widget* deepX = named(first, "x");
  Widget* later = named(root, "b", 2);
  Widget* laterX = named(later, "x");
  Widget* drawnFirst = named(root, "c", -1);
  Widget* y = named(drawnFirst, "y");

  EXPECT_EQ(LayoutHelper::seekWidgetByName(root, "root"), root);
  EXPECT_EQ(LayoutHelper::seekWidgetByName(root, "x"), deepX);  // the subtree of "a" comes before "b"
  EXPECT_EQ(LayoutHelper::seekWidgetByName(later, "x"), laterX);
  EXPECT_EQ(LayoutHelper::seekWidgetByName(root, "y"), y);
  // The node's own search accepts plain nodes, so it returns the one that the widget search passed
  // over.
  EXPECT_EQ(root->findChildByName("x"), plain);
  EXPECT_EQ(LayoutHelper::seekWidgetByName(root, "none"), nullptr);
  EXPECT_TRUE(logged({"no widget \"none\" below \"root\""}));
  EXPECT_EQ(LayoutHelper::seekWidgetByName(nullptr, "a"), nullptr);

  laterX->setTag(9);
  EXPECT_EQ(LayoutHelper::seekWidgetByTag(root, 9), laterX);
  EXPECT_EQ(LayoutHelper::seekWidgetByTag(root, 10), nullptr);
}

TEST_F(LayoutHelperTest, LayoutPassesThroughPlainNodes) {
  Node* root = Node::create();
  root->setContentSize(Size(100, 100));
  Node* middle = Node::create();  // not a widget, keeps its size
  middle->setContentSize(Size(50, 20));
  root->addChild(middle);
  Widget* leaf = Widget::create();
  leaf->setPercentPosition(Vec2(100, 50));
  middle->addChild(leaf);
  LayoutHelper::doLayout(root);
  // 100 % of 50 and 50 % of 20, both from the middle node; the root's size would have given (100,
  // 50).
  EXPECT_EQ(leaf->getPosition(), Vec2(50, 10));
  LayoutHelper::doLayout(nullptr);
}

}  // namespace
}  // namespace engine::test
