// What the window's keys, wheel and controllers do, through the session's window path on SDL's
// dummy video driver: events are pushed into SDL's queue as the system would put them there, and
// a small scene shows where they land (a round's own touch listener, a button, a screen that
// covers the round, a scroll view).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/EventListenerKeyboard.hpp"
#include "engine/scene/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Touch.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ScrollView.hpp"
#include "host/desktop/driver/HostHooks.hpp"
#include "host/desktop/driver/HostOptions.hpp"
#include "host/desktop/driver/Session.hpp"

namespace {

namespace fs = std::filesystem;

// What the scene holds, and what reached it.
struct Stage {
  // Parts of the scene.
  bool buttonAtCentre = false;  // a button where the window's centre is (settings' TWITTER)
  bool coveringScreen = false;  // a touch-enabled panel over the whole round (a screen over it)
  bool scrollView = false;      // a list of buttons in a scroll view (the shop's grid)

  // What they heard.
  int roundBegan = 0;
  int roundEnded = 0;
  engine::Vec2 roundAt;
  int buttonPresses = 0;  // any button's, the list's too
  int backKeys = 0;
  engine::ScrollView* list = nullptr;
};

Stage g_stage;

class StageApp final : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1080, 1920);
    director->setAnimationInterval(1.0 / 60.0);
    engine::Scene* scene = engine::Scene::create();

    // The round: a layer that takes every touch that no widget takes.
    engine::Layer* round = engine::Layer::create();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [](engine::Touch* touch, engine::Event*) {
      ++g_stage.roundBegan;
      g_stage.roundAt = touch->getLocation();
      return true;
    };
    touches->onTouchEnded = [](engine::Touch*, engine::Event*) { ++g_stage.roundEnded; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, round);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
      if (key == engine::KeyCode::KEY_BACK) ++g_stage.backKeys;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, round);
    scene->addChild(round);

    if (g_stage.coveringScreen) {
      engine::Panel* cover = engine::Panel::create();
      cover->setContentSize(engine::Size(1080, 1920));
      cover->setTouchEnabled(true);
      scene->addChild(cover);
    }
    if (g_stage.buttonAtCentre) scene->addChild(button(engine::Vec2(540, 960)));
    if (g_stage.scrollView) {
      engine::ScrollView* list = engine::ScrollView::create();
      list->setContentSize(engine::Size(1080, 1200));
      list->setPosition(engine::Vec2(0, 300));
      list->setInnerContainerSize(engine::Size(1080, 4000));
      for (int row = 0; row < 13; ++row) list->addChild(button(engine::Vec2(540, 150 + 300 * row)));
      scene->addChild(list);
      g_stage.list = list;
    }
    director->runWithScene(scene);
    return true;
  }
  // As the game does: the frames stop, and a layer (its pause screen) covers the round.
  void applicationDidEnterBackground() override {
    engine::Director::getInstance()->stopAnimation();
    engine::Director::getInstance()->getRunningScene()->addChild(
        engine::LayerColor::create(engine::Color4B(200, 0, 0, 255), 1080, 1920));
  }
  void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }

 private:
  static engine::Button* button(const engine::Vec2& at) {
    engine::Button* b = engine::Button::create();
    b->setContentSize(engine::Size(280, 280));
    b->setPosition(at);
    b->addTouchEventListener([](engine::Ref*, engine::Widget::TouchEventType type) {
      if (type == engine::Widget::TouchEventType::ENDED) ++g_stage.buttonPresses;
    });
    return b;
  }
};

