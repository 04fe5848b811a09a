/*
 * Checks the text form of a running game: type names, the node tree and the complete dump. Trees
 * are built by hand and compared with exact strings where order matters, so a renamed or reordered
 * key fails here.
 */
#include "host/desktop/DumpWriter.hpp"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"

// A game class as the game writes them: outside the engine's namespace.
class gameLayer : public engine::Node {
 public:
  static gameLayer* create() { return engine::createObject<gameLayer>(); }
};

namespace {

class DumpWriter : public testing::Test {
 protected:
  // Readers are registered for the whole process, so one left behind would add text to the nodes
  // of later tests.
  void TearDown() override { host::clearNodeTextReaders(); }
  // Takes up the objects that the create() calls return, which the tests do not release
  // themselves.
  engine::AutoreleasePool m_pool;
};

TEST_F(DumpWriter, TypeNamesDropTheEngineNamespaceOnly) {
  EXPECT_EQ(host::nodeTypeName(*engine::Scene::create()), "Scene");
  EXPECT_EQ(host::nodeTypeName(*engine::LayerColor::create()), "LayerColor");
  EXPECT_EQ(host::nodeTypeName(*gameLayer::create()), "gameLayer");
}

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
  // Added second but with the lower z, so it must come first in the tree.
  scene->addChild(under, -1);
  host::addNodeTextReader([](const engine::Node& n) -> std::optional<std::string> {
    // An empty result means that this reader has nothing to say about the node, and the dump then
    // has no "text" key, as for "top" below.
    if (n.getName().rfind("label:", 0) != 0) return std::nullopt;
    // The prefix is six characters long, which leaves "hello".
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
  EXPECT_EQ(second.dump(),
            R"({"type":"Node","name":"top","tag":7,"z":5,"visible":false,"position":[10.5,-2.0],)"
            R"("size":[30.0,40.0],"opacity":100})");
}

TEST_F(DumpWriter, TheDumpHasItsPartsInOrderAndTheProfileByKey) {
  host::DumpContent content;
  content.frame = 12;
  content.engineFrames = 10;
  content.score = 3;
  // The flag in the middle marks a boolean: 1 and 0 then print as true and false, while "best"
  // stays the number 42.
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
  // Formatting leaves the content as it was, so a second call gives the same text.
  EXPECT_EQ(host::formatDump(content), text);
}

}  // namespace
