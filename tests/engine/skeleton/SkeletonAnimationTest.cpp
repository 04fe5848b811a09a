#include "engine/skeleton/SkeletonAnimation.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SkeletonFixture.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"

namespace engine::test {
namespace {

class SkeletonAnimationTest : public SkeletonFixture {
 protected:
  /// The centre of what the slot draws now, in the node's space.
  static Vec2 centreOf(SkeletonAnimation* node, const std::string& slot) {
    SkeletonSlot* s = node->findSlot(slot);
    EXPECT_NE(s, nullptr);
    const float* c = s->getAttachment()->getData().corners;
    const AffineTransform& bone = s->getBone()->getWorldTransform();
    return bone.apply(Vec2((c[0] + c[4]) / 2, (c[1] + c[5]) / 2));
  }
  static void expectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
  }
};

TEST_F(SkeletonAnimationTest, PosesTheSetupThenPlaysAnAnimation) {
  SkeletonAnimation* node = dancer();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getCurrentAnimationName(), "");
  expectNear(centreOf(node, "hand"), Vec2(60, 0));
  EXPECT_EQ(node->getSkeletonBounds(), Rect(-16, -16, 92, 32));

  ASSERT_TRUE(node->setAnimation(0, "animation", true));
  EXPECT_EQ(node->getCurrentAnimationName(), "animation");
  EXPECT_TRUE(node->isCurrentAnimationLooping());
  node->update(0.5f);  // a quarter turn halfway, at three quarters of the size
  expectNear(centreOf(node, "hand"), Vec2(45 * std::cos(0.785398f), 45 * std::sin(0.785398f)));
  node->update(0.5f);  // the loop wraps: back to the start
  expectNear(centreOf(node, "hand"), Vec2(60, 0));
  node->update(0.25f);
  EXPECT_NEAR(node->getTrackTime(), 1.25f, 1e-6);
  EXPECT_NEAR(node->getSkeleton().findBone("arm")->rotation, 22.5f, 1e-3);
}

TEST_F(SkeletonAnimationTest, UpdatesWhileRunningOnStage) {
  SkeletonAnimation* node = dancer();
  node->setAnimation(0, "animation", false);
  scene->addChild(node);
  runFrames(30);  // entered between frames: updated from the first frame on
  EXPECT_NEAR(node->getTrackTime(), 30 / 60.0f, 1e-5);
  node->setTimeScale(2);
  runFrames(1);
  EXPECT_NEAR(node->getTrackTime(), 32 / 60.0f, 1e-5);
  runFrames(60);  // not looping: holds the last pose
  EXPECT_NEAR(node->getSkeleton().findBone("arm")->rotation, 90, 1e-3);
  expectNear(centreOf(node, "hand"), Vec2(0, 30));
}

TEST_F(SkeletonAnimationTest, QueuedAnimationsFollowTheCurrentPass) {
  SkeletonAnimation* node = dancer();
  ASSERT_TRUE(node->addAnimation(0, "animation", true));  // an empty track starts at once
  EXPECT_EQ(node->getCurrentAnimationName(), "animation");
  ASSERT_TRUE(node->addAnimation(0, "hold", false));
  EXPECT_EQ(node->getQueuedAnimationCount(), 1u);
  node->update(0.6f);
  node->update(0.3f);
  EXPECT_EQ(node->getCurrentAnimationName(), "animation");
  node->update(0.2f);  // the loop's pass ends at 1.0: "hold" starts, 0.1 s in
  EXPECT_EQ(node->getCurrentAnimationName(), "hold");
  EXPECT_NEAR(node->getTrackTime(), 0.1f, 1e-5);
  EXPECT_NEAR(node->getSkeleton().findBone("arm")->rotation, 0, 1e-5);  // back to the setup pose
  EXPECT_NEAR(node->getSkeleton().findBone("root")->x, 4, 1e-4);
  node->update(1.0f);  // 1.1: stepped at 40 until 2
  EXPECT_NEAR(node->getSkeleton().findBone("root")->x, 40, 1e-4);
  EXPECT_NEAR(node->findSlot("hand")->getColor().a, 1 - 1.1f / 2, 1e-4);
  EXPECT_NEAR(node->findSlot("hand")->getColor().g, 1 - 1.1f / 2, 1e-4);

  // A positive delay counts from the start of the previous animation; set clears the queue.
  node->setAnimation(0, "animation", true);
  node->addAnimation(0, "hold", true, 0.25f);
  node->update(0.3f);
  EXPECT_EQ(node->getCurrentAnimationName(), "hold");
  node->addAnimation(0, "animation", false);
  node->setAnimation(0, "hold", false);
  EXPECT_EQ(node->getQueuedAnimationCount(), 0u);
  node->clearTracks();
  EXPECT_EQ(node->getCurrentAnimationName(), "");
  node->update(1);  // nothing to play
}