class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    m_dir = fs::temp_directory_path() / ("zl-window-input-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "assets");
    g_stage = Stage();
    host::hooks().createApplication = [] { return std::make_unique<StageApp>(); };
  }
  void TearDown() override {
    if (m_session) m_session->stop();
    m_session.reset();
    host::hooks().createApplication = nullptr;
    SDL_Quit();
    fs::remove_all(m_dir);
  }

  // Opens the window (540 x 960 points for the 1080 x 1920 design: a design unit is half a point)
  // and runs a frame.
  void open() {
    host::HostOptions options;
    options.noSdk = true;
    options.renderer = host::RendererChoice::Software;
    options.dataDir = (m_dir / "data").string();
    options.assetsDir = (m_dir / "assets").string();
    options.windowWidth = 540;
    options.windowHeight = 960;
    m_session = std::make_unique<host::Session>(options, m_dir.string());
    ASSERT_EQ(m_session->start(), 0);
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(m_session->advance());
  }
  std::uint32_t windowId() const { return m_session->getDevice()->getWindowId(); }

  void key(SDL_Keycode code, bool down, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
  }
  void press(SDL_Keycode code) {
    key(code, true);
    frames(1);
    key(code, false);
    frames(1);
  }
  // The wheel turned by `notches` (positive away from the player) with the pointer at a point of
  // the window.
  void wheel(int notches, int x, int y) {
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(windowId()), x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId();
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
    frames(1);
  }
  float listPosition() const { return g_stage.list->getInnerContainerPosition().y; }
  void windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  // The colour the window shows at its centre.
  SDL_Color shownAtCentre() const {
    SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(windowId()));
    SDL_Color c{0, 0, 0, 0};
    if (shown == nullptr || SDL_LockSurface(shown) != 0) return c;
    const int x = shown->w / 2, y = shown->h / 2;
    const Uint8* row = static_cast<const Uint8*>(shown->pixels) + y * shown->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + x * shown->format->BytesPerPixel, shown->format->BytesPerPixel);
    SDL_GetRGBA(pixel, shown->format, &c.r, &c.g, &c.b, &c.a);
    SDL_UnlockSurface(shown);
    return c;
  }

  fs::path m_dir;
  std::unique_ptr<host::Session> m_session;
};

TEST_F(WindowInputTest, TheSpaceBarIsTheRoundsFingerAndNeverPressesAButton) {
  const struct {
    const char* what;
    bool buttonAtCentre, coveringScreen;
    int roundTouches;
  } cases[] = {
      {"the round alone: at the centre", false, false, 1},
      {"a button at the centre: beside it", true, false, 1},
      {"a screen over the round: nowhere", true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    g_stage.buttonAtCentre = c.buttonAtCentre;
    g_stage.coveringScreen = c.coveringScreen;
    open();
    for (int press = 0; press < 3; ++press) {
      key(SDLK_SPACE, true);
      frames(1);
      key(SDLK_SPACE, true);  // the key held down repeats
      frames(2);
      key(SDLK_SPACE, false);
      frames(1);
    }
    EXPECT_EQ(g_stage.buttonPresses, 0);
    EXPECT_EQ(g_stage.roundBegan, 3 * c.roundTouches);
    EXPECT_EQ(g_stage.roundEnded, 3 * c.roundTouches);
    if (c.roundTouches > 0 && !c.buttonAtCentre) {
      EXPECT_EQ(g_stage.roundAt, engine::Vec2(540, 960));
    }
  }
}

TEST_F(WindowInputTest, TheWheelAndTheScrollKeysScrollTheListAsADragDoesWithoutPressingIt) {
  g_stage.scrollView = true;
  open();
  const float top = listPosition();  // the list shows its top
  const float bottom = 0;            // ... or its bottom

  wheel(-1, 270, 480);  // towards the player, over the list: down the list
  EXPECT_FLOAT_EQ(listPosition(), top + 150);
  wheel(2, 270, 480);  // back up, and past the top
  EXPECT_FLOAT_EQ(listPosition(), top);
  wheel(-1, 270, 100);  // over no list: the list on screen scrolls all the same
  EXPECT_FLOAT_EQ(listPosition(), top + 150);

  const struct {
    SDL_Keycode key;
    float expected;
  } keys[] = {
      {SDLK_DOWN, top + 300},   {SDLK_UP, top + 150}, {SDLK_PAGEDOWN, top + 150 + 960},
      {SDLK_PAGEUP, top + 150}, {SDLK_END, bottom},   {SDLK_HOME, top},
  };
  for (const auto& k : keys) {
    press(k.key);
    EXPECT_FLOAT_EQ(listPosition(), k.expected) << SDL_GetKeyName(k.key);
  }
  EXPECT_EQ(g_stage.buttonPresses, 0);
  EXPECT_EQ(g_stage.roundBegan, 0);
}

TEST_F(WindowInputTest, AListUnderADialogIsLeftAlone) {
  g_stage.scrollView = true;
  open();
  const float top = listPosition();
  // A dialog over the list (a head's mission over the shop) would take the drag: none is made.
  engine::Panel* dialog = engine::Panel::create();
  dialog->setContentSize(engine::Size(1080, 1920));
  dialog->setTouchEnabled(true);
  engine::Director::getInstance()->getRunningScene()->addChild(dialog);
  press(SDLK_DOWN);
  press(SDLK_PAGEDOWN);
  wheel(-1, 270, 480);
  EXPECT_FLOAT_EQ(listPosition(), top);
  EXPECT_EQ(g_stage.buttonPresses, 0);
}

TEST_F(WindowInputTest, AGameControllersSouthButtonIsTheFingerAndStartTheBackKeyPluggedInBeforeOrDuring) {
  // A virtual pad of SDL's with the standard controller layout: button 0 is the south face
  // button, 6 is Start.
  constexpr int kSouth = 0, kStart = 6;
  for (const bool beforeTheStart : {true, false}) {
    SCOPED_TRACE(beforeTheStart ? "plugged in before the start" : "plugged in while playing");
    TearDown();
    SetUp();
    // The dummy driver's window never has the focus, without which SDL keeps a pad's buttons back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    int device = -1;
    if (beforeTheStart) device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    g_stage.buttonAtCentre = true;
    open();
    if (!beforeTheStart) {
      device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
      frames(1);
    }
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();

    auto button = [&](int which, bool down) {
      SDL_JoystickSetVirtualButton(pad, which, down ? SDL_PRESSED : SDL_RELEASED);
      frames(2);
    };
    button(kSouth, true);
    EXPECT_EQ(g_stage.roundBegan, 1);
    EXPECT_EQ(g_stage.roundEnded, 0);
    button(kSouth, false);
    EXPECT_EQ(g_stage.roundEnded, 1);
    EXPECT_EQ(g_stage.buttonPresses, 0);  // beside the button, as the space bar
    button(kStart, true);
    button(kStart, false);
    EXPECT_EQ(g_stage.backKeys, 1);

    // Unplugged with the button held: the finger lifts.
    button(kSouth, true);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    frames(2);
    EXPECT_EQ(g_stage.roundBegan, 2);
    EXPECT_EQ(g_stage.roundEnded, 2);
  }
}

TEST_F(WindowInputTest, GoingToTheBackgroundShowsWhatTheGameCoversTheRoundWithAndExposesRedrawIt) {
  open();
  frames(2);
  EXPECT_NE(shownAtCentre().r, 200) << "the round shows before";

  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // the frames stop: no frame draws the cover
  frames(1);
  EXPECT_EQ(shownAtCentre().r, 200);
  EXPECT_EQ(shownAtCentre().g, 0);

  // The system lost what the window showed and asks for it again.
  SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(windowId()));
  ASSERT_NE(shown, nullptr);
  SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
  ASSERT_EQ(shownAtCentre().r, 0);
  windowEvent(SDL_WINDOWEVENT_EXPOSED);
  frames(2);  // the first look at the queue after the loop slept may come back empty
  EXPECT_EQ(shownAtCentre().r, 200);
}

