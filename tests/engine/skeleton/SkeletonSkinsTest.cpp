// Named skins beside the default one, and the bones and constraints only a skin switches on.
#include <gtest/gtest.h>

#include "SkeletonFixture.hpp"

namespace engine::test {
namespace {

// A hero with two weapon skins as the editor exports it: the sword's bone is switched on by the
// knight skin alone; the hat comes from each skin; the body from the default skin.
const char* const kHero = R"({"skeleton": {"spine": "4.1.17"},
  "bones": [{"name": "root"}, {"name": "weapon", "parent": "root", "x": 20, "skin": true},
            {"name": "hand", "parent": "root", "x": -20, "length": 10}, {"name": "aim", "parent": "root", "y": 30}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "sword", "bone": "weapon", "attachment": "sword"},
            {"name": "hat", "bone": "root", "attachment": "hat"}],
  "ik": [{"name": "point", "bones": ["hand"], "target": "aim", "skin": true}],
  "skins": [
    {"name": "default", "attachments": {"body": {"body": {"path": "red", "width": 8, "height": 8}},
                                        "sword": {"sword": {"path": "blue", "width": 4, "height": 16}}}},
    {"name": "knight", "bones": ["weapon"], "ik": ["point"],
     "attachments": {"hat": {"hat": {"path": "blue", "y": 10, "width": 6, "height": 2}}}},
    {"name": "archer", "attachments": {"hat": {"hat": {"path": "red", "y": 10, "width": 6, "height": 4}},
                                       "body": {"body": {"path": "blue", "width": 8, "height": 8}}}}]})";

class SkeletonSkinsTest : public SkeletonFixture {
 protected:
  SkeletonAnimation* hero() {
    auto data = SkeletonData::parse(kHero, Atlas::load("dancer.atlas"), 1, "hero.json");
    EXPECT_NE(data, nullptr) << lastLine();
    return SkeletonAnimation::createWithData(data);
  }
  // The regions drawn, in order, with their heights.
  static std::vector<std::pair<std::string, float>> drawn(SkeletonAnimation* node) {
    QuadRecorder r;
    node->visit(r, AffineTransform::IDENTITY, 255);
    std::vector<std::pair<std::string, float>> out;
    const Texture2D* page = r.quads.empty() ? nullptr : r.quads[0].texture;
    for (const auto& q : r.quads) {
      EXPECT_EQ(q.texture, page);
      const bool left = q.quad.bl.texCoord.x < 0.5f;  // red is the page's left half
      out.emplace_back(left ? "red" : "blue", q.quad.tl.position.y - q.quad.bl.position.y);
    }
    return out;
  }
};

using Drawn = std::vector<std::pair<std::string, float>>;

TEST_F(SkeletonSkinsTest, ASkinOnlyBoneAndItsSlotsShowOnlyWithTheSkinThatListsIt) {
  SkeletonAnimation* node = hero();
  ASSERT_NE(node, nullptr);
  // The default skin alone: the sword's bone is off, so its default-skin picture is not drawn.
  EXPECT_FALSE(node->getSkeleton().findBone("weapon")->isActive());
  EXPECT_EQ(drawn(node), (Drawn{{"red", 8}}));
  EXPECT_EQ(node->getSkinName(), "default");

  ASSERT_TRUE(node->setSkin("knight"));  // the sword from the default skin, the knight's hat
  EXPECT_TRUE(node->getSkeleton().findBone("weapon")->isActive());
  EXPECT_EQ(drawn(node), (Drawn{{"red", 8}, {"blue", 16}, {"blue", 2}}));
  EXPECT_EQ(node->getSkinName(), "knight");

  ASSERT_TRUE(node->setSkin("archer"));  // the archer's own body and hat; no sword
  EXPECT_EQ(drawn(node), (Drawn{{"blue", 8}, {"red", 4}}));

  EXPECT_FALSE(node->setSkin("wizard"));
  EXPECT_TRUE(logged({"hero.json", "no skin \"wizard\""}));
  EXPECT_EQ(node->getSkinName(), "archer");
  ASSERT_TRUE(node->setSkin("default"));
  EXPECT_EQ(drawn(node), (Drawn{{"red", 8}, {"red", 4}}));  // the hat shown stays: no default one
}

TEST_F(SkeletonSkinsTest, ASkinOnlyConstraintActsOnlyWithItsSkin) {
  SkeletonAnimation* node = hero();
  ASSERT_NE(node, nullptr);
  const auto handAngle = [&] {
    const AffineTransform& w = node->getSkeleton().findBone("hand")->getWorldTransform();
    return std::atan2(w.b, w.a) * 180 / 3.14159265f;
  };
  EXPECT_NEAR(handAngle(), 0, 1e-3);
  node->setSkin("knight");  // the hand points at the aim, up and to the right
  EXPECT_NEAR(handAngle(), std::atan2(30.0f, 20.0f) * 180 / 3.14159265f, 1e-2);
  node->setSkin("archer");
  EXPECT_NEAR(handAngle(), 0, 1e-3);
}

TEST_F(SkeletonSkinsTest, AttachmentKeysAndLinkedMeshesFindTheActiveSkinsAttachments) {
  auto data = SkeletonData::parse(R"({"bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root"}],
    "skins": {"default": {"s": {"flag": {"path": "red"}}},
              "blue": {"s": {"flag": {"path": "blue"},
                             "cloth": {"type": "mesh", "path": "red", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                                       "vertices": [0, 0, 8, 0, 0, 8]},
                             "copy": {"type": "linkedmesh", "parent": "cloth", "skin": "blue", "path": "blue"}}}},
    "animations": {"wave": {"slots": {"s": {"attachment": [{"name": "flag"}, {"time": 1, "name": "copy"}]}}}}})",
                                  Atlas::load("dancer.atlas"), 1, "flags.json");
  ASSERT_NE(data, nullptr) << lastLine();
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
  node->setAnimation(0, "wave", false);
  EXPECT_EQ(node->findSlot("s")->getAttachment()->getData().region.name, "red");
  node->setSkin("blue");
  node->setAnimation(0, "wave", false);
  EXPECT_EQ(node->findSlot("s")->getAttachment()->getData().region.name, "blue");
  node->update(1);
  const AttachmentData& copy = node->findSlot("s")->getAttachment()->getData();
  EXPECT_EQ(copy.name, "copy");
  EXPECT_EQ(copy.region.name, "blue");
  EXPECT_EQ(copy.triangles, (std::vector<int>{0, 1, 2}));  // the shape of the blue skin's mesh
}

}  // namespace
}  // namespace engine::test