TEST_F(SkeletonAnimationTest, UnknownNamesAreLoggedAndChangeNothing) {
  SkeletonAnimation* node = dancer();
  node->setAnimation(0, "animation", true);
  node->update(0.5f);
  const float rotation = node->getSkeleton().findBone("arm")->rotation;
  EXPECT_FALSE(node->setAnimation(0, "dance", true));
  EXPECT_TRUE(logged({"dancer.json", "no animation \"dance\""}));
  EXPECT_FALSE(node->addAnimation(0, "dance", true));
  EXPECT_FALSE(node->setAnimation(1, "hold", true));
  EXPECT_TRUE(logged({"dancer.json", "only track 0"}));
  EXPECT_EQ(node->getCurrentAnimationName(), "animation");
  EXPECT_EQ(node->getSkeleton().findBone("arm")->rotation, rotation);
  EXPECT_EQ(node->findSlot("CHALLENGE 14!"), nullptr);
  EXPECT_TRUE(logged({"dancer.json", "no slot \"CHALLENGE 14!\""}));
  EXPECT_FALSE(node->setSlotAttachmentAlpha("CHALLENGE 14!", 0));
  EXPECT_EQ(node->findBone("leg"), nullptr);
  EXPECT_TRUE(node->hasAnimation("hold"));
  EXPECT_FALSE(node->hasAnimation("dance"));
}

TEST_F(SkeletonAnimationTest, MissingAndBrokenFilesGiveNull) {
  EXPECT_EQ(SkeletonAnimation::createWithJsonFile("nothere.json", "dancer.atlas"), nullptr);
  EXPECT_TRUE(logged({"nothere.json", "not found"}));
  EXPECT_EQ(SkeletonAnimation::createWithJsonFile("dancer.json", "nothere.atlas"), nullptr);
  EXPECT_TRUE(logged({"nothere.atlas", "not found"}));
  EXPECT_EQ(SkeletonAnimation::createWithJsonFile("dancer.atlas", "dancer.atlas"), nullptr);  // not JSON
  EXPECT_TRUE(logged({"dancer.atlas", "not valid JSON"}));
  EXPECT_EQ(SkeletonAnimation::createWithJsonFile("dancer.json", "dancer.json"), nullptr);  // not an atlas
  EXPECT_EQ(SkeletonAnimation::createWithJsonFile("dancer.json", "dancer.atlas", 0), nullptr);
  EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
}

// Skeleton and atlas files over their size limits are refused from their size, without being read.
TEST_F(SkeletonAnimationTest, FilesOverTheSizeLimitAreRefusedUnread) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("zl-huge-skeleton-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  for (const char* name : {"/huge.json", "/huge.atlas"}) {
    std::ofstream(dir + name).put('{');
    std::filesystem::resize_file(dir + name, std::uintmax_t{1} << 40);  // a terabyte of holes
  }
  const std::string atlas = FileUtils::getInstance()->fullPathForFilename("dancer.atlas");
  EXPECT_EQ(SkeletonAnimation::createWithJsonFile(dir + "/huge.json", atlas), nullptr);
  EXPECT_TRUE(logged({"huge.json", "too large"}));
  EXPECT_EQ(SkeletonAnimation::createWithJsonFile(
                FileUtils::getInstance()->fullPathForFilename("dancer.json"), dir + "/huge.atlas"),
            nullptr);
  EXPECT_TRUE(logged({"huge.atlas", "too large"}));
  std::filesystem::remove_all(dir);
}