TEST_F(WindowInputTest, F11AndAltEnterFillTheScreenAndTheNextStartRemembers) {
  open();
  SDL_Window* window = SDL_GetWindowFromID(windowId());
  auto fullscreen = [&] {
    return (SDL_GetWindowFlags(SDL_GetWindowFromID(windowId())) & SDL_WINDOW_FULLSCREEN) != 0;
  };
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(fullscreen());

  press(SDLK_F11);
  EXPECT_TRUE(fullscreen());
  frames(1);
  // The whole dummy display (1024 x 768), the 9 : 16 picture letterboxed in it.
  EXPECT_EQ(m_session->getDevice()->getOutputWidth(), 1024);
  EXPECT_EQ(m_session->getDevice()->getOutputHeight(), 768);
  EXPECT_FLOAT_EQ(m_session->getDevice()->getViewport().size.height, 768);
  EXPECT_FLOAT_EQ(m_session->getDevice()->getViewport().size.width, 432);

  // Remembered: the next start fills the screen at once.
  m_session->stop();
  open();
  EXPECT_TRUE(fullscreen());

  key(SDLK_RETURN, true, KMOD_LALT);
  frames(1);
  key(SDLK_RETURN, false, KMOD_LALT);
  frames(1);
  EXPECT_FALSE(fullscreen());
  press(SDLK_RETURN);  // without Alt: nothing
  EXPECT_FALSE(fullscreen());
  m_session->stop();
  open();
  EXPECT_FALSE(fullscreen());
  EXPECT_EQ(g_stage.roundBegan, 0);
}

}  // namespace
