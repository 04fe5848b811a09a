/*
 * Checks what the application object does at launch, with the sound, and when it goes to the
 * background and returns. Constructing a GameApp already has effects outside the object: it
 * installs the factory for the pause layer and becomes the application's single instance. The
 * tests then call the lifecycle methods directly and read the results from the director, the
 * recording audio engine, the scene's children and the shared gameState.
 */
#include "shell/GameApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/pauseLayer.h"
#include "shell/LogoScene.h"
#include "state/ProfileKeys.h"
#include "tests/support/GameFixture.hpp"

namespace {

// The pause screen's layout comes from the screens' fixtures.
class GameAppTest : public game::test::GameFixture {
 protected:
  GameAppTest() : GameFixture(ZL_TEST_FIXTURES "/screens") {}

  // Keeps the static factory, which constructing a GameApp overwrites, so that TearDown can put it
  // back for later tests. The design size, frame interval and statistics differ from what launch
  // sets; the frame size is one that launch must leave alone.
  void SetUp() override {
    GameFixture::SetUp();
    m_savedFactory = RuntimeParam::pauseLayerFactory;
    director()->setDesignResolutionSize(540, 960);
    director()->setFrameSize(540, 960);
    director()->setAnimationInterval(1.0 / 30);
    director()->setDisplayStats(true);
  }
  void TearDown() override {
    RuntimeParam::pauseLayerFactory = m_savedFactory;
    GameFixture::TearDown();
  }

  // Keeps the order of the calls, so comparing the result checks the order of loading as well as
  // the names.
  static std::vector<std::string> paths(const std::vector<engine::RecordingAudioEngine::Call>& calls) {
    std::vector<std::string> out;
    for (const auto& call : calls) out.push_back(call.path);
    return out;
  }

 private:
  RuntimeParam::PauseLayerFactory m_savedFactory = nullptr;
};

TEST_F(GameAppTest, AsksForAFullDrawingSurface) {
  GameApp app;
  const engine::GLContextAttrs attrs = app.getGLContextAttrs();
  // Red, green, blue and alpha with 8 bits each, then 24 for depth and 8 for the stencil, compared
  // as one list.
  EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                              attrs.depthBits, attrs.stencilBits}),
            std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(GameAppTest, LaunchSetsTheViewUpAndRunsTheLogoScene) {
  director()->reset();  // no scene yet, as at a real launch
  director()->setFrameSize(540, 960);
  GameApp app;
  EXPECT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(director()->getFrameSize(), engine::Size(540, 960));  // the host's window, unchanged
  EXPECT_EQ(director()->getDesignResolutionSize(), engine::Size(1080, 1920));
  // The 540 × 960 window has the same proportions as the 1080 × 1920 design, so the whole design
  // area is visible and nothing is cut off.
  EXPECT_EQ(director()->getVisibleSize(), engine::Size(1080, 1920));
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  EXPECT_FALSE(director()->isDisplayStats());

  const std::vector<std::string>& searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
  ASSERT_GE(searchPaths.size(), 3u);
  const std::string root = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
  // Counted from the end, because other paths may stand between the root and the two that launch
  // appends. The size check above keeps the index from wrapping below zero.
  EXPECT_EQ(searchPaths[searchPaths.size() - 2], root + "effect/");
  EXPECT_EQ(searchPaths.back(), root + "temp/");
  EXPECT_EQ(searchPaths.front(), root);  // appended, not put in front

  engine::Scene* running = director()->getRunningScene();
  ASSERT_NE(running, nullptr);
  // The running scene is a plain container whose one child is the logo layer, so the cast is made
  // on the child.
  ASSERT_EQ(running->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<LogoScene*>(running->getChildren()[0]), nullptr);
}