TEST_F(SkeletonAnimationTest, LoadsUnderARelativeAssetRoot) {
  // The desktop program takes --assets as given, relative to the working directory.
  const std::string fixtures = ZL_SKELETON_FIXTURES;
  const std::size_t slash = fixtures.rfind('/');
  char saved[4096];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(::chdir(fixtures.substr(0, slash).c_str()), 0);
  FileUtils::getInstance()->setDefaultResourceRootPath(fixtures.substr(slash + 1));
  SkeletonAnimation* node = dancer();
  EXPECT_NE(node, nullptr) << lastLine();
  EXPECT_FALSE(logged({"not valid JSON"}));
  ASSERT_EQ(::chdir(saved), 0);
}

TEST_F(SkeletonAnimationTest, UsesThePageTextureAlreadyInTheCache) {
  // As the package loader does: a picture registered under the page's name before the skeleton
  // is made (here a green one, where the page file is red and blue).
  auto* image = new Image();
  const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile("packaged-page.png");
  ASSERT_TRUE(image->initWithImageData(bytes.data(), bytes.size()));
  Texture2D* packaged = TextureCache::getInstance()->addImage(image, "dancer.png");
  image->release();
  ASSERT_NE(packaged, nullptr);

  SkeletonAnimation* node = dancer();
  ASSERT_NE(node, nullptr);
  QuadRecorder r;
  node->visit(r, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(r.quads.size(), 2u);
  EXPECT_EQ(r.quads[0].texture, packaged);
  EXPECT_EQ(packaged->getPixel(0, 0), Color4B(20, 200, 20, 255));
  EXPECT_EQ(r.calls, 1);  // one page, one blend: one batch
}

TEST_F(SkeletonAnimationTest, DrawsInSlotOrderWithColoursAndTextureCoordinates) {
  SkeletonAnimation* node = dancer();
  node->setPosition(100, 50);
  node->setScale(2);
  node->setOpacity(128);
  node->setColor(Color3B(255, 0, 255));
  scene->addChild(node);
  QuadRecorder r;
  scene->visit(r, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(r.quads.size(), 2u);
  const Quad2D& body = r.quads[0].quad;
  const Quad2D& hand = r.quads[1].quad;
  EXPECT_EQ(body.bl.position, Vec2(100 - 32, 50 - 32));
  EXPECT_EQ(hand.tr.position, Vec2(100 + 2 * 76, 50 + 32));
  EXPECT_EQ(body.bl.color, Color4B(255, 0, 255, 128));
  // The red region is the left half of the page; the picture's top row is the page's top.
  EXPECT_EQ(body.bl.texCoord, Vec2(0, 1));
  EXPECT_EQ(body.tr.texCoord, Vec2(0.5f, 0));
  EXPECT_EQ(hand.bl.texCoord, Vec2(0.5f, 1));

  node->setSlotAttachmentAlpha("hand", 0.5f);
  r.quads.clear();
  node->visit(r, AffineTransform::IDENTITY, 255);
  EXPECT_EQ(r.quads[1].quad.bl.color.a, 64);
  EXPECT_TRUE(node->setSlotAttachmentAlpha("hand", 0));
  r.quads.clear();
  node->visit(r, AffineTransform::IDENTITY, 255);
  EXPECT_EQ(r.quads.size(), 1u);
  // Another skeleton made from the same file keeps its own attachment colours.
  SkeletonAnimation* other = dancer();
  EXPECT_EQ(other->findSlot("hand")->getAttachment()->getColor().a, 1);
}

TEST_F(SkeletonAnimationTest, RotatedRegionsAreTurnedBackUpright) {
  auto atlas =
      Atlas::parse("dancer.png\nsize: 16,8\nr\n  rotate: true\n  xy: 8, 0\n  size: 8, 4\n", "dancer.atlas");
  ASSERT_NE(atlas, nullptr);
  auto data = SkeletonData::parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
      "attachment": "r"}], "skins": {"default": {"s": {"r": {}}}}})",
                                  atlas, 1, "rotated.json");
  ASSERT_NE(data, nullptr);
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
  ASSERT_NE(node, nullptr);
  QuadRecorder r;
  node->visit(r, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(r.quads.size(), 1u);
  const Quad2D& q = r.quads[0].quad;
  EXPECT_EQ(q.bl.position, Vec2(-4, -2));  // upright 8 × 4
  // Packed 4 across and 8 down from (8, 0), turned counter-clockwise: the picture's top edge
  // runs up the packed area's left side, its top-left corner is the packed bottom-left.
  EXPECT_EQ(q.tl.texCoord, Vec2(0.5f, 1));
  EXPECT_EQ(q.tr.texCoord, Vec2(0.5f, 0));
  EXPECT_EQ(q.br.texCoord, Vec2(0.75f, 0));
  EXPECT_EQ(q.bl.texCoord, Vec2(0.75f, 1));
}

