/*
 * Looks up nodes in a small tree by paths such as "Panel_5/@12", where a step is a name or, after
 * an @, a tag. Each step takes the first match, depth first, strictly below the node found before;
 * only the first step may be the root itself. A lookup that fails gives null and an error naming
 * the step.
 */
#include "host/desktop/driver/NodePath.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/scene/Node.hpp"

namespace {

engine::Node* add(engine::Node* parent, const std::string& name, int tag = engine::kInvalidTag) {
  engine::Node* node = engine::Node::create();
  node->setName(name);
  node->setTag(tag);
  parent->addChild(node);
  return node;
}

// The settings screen's shape: the same button name under several panels.
class NodePath : public testing::Test {
 protected:
  // Both buttons have the same name and the same tag 12, so only the steps before them can tell
  // them apart. The root is retained because nothing else holds it once the pool lets go; the
  // destructor gives that hold back.
  NodePath() {
    root->setName("root");
    root->retain();
    Panel_4 = add(root, "Panel_4", 4);
    Button_5_of_4 = add(Panel_4, "Button_5", 12);
    Panel_5 = add(root, "Panel_5", 5);
    engine::Node* inner = add(Panel_5, "Image_1");
    Button_5_of_5 = add(inner, "Button_5", 12);
    add(Panel_5, "Text_2", 3);
  }
  ~NodePath() override { root->release(); }

  engine::Node* find(const std::string& path) {
    // Cleared so that a message can only come from this lookup.
    error.clear();
    return host::findNodeByPath(*root, path, error);
  }

  // Declared before root, whose initialiser already creates a node and needs the pool in place.
  engine::AutoreleasePool pool;
  engine::Node* root = engine::Node::create();
  engine::Node* Panel_4 = nullptr;
  engine::Node* Panel_5 = nullptr;
  engine::Node* Button_5_of_4 = nullptr;
  engine::Node* Button_5_of_5 = nullptr;
  std::string error;
};

TEST_F(NodePath, EachStepIsSearchedBelowTheLast) {
  const struct {
    const char* path;
    engine::Node* expected;
  } cases[] = {
      {"root", root},                       // the root itself
      {"Button_5", Button_5_of_4},          // the first depth first
      {"Panel_5/Button_5", Button_5_of_5},  // below Panel_5, however deep
      {"Panel_4/Button_5", Button_5_of_4},
      {"root/Panel_5", Panel_5},
      {"@5", Panel_5},
      {"@5/@12", Button_5_of_5},
      {"Panel_5/@12", Button_5_of_5},
      {"@12", Button_5_of_4},
  };
  for (const auto& c : cases) EXPECT_EQ(find(c.path), c.expected) << c.path << ": " << error;
  ASSERT_NE(find("Panel_5/@3"), nullptr);
  EXPECT_EQ(find("Panel_5/@3")->getName(), "Text_2");
}

// The part after "below" is the path up to the failing step, and the node may well exist
// elsewhere: tag 4 belongs to Panel_4.
TEST_F(NodePath, AStepThatFindsNothingIsNamed) {
  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"Button_9", "no node named 'Button_9'"},
      {"@77", "no node tagged 77"},
      {"Panel_4/Text_2", "no node named 'Text_2' below 'Panel_4'"},
      {"Panel_5/Image_1/@4", "no node tagged 4 below 'Panel_5/Image_1'"},
      {"Button_5/Panel_4", "no node named 'Panel_4' below 'Button_5'"},  // below, not beside
      {"Panel_4/Panel_4", "no node named 'Panel_4' below 'Panel_4'"},    // strictly below
      {"Panel_4//Button_5", "has an empty step"},
      {"@x", "'@x' wants a whole number after '@' (a tag)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find(c.path), nullptr) << c.path;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.path << " -> " << error;
  }
}

TEST(NodePathText, StepsAreNamesOrTags) {
  std::vector<host::NodePathStep> steps;
  std::string error;
  ASSERT_TRUE(host::parseNodePath("Panel_5/@-3/Button 5", steps, error)) << error;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_FALSE(steps[0].byTag);
  EXPECT_EQ(steps[0].name, "Panel_5");
  EXPECT_TRUE(steps[1].byTag);
  EXPECT_EQ(steps[1].tag, -3);
  EXPECT_EQ(steps[2].name, "Button 5");
  // Negative tags are fine, as -3 shows, but the last one does not fit a 32-bit int.
  for (const char* bad : {"", "/", "a/", "/a", "a//b", "@", "@1x", "@-", "@99999999999"}) {
    EXPECT_FALSE(host::parseNodePath(bad, steps, error)) << bad;
    // The list still held three steps from the parse above; a failure must leave none behind.
    EXPECT_TRUE(steps.empty()) << bad;
  }
}

}  // namespace
