/*
 * Gives each test of the game layer a known world: SetUp puts the engine's singletons and the
 * runtime state into a fixed start position, and TearDown empties the caches and the notification
 * centre again. A test then calls addGameLayer, queues touches with press and release, and
 * advances time with frames, which is when queued touches arrive. Results are read from the layer
 * itself, from the sound recorder and from the message counts that observers keep in m_posts. The
 * helpers that alter the course or the flight need addGameLayer to have succeeded first.
 */
#include "tests/support/GameLayerFixture.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/NotificationCenter.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "state/MessageNames.h"
#include "state/RuntimeParam.h"

namespace game::test {

namespace fs = std::filesystem;

namespace {

// Makes an opaque white picture (four bytes a pixel, all 255) and enters it into the texture cache
// under the key, so no image file is needed.
engine::Texture2D* addPicture(const std::string& key, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 255);
  engine::Image* image = engine::Image::create();
  if (!image->initWithRawData(pixels.data(), width, height)) return nullptr;
  return engine::TextureCache::getInstance()->addImage(image, key);
}

}  // namespace

void GameLayerTest::SetUp() {
  m_audio = engine::RecordingAudioEngine::install();
  // The process id keeps test programs running side by side apart. Tests of one process share the
  // folder, so what an earlier one left is removed first.
  m_dir = (fs::temp_directory_path() / ("gamelayer-test-" + std::to_string(::getpid()))).string() + "/";
  fs::remove_all(m_dir);
  fs::create_directories(m_dir + "store");
  fs::create_directories(m_dir + "assets");
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(m_dir + "store/");
  files->setDefaultResourceRootPath(ZL_GAME_FIXTURES);
  // The override folder comes first, so a file written by overrideAsset wins over the fixture of
  // the same name.
  files->setSearchPaths({m_dir + "assets/", "", ZL_GAME_ASSET_DIR});
  engine::UserDefault::resetInstance();
  engine::LayoutLoader::purgeCache();
  engine::SkeletonAnimation::purgeDataCache();

  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setFrameSize(540, 960);
  director->setDesignResolutionSize(1080, 1920);
  engine::clock::setFixedNow(kSeed);

  // This object outlives a test, and TearDown leaves it alone, so values from the test before are
  // overwritten here.
  RuntimeParam* state = RuntimeParam::getInstance();
  state->setGameState(GameState::Home);
  state->setIfCanFuhuo(true);
  state->score = 0;
  state->bgColorStep = false;

  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  // Clearing has to come before the loop, or it would drop the observers just added.
  center->clear();
  for (const char* name : kAllMessageNames) {
    m_posts[name] = 0;
    // The callback holds a pointer to this fixture; TearDown clears the centre before the fixture
    // is destroyed.
    center->addObserver(this, name, [this, name] { ++m_posts[name]; });
  }

  // The pictures the layer asks for, as the main scene would have loaded them.
  engine::Texture2D* sheet = addPicture("ROLE/rolePlist.png", 64, 64);
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  // The regions lie side by side in the 64 × 64 sheet: x 0 to 10 here, x 10 to 42 for the heads,
  // which all share one region.
  frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, 10, 40)),
                         "ROLE/obstacles.png");
  for (int id = 0; id < 20; ++id) {
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(sheet, engine::Rect(10, 0, 32, 32)),
                           "ROLE/ROLE" + std::to_string(id) + ".png");
  }
  // Heights run from 8 to 29, so each of these pictures has a height of its own.
  for (int id = 0; id < 22; ++id) addPicture("ROLE/w" + std::to_string(id) + ".png", 8, 8 + id);
  addPicture("effect/over/t2.png", 64, 64);
}

void GameLayerTest::TearDown() {
  m_layer = nullptr;
  m_scene = nullptr;
  engine::Director::getInstance()->reset();
  engine::NotificationCenter::getInstance()->clear();
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::LayoutLoader::purgeCache();
  engine::SkeletonAnimation::purgeDataCache();
  engine::UserDefault::resetInstance();
  engine::AudioEngine::setInstance(nullptr);
  engine::clock::setFixedNow(std::nullopt);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({""});
  std::error_code ignored;
  // With an error code given, a folder that cannot be removed does not throw out of TearDown.
  fs::remove_all(m_dir, ignored);
}

engine::Scene* GameLayerTest::runScene() {
  m_scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(m_scene);
  return m_scene;
}

gameLayer* GameLayerTest::addGameLayer() {
  if (m_scene == nullptr) runScene();
  m_layer = gameLayer::create();
  // EXPECT is used because gtest's ASSERT macros need a void function; on failure the caller gets
  // null.
  EXPECT_NE(m_layer, nullptr);
  if (m_layer != nullptr) m_scene->addChild(m_layer);
  return m_layer;
}

void GameLayerTest::frames(int count) {
  for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
}

void GameLayerTest::press(int finger) {
  engine::Director::getInstance()->getEventDispatcher()->queueTouchBegan(finger, engine::Vec2(540, 700));
}

void GameLayerTest::release(int finger) {
  engine::Director::getInstance()->getEventDispatcher()->queueTouchEnded(finger, engine::Vec2(540, 700));
}

// The finger stays down afterwards, until the test calls release and runs another frame.
void GameLayerTest::startRound() {
  press();
  frames(1);
}

void GameLayerTest::clearCourse() {
  for (gameLayer::Obstacle& obstacle : m_layer->obstacles) {
    // Sprites leave the scene first, while the list still points to them.
    obstacle.sprite->removeFromParent();
  }
  m_layer->obstacles.clear();
  m_layer->gateXs.clear();
  m_layer->nextBatchX = 0;
}

void GameLayerTest::flyStraight() {
  m_layer->moveReady = false;
}

std::vector<std::string> GameLayerTest::effectsPlayed() const {
  std::vector<std::string> played;
  for (const auto& call : m_audio->getCallsNamed("playEffect")) played.push_back(call.path);
  return played;
}

// Only names in kAllMessageNames are counted; another name gives 0 even if it was posted.
int GameLayerTest::posts(const std::string& name) const {
  auto it = m_posts.find(name);
  return it == m_posts.end() ? 0 : it->second;
}

void GameLayerTest::overrideAsset(const std::string& relative, const std::string& text) {
  const fs::path path = fs::path(m_dir + "assets/") / relative;
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk for the next
  // lookup.
  std::ofstream(path) << text;
}

void GameLayerTest::onlyOverrides() {
  engine::FileUtils::getInstance()->setSearchPaths({m_dir + "assets/"});
}

// A file that cannot be opened gives an empty string, with no failure reported.
std::string GameLayerTest::fixtureText(const std::string& relative) {
  std::ifstream in(std::string(ZL_GAME_FIXTURES) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace game::test