TEST_F(GameAppTest, TheSoundsArePreloadedAndTheMusicAlwaysStarts) {
  for (const bool soundOff : {false, true}) {
    SCOPED_TRACE(soundOff);
    // A new recorder for each turn; otherwise the second turn would also count the first one's
    // calls.
    audio = engine::RecordingAudioEngine::install();
    // True in this key means that the sound is off.
    profile()->setBoolForKey(ProfileKeys::shengyin, soundOff);
    GameApp app;
    app.preloadMusic();
    EXPECT_EQ(paths(audio->getCallsNamed("preloadBackgroundMusic")),
              std::vector<std::string>{"OGG/audio_bgm.ogg"});
    EXPECT_EQ(
        paths(audio->getCallsNamed("preloadEffect")),
        (std::vector<std::string>{"OGG/audio_addscore.ogg", "OGG/audio_click.ogg", "OGG/audio_end_2.ogg",
                                  "OGG/audio_end_3.ogg", "OGG/audio_gift.ogg", "OGG/audio_newecord.ogg",
                                  "OGG/audio_tutorial.ogg", "OGG/audio_coin.ogg", "OGG/audio_novice_gift.ogg",
                                  "OGG/audio_consume_1.ogg", "OGG/audio_consume_2.ogg", "OGG/guang.ogg",
                                  "OGG/headchuxian.ogg", "OGG/shop.ogg", "OGG/add_coin.ogg"}));
    // The music is started once in both turns, whatever the sound setting, and looping. The
    // assertion also guards the index on the next line.
    ASSERT_EQ(audio->getCallsNamed("playBackgroundMusic").size(), 1u);
    EXPECT_TRUE(audio->getCallsNamed("playBackgroundMusic")[0].loop);
    EXPECT_EQ(audio->getBackgroundMusicPath(), "OGG/audio_bgm.ogg");
    // Sound off mutes both volumes; the music plays on, silently.
    EXPECT_EQ(audio->getEffectsVolume(), soundOff ? 0.0f : 1.0f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), soundOff ? 0.0f : 1.0f);
    // The preloads come first, the volumes last.
    const auto calls = audio->getCalls();
    EXPECT_EQ(calls.front().name, "preloadBackgroundMusic");
    EXPECT_EQ(calls.back().name, "setBackgroundMusicVolume");
  }
}

// Walks one application object through all the listed states. Animation and music stop and come
// back in each of them, but only Playing gains a pause layer and changes state, to Paused.
TEST_F(GameAppTest, OnlyARoundGoingToTheBackgroundGetsAPauseLayer) {
  GameApp app;  // installs the pause screen's factory
  struct Case {
    GameState state;
    std::size_t pauseLayers;
    GameState after;
  };
  // The state before, the number of pause layers expected, and the state afterwards.
  const Case cases[] = {
      {GameState::Home, 0, GameState::Home},         {GameState::Playing, 1, GameState::Paused},
      {GameState::GameOver, 0, GameState::GameOver}, {GameState::Paused, 0, GameState::Paused},
      {GameState::Tutorial, 0, GameState::Tutorial}, {GameState::VideoPlaying, 0, GameState::VideoPlaying},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Started anew for each case, so that the pause and the resume are seen on music that is
    // really playing.
    audio->playBackgroundMusic("OGG/audio_bgm.ogg", true);
    RuntimeParam::getInstance()->gameState = c.state;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    std::size_t found = 0;
    for (engine::Node* child : scene->getChildren()) {
      if (child->getName() == "pauseLayer") {
        ++found;
        EXPECT_NE(dynamic_cast<pauseLayer*>(child), nullptr);
      }
    }
    EXPECT_EQ(found, c.pauseLayers);
    EXPECT_EQ(RuntimeParam::getInstance()->gameState, c.after);

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(RuntimeParam::getInstance()->gameState, c.after);  // a paused round stays paused
    // Clears the layer that the Playing case leaves behind, so the next case counts from zero.
    scene->removeChildByName("pauseLayer");
  }
}

TEST_F(GameAppTest, WithSoundOffTheForegroundLeavesTheMusicPaused) {
  profile()->setBoolForKey(ProfileKeys::shengyin, true);
  GameApp app;
  audio->playBackgroundMusic("OGG/audio_bgm.ogg", true);
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_TRUE(director()->isAnimating());
  EXPECT_TRUE(audio->isBackgroundMusicPaused());
  // Counting the calls rules out music that is resumed and then paused again, which the state
  // check alone would miss.
  EXPECT_EQ(audio->countCalls("resumeBackgroundMusic"), 0u);
}

TEST_F(GameAppTest, ANewApplicationObjectTakesThePlaceOfTheOldOne) {
  auto first = std::make_unique<GameApp>();
  EXPECT_EQ(engine::Application::getInstance(), first.get());
  auto second = std::make_unique<GameApp>();
  // Both objects exist when the assignment destroys the old one. Its destructor must not clear the
  // instance, which already points to the newer object; only destroying that one leaves null.
  first = std::move(second);  // the old one is destroyed
  EXPECT_EQ(engine::Application::getInstance(), first.get());
  first.reset();
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