TEST_F(SkeletonAnimationTest, MissingPageTextureIsLoggedAndNothingDrawn) {
  auto atlas = Atlas::parse("nothere.png\nr\n  xy: 0, 0\n  size: 8, 8\n", "ghost.atlas");
  auto data = SkeletonData::parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
      "attachment": "r"}], "skins": {"default": {"s": {"r": {}}}}})",
                                  atlas, 1, "ghost.json");
  ASSERT_NE(data, nullptr);
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(logged({"ghost.json", "atlas page \"nothere.png\" could not be loaded"}));
  QuadRecorder r;
  node->visit(r, AffineTransform::IDENTITY, 255);
  EXPECT_TRUE(r.quads.empty());
}

// Headless pictures through the SDL device (software renderer, no display needed).
class SkeletonPictureTest : public SkeletonAnimationTest {
 protected:
  void SetUp() override {
    SkeletonAnimationTest::SetUp();
    SdlRenderer::Settings settings;
    settings.target = SdlRenderer::Target::OFFSCREEN;
    settings.backend = SdlRenderer::Backend::SOFTWARE;
    settings.width = 200;
    settings.height = 200;
    m_device = SdlRenderer::create(settings);
    ASSERT_NE(m_device, nullptr);
  }
  void TearDown() override {
    m_device.reset();
    SkeletonAnimationTest::TearDown();
  }
  /// Draws the scene and returns the colour at a world point.
  Color4B shot(const Vec2& at, const std::string& file = "") {
    m_device->beginFrame(Color4B(0, 0, 0, 255));
    scene->visit(*m_device, AffineTransform::IDENTITY, 255);
    if (!file.empty()) {
      EXPECT_TRUE(m_device->saveScreenshot(file));
    }
    const Vec2 p = m_device->worldToPixel(at);
    const Color4B c = m_device->readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    m_device->present();
    return c;
  }
  static bool isBlue(const Color4B& c) { return c.b > 150 && c.r < 80; }
  static bool isRed(const Color4B& c) { return c.r > 150 && c.b < 80; }

  std::unique_ptr<SdlRenderer> m_device;
};

TEST_F(SkeletonPictureTest, TwoFramesShowTheMotionAndAHiddenSlotIsGone) {
  SkeletonAnimation* node = dancer();
  ASSERT_NE(node, nullptr);
  node->setPosition(60, 60);
  node->setAnimation(0, "animation", true);
  scene->addChild(node);
  const std::string dir = ::testing::TempDir();
  runFrames(1);
  EXPECT_TRUE(isRed(shot(Vec2(60, 60), dir + "skeleton-frame1.png")));
  EXPECT_TRUE(isBlue(shot(Vec2(120, 60))));  // the hand, 60 to the right
  EXPECT_FALSE(isBlue(shot(Vec2(92, 92))));
  runFrames(30);  // half a second on: turned 45° and shrunk to three quarters
  EXPECT_FALSE(isBlue(shot(Vec2(120, 60), dir + "skeleton-frame31.png")));
  EXPECT_TRUE(isBlue(shot(Vec2(92, 92))));
  EXPECT_TRUE(isRed(shot(Vec2(60, 60))));

  node->findSlot("hand")->getAttachment()->setAlpha(0);  // as the waiting screen hides a slot
  EXPECT_FALSE(isBlue(shot(Vec2(92, 92))));
  EXPECT_TRUE(isRed(shot(Vec2(60, 60))));
  node->setOpacity(0);
  EXPECT_FALSE(isRed(shot(Vec2(60, 60))));
}

}  // namespace
}  // namespace engine::test
