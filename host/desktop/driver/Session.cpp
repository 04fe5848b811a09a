#include "host/desktop/driver/Session.hpp"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/app/Application.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/RecordingAudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/font/FontRasterizer.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/label/Label.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlaudio/SdlAudioEngine.hpp"
#include "engine/sdlfont/SdlFontRasterizer.hpp"
#include "engine/sdlrender/SceneRenderer.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "engine/sdlrender/TextureHooks.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "host/desktop/driver/AlsaQuiet.hpp"
#include "host/desktop/driver/DataFolder.hpp"
#include "host/desktop/driver/DemoScene.hpp"
#include "host/desktop/driver/DesktopSettings.hpp"
#include "host/desktop/driver/DumpWriter.hpp"
#include "host/desktop/driver/EchoText.hpp"
#include "host/desktop/driver/HostHooks.hpp"
#include "host/desktop/driver/LayoutPreview.hpp"
#include "host/desktop/driver/NodePath.hpp"
#include "host/desktop/driver/PackageCopy.hpp"
#include "host/desktop/driver/ProfileSeed.hpp"
#include "host/desktop/driver/SkeletonPreview.hpp"
#include "host/desktop/driver/TouchTargets.hpp"
#include "host/desktop/driver/UrlOpener.hpp"
#include "host/desktop/driver/WindowPlacement.hpp"
#include "host/desktop/driver/X11WindowWatch.hpp"

namespace host {

namespace {

// The phone screen the window stands for, in pixels.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int kTallScreenHeight = 1170;  // a notched phone's 19.5 : 9

// Game frames in a second of the fixed clock.
constexpr long long kFramesPerSecond = 60;

// Touch fingers by source.
constexpr int kMouseFinger = 0;
constexpr int kScriptFinger = 0;
constexpr int kRoundFinger = 1;      // the space bar and a game controller's button
constexpr int kScrollFinger = 1000;  // the wheel's and the scroll keys' drags (touch screens count from 2)

// What holds the round's finger down (each a bit).
constexpr unsigned int kSpaceBarHolds = 1;
constexpr unsigned int kControllerHolds = 2;

// Scrolling with the wheel and the keys, in design units: a wheel notch or an arrow key's press,
// and a page's share of the view's height.
constexpr float kWheelNotch = 150.0f;
constexpr float kScrollPage = 0.8f;

// How long the window's loop sleeps at most while the game is stopped in the background, in ms.
constexpr int kStillWaitMs = 250;

// Headless sound calls kept on record: the latest few, so that a long soak's record stays small.
constexpr std::size_t kRecordedSoundCalls = 1000;

void complain(const std::string& message) {
  std::fprintf(stderr, "zephyrline: %s\n", message.c_str());
}

// Reads a whole regular file; false with the reason when it is missing, not a file (a folder
// reads as nothing, which must not pass for an empty script) or cannot be read.
bool readFile(const std::string& path, std::string& out, std::string& reason) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  out.clear();
  char buffer[65536];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  if (failed) reason = std::strerror(errno);
  std::fclose(file);
  return !failed;
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void installTextReaders() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  addNodeTextReader([](const engine::Node& node) -> std::optional<std::string> {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) return label->getString();
    if (const auto* text = dynamic_cast<const engine::Text*>(&node)) return text->getString();
    if (const auto* button = dynamic_cast<const engine::Button*>(&node)) {
      if (!button->getTitleText().empty()) return button->getTitleText();
    }
    return std::nullopt;
  });
}

// Takes SDL's pending events (nothing else reads them headless, so the queue stays empty) and
// tells whether one of them asks to quit (Ctrl-C, SIGTERM).
bool quitRequested() {
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) quit = true;
  }
  return quit;
}

engine::KeyCode keyCode(const std::string& name) {
  return name == "menu" ? engine::KeyCode::KEY_MENU : engine::KeyCode::KEY_BACK;
}

}  // namespace

Session::Session(HostOptions options, std::string programDir)
    : m_options(std::move(options)), m_programDir(std::move(programDir)) {}

Session::~Session() {
  tearDown();
}

int Session::run() {
  const int code = start();
  if (code != 0) return code;
  while (advance()) {
  }
  return stop();
}

int Session::start() {
  const int code = prepare();
  if (code != 0) {
    tearDown();
    return code;
  }
  m_running = true;
  m_exitCode = 0;
  // Frames to run: --frames, else the recording's length, else (headless, without a script) 60;
  // in the window without --frames, until it is closed (-1).
  m_targetFrames = -1;
  if (m_options.frames) {
    m_targetFrames = *m_options.frames;
  } else if (m_replay) {
    m_targetFrames = m_replay->endFrame ? *m_replay->endFrame
                                        : (m_replay->entries.empty() ? 0 : m_replay->entries.back().frame);
  } else if (m_options.headless && !m_soak) {
    m_targetFrames = m_script ? 0 : (m_options.showLayoutPath.empty() ? 60 : 1);
  }
  return 0;
}

int Session::stop() {
  if (!m_running) return m_exitCode;
  m_running = false;
  return finish(m_exitCode);
}

std::string Session::prepareDataFolder() {
  const DataFolder folder =
      chooseDataFolder(m_options, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), std::getenv("TMPDIR"));
  if (!folder.error.empty()) {
    complain(folder.error);
    return "";
  }
  if (folder.temporary) {
    m_temporaryDataDir = folder.path;
    complain(folder.because + " plays in a fresh data folder, " + folder.path +
             ", removed at the end: the player's own profile is left as it is (--data-dir names the "
             "folder to use)");
  }
  if (!engine::FileUtils::getInstance()->createDirectories(folder.path)) {
    complain("cannot create the data folder " + folder.path);
    return "";
  }
  return folder.path;
}

int Session::prepare() {
  engine::setLogStderrPriority(m_options.verbose ? engine::LogPriority::DEBUG : engine::LogPriority::INFO);
  // Files named on the command line are read (or created) first, so a bad one is refused at once.
  std::optional<ProfileEntries> profile;
  if (const int code = readCommandLineFiles(profile)) return code;
  setClock();
  std::string assets, dataDir;
  if (const int code = setUpFolders(profile, assets, dataDir)) return code;
  if (const int code = createApplication()) return code;
  if (const int code = openDevice(m_app->getGLContextAttrs())) return code;
  installServices();
  if (const int code = startPlatform(assets, dataDir)) return code;
  return launch();
}

int Session::readCommandLineFiles(std::optional<ProfileEntries>& profile) {
  if (!m_options.scriptPath.empty()) {
    std::string text, reason;
    if (!readFile(m_options.scriptPath, text, reason)) {
      complain("cannot read the script " + m_options.scriptPath + ": " + reason);
      return 2;
    }
    const ParsedScript script = parseScript(text, hasPlatformCallback, hasSdkCall);
    if (!script.ok) {
      complain(m_options.scriptPath + ":" + std::to_string(script.errorLine) + ": " + script.error);
      return 2;
    }
    m_scriptSteps = script.steps;
  }
  if (!m_options.profilePath.empty()) {
    std::string text, error;
    ProfileEntries entries;
    if (!readFile(m_options.profilePath, text, error)) {
      complain("cannot read the profile " + m_options.profilePath + ": " + error);
      return 2;
    }
    if (!parseProfileJson(text, entries, error)) {
      complain(m_options.profilePath + ": " + error);
      return 2;
    }
    profile = std::move(entries);
  }
  if (!m_options.replayPath.empty()) {
    std::string text, error;
    Recording recording;
    if (!readFile(m_options.replayPath, text, error)) {
      complain("cannot read the recording " + m_options.replayPath + ": " + error);
      return 2;
    }
    if (!parseRecording(text, recording, error)) {
      complain(m_options.replayPath + ": " + error);
      return 2;
    }
    // The recording's clock and screen unless the command line says otherwise.
    if (!m_options.seed)
      m_options.seed = recording.seed;
    else if (recording.seed && *recording.seed != *m_options.seed)
      complain("warning: --seed differs from the recording's; the replay may differ");
    if (!m_options.date)
      m_options.date = recording.date;
    else if (recording.date && *recording.date != *m_options.date)
      complain("warning: --date differs from the recording's; the replay may differ");
    m_options.tall = m_options.tall || recording.tall;
    if (!profile)
      profile = recording.profile;
    else if (recording.profile && formatProfileJson(*recording.profile) != formatProfileJson(*profile))
      complain("warning: --profile differs from the recording's; the replay may differ");
    // A recording's steps follow the rule of a script's: a callback this program does not know
    // is refused before the session starts.
    for (const Recording::Entry& entry : recording.entries) {
      if (entry.event.kind == InputEvent::Kind::Callback && !hasPlatformCallback(entry.event.name)) {
        complain(m_options.replayPath + ": line " + std::to_string(entry.line) +
                 ": unknown platform callback '" + echoText(entry.event.name) + "'");
        return 2;
      }
    }
    m_replay = std::move(recording);
  }
  return 0;
}

void Session::setClock() {
  // The clock the game sees (with --seed it moves on with the frames, see advance).
  engine::clock::setFixedNow(
      m_options.seed ? std::optional<std::time_t>(static_cast<std::time_t>(*m_options.seed)) : std::nullopt);
  engine::clock::setFixedLocalDate(m_options.date);
}

int Session::setUpFolders(const std::optional<ProfileEntries>& profile, std::string& assets,
                          std::string& dataDir) {
  // Assets and the writable folder.
  assets = m_options.assetsDir;
  if (assets.empty()) {
    assets = findAssetDir(m_programDir);
    if (assets.empty()) {
      complain("no asset folder next to the program (looked in " + m_programDir +
               "); give one with --assets DIR");
      return 1;
    }
  } else if (!isDirectory(assets)) {
    // Like a data folder that cannot be had: the command line is well-formed, the folder unusable.
    complain("option --assets '" + assets + "': not a folder");
    return 1;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(assets);
  dataDir = prepareDataFolder();
  if (dataDir.empty()) return 1;
  files->setWritablePath(dataDir);
  engine::UserDefault::resetInstance();  // opens in the new writable folder on first use
  if (profile && !replaceProfile(*engine::UserDefault::getInstance(), *profile)) {
    // The run would start from a profile the data folder does not hold.
    complain(
        "cannot save the profile " +
        (m_options.profilePath.empty() ? "of the recording " + m_options.replayPath : m_options.profilePath) +
        " in the data folder " + dataDir + " (see the lines above)");
    return 1;
  }
  if (!m_options.recordPath.empty()) {
    Recording header;
    header.seed = m_options.seed;
    header.date = m_options.date;
    header.tall = m_options.tall;
    // The profile the session starts from, given or found, so that a replay starts from it too.
    header.profile = profile ? *profile : engine::UserDefault::getInstance()->getAllEntries();
    std::string error;
    if (!m_recorder.open(m_options.recordPath, header, error)) {
      complain(error);
      return 1;  // a well-formed command line whose output cannot be written
    }
  }

  return 0;
}

int Session::createApplication() {
  // The application object (the skeleton or layout preview, the game's, or the demo when asked for
  // or when there is no game); it says what the drawing surface should hold before the device is
  // made, and launches below.
  if (!m_options.skeletonJson.empty()) {
    SkeletonPreviewRequest preview;
    preview.json = m_options.skeletonJson;
    preview.atlas = m_options.skeletonAtlas;
    preview.animation = m_options.skeletonAnimation;
    preview.frame = m_options.previewFrame;
    m_app = std::make_unique<SkeletonPreviewApp>(std::move(preview));
  } else if (!m_options.showLayoutPath.empty()) {
    // A layout file on disk, as an editor names it, or else an asset name.
    std::string layout = m_options.showLayoutPath;
    if (layout[0] != '/' && isRegularFile(layout)) {
      char cwd[4096];
      if (::getcwd(cwd, sizeof cwd) != nullptr) layout = std::string(cwd) + "/" + layout;
    }
    m_app = std::make_unique<LayoutPreviewApp>(layout, static_cast<int>(m_options.previewFrame.value_or(0)),
                                               m_options.tall);
  } else if (!m_options.demo && hooks().createApplication) {
    m_app = hooks().createApplication();
  } else {
    m_app = std::make_unique<DemoApp>();
  }
  if (!m_app) {
    complain("the application did not launch");
    return 1;
  }
  return 0;
}

int Session::openDevice(const engine::GLContextAttrs& surface) {
  // The screen and the drawing device.
  const int screenHeight = m_options.tall ? kTallScreenHeight : kScreenHeight;
  engine::SdlRenderer::Settings settings;
  settings.target =
      m_options.headless ? engine::SdlRenderer::Target::OFFSCREEN : engine::SdlRenderer::Target::WINDOW;
  switch (m_options.renderer) {
    case RendererChoice::Software:
      settings.backend = engine::SdlRenderer::Backend::SOFTWARE;
      break;
    case RendererChoice::OpenGLES2:
      settings.backend = engine::SdlRenderer::Backend::OPENGLES2;
      break;
    case RendererChoice::Auto:
    case RendererChoice::OpenGL:
      settings.backend = engine::SdlRenderer::Backend::OPENGL;
      break;
  }
  settings.fallbackToSoftware = m_options.renderer == RendererChoice::Auto;
  // --window as given; otherwise the phone's screen, in the window as large as the display takes.
  const bool sizeGiven = m_options.windowWidth > 0 && m_options.windowHeight > 0;
  const WindowSize phone{kScreenWidth, screenHeight};
  settings.width = sizeGiven ? m_options.windowWidth : phone.width;
  settings.height = sizeGiven ? m_options.windowHeight : phone.height;
  settings.title = "Zephyrline";
  settings.resizable = true;
  settings.vsync = false;  // frames are paced by the clock, whatever the display's refresh rate
  settings.redBits = surface.redBits;
  settings.greenBits = surface.greenBits;
  settings.blueBits = surface.blueBits;
  settings.alphaBits = surface.alphaBits;
  settings.depthBits = surface.depthBits;
  settings.stencilBits = surface.stencilBits;
  if (!m_options.headless) {
    // The click that gives the window the focus back goes to the game too (X11 drops it by
    // default): it may land on the pause screen's resume button.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    prepareX11WindowWatch();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      complain(std::string("no display to open a window on (") + SDL_GetError() +
               "); run with --headless to play without one");
      return 1;
    }
    m_videoStarted = true;
    // Without a display SDL settles for its offscreen or dummy driver, whose window nobody sees;
    // only a user who names such a driver (SDL_VIDEODRIVER) gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver != nullptr && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (invisible && (asked == nullptr || std::string(asked) != driver)) {
      complain(
          "no display to open a window on (no X11 or Wayland display found; is DISPLAY set?); "
          "run with --headless to play without one");
      return 1;
    }
    m_controllers.start();
    if (!sizeGiven) {
      const WindowSize size = sizeForDisplay(phone);
      settings.width = size.width;
      settings.height = size.height;
    }
  }
  m_device = engine::SdlRenderer::create(settings);
  if (!m_device) {
    complain(m_options.headless ? "cannot draw offscreen (see the lines above)"
                                : "cannot open the window (see the lines above)");
    return 1;
  }
  if (!m_options.headless && !sizeGiven) fitWindowToDisplay(m_device->getWindowId(), phone);
  if (!m_options.headless) {
    watchX11Window(m_device->getWindowId());
    if (readDesktopSettings(engine::FileUtils::getInstance()->getWritablePath()).fullscreen)
      setFullscreen(true, false);
  }
  m_sceneRenderer = std::make_unique<engine::SceneRenderer>(*m_device);
  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize(static_cast<float>(kScreenWidth), static_cast<float>(screenHeight));
  // Headless with no picture or dump asked for (and no script that may ask for one), nothing is
  // looked at: the frames run without drawing, the round's logic unchanged, so a long bot run is fast.
  const bool nothingLooksAtFrames = m_options.headless && m_options.screenshotPath.empty() &&
                                    m_options.dumpPath.empty() && m_options.scriptPath.empty();
  if (!nothingLooksAtFrames) {
    director->setRenderer(m_sceneRenderer.get());
    // Each picture the game loads is decoded straight into the device's texture, a band of rows
    // at a time, so that no whole copy of it is made on the way; one the device cannot take so
    // goes to it at once when decoded, and leaves the engine's memory before the next is decoded.
    engine::installTextureHooks(*engine::TextureCache::getInstance(), *m_device);
  }

  return 0;
}

void Session::installServices() {
  // Sound: the system's device in the window (the dummy one when there is none). Headless the
  // sound is silent, so no device is opened and no sound decoded: the game's calls are recorded
  // with the state a device would keep (the music playing or paused, which the soak checks).
  if (m_options.headless) {
    // Without an audio device it is SDL's event subsystem alone that turns Ctrl-C and SIGTERM
    // into the quit request the frame loop looks for.
    m_eventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    engine::RecordingAudioEngine::install()->setCallLimit(kRecordedSoundCalls);
    engine::logPrint(engine::LogPriority::INFO, "audio",
                     "silent: no device opened, the sound calls recorded");
  } else {
    quietAlsaErrors();
    engine::SdlAudioEngine::Settings audio;
    if (auto backend = engine::SdlAudioEngine::create(audio)) {
      engine::AudioEngine::setInstance(std::move(backend));
    } else {
      complain("warning: no sound device; running silent");
    }
  }

  // Text: glyphs from SDL2_ttf.
  if (auto fonts = engine::SdlFontRasterizer::create()) {
    engine::FontRasterizer::setInstance(std::move(fonts));
  } else {
    complain("warning: no font rasteriser; texts are left out");
  }

  installTextReaders();
  engine::Application::setUrlOpener(makeUrlOpener(m_options.headless, stderr));
}

int Session::startPlatform(const std::string& assets, const std::string& dataDir) {
  const bool showLayout = !m_options.showLayoutPath.empty();
  if (m_options.noSdk || showLayout) {
    // The copy of the texture package is the SDK's work at launch; without it the host does it.
    const std::string error = copyPackageWithoutSdk(assets, dataDir);
    if (!error.empty()) complain("warning: " + error);
  }
  if (!showLayout && !m_options.noSdk && hooks().startSdk) {
    if (!hooks().startSdk(m_options)) {
      complain("the platform SDK stand-in did not start (see the lines above); --no-sdk runs without it");
      return 1;
    }
    m_sdkStarted = true;
  }

  return 0;
}

int Session::launch() {
  const bool showLayout = !m_options.showLayoutPath.empty();
  if (!m_app->applicationDidFinishLaunching()) {
    if (showLayout) {
      complain("cannot show the layout " + m_options.showLayoutPath + " (see the lines above)");
      return 2;
    }
    complain("the application did not launch");
    return 1;
  }
  if (!m_scriptSteps.empty() || !m_options.scriptPath.empty()) {
    m_scriptName = m_options.scriptPath;
    m_script = std::make_unique<ScriptRunner>(m_scriptSteps, *this);
  }
  if (m_options.soakRounds) {
    if (!hooks().createSoak) {
      complain("this program has no soak (--soak needs the game)");
      return 1;
    }
    m_soak = hooks().createSoak(m_options, *this);
  }
  m_pacer.emplace(
      FramePacer::Clock{[] { return static_cast<unsigned long long>(SDL_GetPerformanceCounter()); },
                        SDL_GetPerformanceFrequency(), [](unsigned int ms) { SDL_Delay(ms); }});
  return 0;
}

bool Session::advance() {
  if (!m_running) return false;
  auto over = [this](int code) {
    m_exitCode = code;
    return false;
  };
  // A window destroyed from outside ends the session as a closed one does.
  if (!m_options.headless && (!pumpWindowEvents() || x11WindowGone())) return over(0);
  // Headless nothing reads the window's events, where SDL turns Ctrl-C and SIGTERM into a quit
  // request: without this look a headless run could not be interrupted.
  if (m_options.headless && quitRequested()) return over(0);
  bool scriptWantsFrame = false;
  if (m_script) {
    const ScriptRunner::Status status = m_script->beforeFrame();
    if (status == ScriptRunner::Status::Failed) {
      complain(m_scriptName + ":" + std::to_string(m_script->errorLine()) + ": " + m_script->error());
      return over(2);
    }
    scriptWantsFrame = status == ScriptRunner::Status::NeedsFrame;
  }
  if (!scriptWantsFrame && m_targetFrames >= 0 && m_frame >= m_targetFrames) return over(0);
  if (m_soak && !m_soak->beforeFrame()) return over(m_soak->exitCode());

  // The fixed clock keeps game time: a second each 60 frames from --seed, in the window as
  // headless. A round seeds its course with the time, so the rounds of a session differ as a
  // player's do, and a replay sees the same times.
  if (m_options.seed)
    engine::clock::setFixedNow(static_cast<std::time_t>(*m_options.seed + m_frame / kFramesPerSecond));

  if (m_replay) {
    const auto& entries = m_replay->entries;
    while (m_replayNext < entries.size() && entries[m_replayNext].frame <= m_frame + 1) {
      const Recording::Entry& entry = entries[m_replayNext++];
      const std::string error = handOver(entry.event);
      if (!error.empty()) {
        // A step that fails ends the replay as it ends a script.
        complain(m_options.replayPath + ": line " + std::to_string(entry.line) + ": " + error);
        return over(2);
      }
    }
  }
  if (m_options.bot && hooks().botTouch) {
    engine::Vec2 point;
    const bool down = hooks().botTouch(m_botDown, point);
    if (down != m_botDown) down ? touchBegan(point) : touchEnded(point);
    m_botDown = down;
  }
  engine::Director* director = engine::Director::getInstance();
  director->mainLoop();
  ++m_frame;
  if (director->isEnded()) return over(0);
  if (!m_options.headless) paceFrame();
  return true;
}

int Session::finish(int code) {
  if (m_soak) m_soak->finish(m_frame);
  if (code == 0 && !m_options.screenshotPath.empty()) {
    const std::string error = screenshot(m_options.screenshotPath);
    if (!error.empty()) {
      complain(error);
      code = 1;
    }
  }
  if (code == 0 && !m_options.dumpPath.empty()) {
    const std::string error = dump(m_options.dumpPath);
    if (!error.empty()) {
      complain(error);
      code = 1;
    }
  }
  if (!m_recorder.finish(m_frame)) {
    complain(m_recorder.getError());
    if (code == 0) code = 1;
  }
  if (code != 0 && !m_temporaryDataDir.empty()) {
    complain("the data folder " + m_temporaryDataDir + " is kept, since the session did not end well");
    m_temporaryDataDir.clear();
  }
  tearDown();
  return code;
}

void Session::tearDown() {
  m_soak.reset();  // before the scenes go: it observes the game's messages
  if (m_sdkStarted && hooks().stopSdk) hooks().stopSdk();
  m_sdkStarted = false;
  engine::Director* director = engine::Director::getInstance();
  if (m_device || m_app) {
    director->reset();  // the scenes exit and are released while the application still exists
    director->setRenderer(nullptr);
  }
  m_script.reset();
  m_app.reset();
  engine::removeTextureHooks(*engine::TextureCache::getInstance());
  m_sceneRenderer.reset();
  if (m_device) settleGoneX11Window(m_device->getWindowId());
  m_device.reset();
  engine::AudioEngine::setInstance(nullptr);
  engine::FontRasterizer::setInstance(nullptr);
  engine::Application::setUrlOpener(nullptr);
  engine::UserDefault::resetInstance();
  engine::clock::setFixedNow(std::nullopt);
  engine::clock::setFixedLocalDate(std::nullopt);
  m_controllers.stop();
  if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  m_videoStarted = false;
  if (m_eventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  m_eventsStarted = false;
  if (!m_temporaryDataDir.empty() && !removeDataFolder(m_temporaryDataDir))
    complain("warning: the data folder " + m_temporaryDataDir + " could not be removed");
  m_temporaryDataDir.clear();
}

// ---- Input ------------------------------------------------------------------------------------

std::string Session::handOver(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  if (event.kind == Kind::Background && m_inBackground) return "";
  if (event.kind == Kind::Foreground && !m_inBackground) return "";
  m_recorder.write(m_frame + 1, event);

  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  const engine::Vec2 at(event.x, event.y);
  switch (event.kind) {
    case Kind::TouchBegan:
      events->queueTouchBegan(event.id, at);
      break;
    case Kind::TouchMoved:
      events->queueTouchMoved(event.id, at);
      break;
    case Kind::TouchEnded:
      events->queueTouchEnded(event.id, at);
      break;
    case Kind::TouchCancelled:
      events->queueTouchCancelled(event.id, at);
      break;
    case Kind::KeyPressed:
      events->queueKeyPressed(keyCode(event.name));
      break;
    case Kind::KeyReleased:
      events->queueKeyReleased(keyCode(event.name));
      break;
    case Kind::Background:
      m_inBackground = true;
      if (m_app) m_app->applicationDidEnterBackground();
      if (!m_options.headless) showStill();
      break;
    case Kind::Foreground:
      m_inBackground = false;
      if (m_app) m_app->applicationWillEnterForeground();
      break;
    case Kind::ProfileSet: {
      engine::UserDefault::Entry entry;
      if (event.args.size() == 1 && parseProfileValue(event.args[0], entry)) {
        if (entry.isBool)
          engine::UserDefault::getInstance()->setBoolForKey(event.name.c_str(), entry.value != 0);
        else
          engine::UserDefault::getInstance()->setIntegerForKey(event.name.c_str(), entry.value);
      }
      break;
    }
    case Kind::ProfileDelete:
      engine::UserDefault::getInstance()->deleteValueForKey(event.name.c_str());
      break;
    case Kind::Callback:
      return deliverPlatformCallback(event.name, event.args);
  }
  return "";
}

void Session::touchEvent(InputEvent::Kind kind, int id, const engine::Vec2& point) {
  InputEvent e;
  e.kind = kind;
  e.id = id;
  e.x = point.x;
  e.y = point.y;
  handOver(e);
}

void Session::touchBegan(const engine::Vec2& point) {
  touchEvent(InputEvent::Kind::TouchBegan, kScriptFinger, point);
}
void Session::touchMoved(const engine::Vec2& point) {
  touchEvent(InputEvent::Kind::TouchMoved, kScriptFinger, point);
}
void Session::touchEnded(const engine::Vec2& point) {
  touchEvent(InputEvent::Kind::TouchEnded, kScriptFinger, point);
}

void Session::backKey() {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyPressed;
  e.name = "back";
  handOver(e);
  e.kind = InputEvent::Kind::KeyReleased;
  handOver(e);
}

void Session::enterBackground() {
  InputEvent e;
  e.kind = InputEvent::Kind::Background;
  handOver(e);
}

void Session::enterForeground() {
  InputEvent e;
  e.kind = InputEvent::Kind::Foreground;
  handOver(e);
}

std::string Session::callback(const std::string& name, const std::vector<std::string>& args) {
  if (!hasPlatformCallback(name)) return "unknown platform callback '" + echoText(name) + "'";
  InputEvent e;
  e.kind = InputEvent::Kind::Callback;
  e.name = name;
  e.args = args;
  m_recorder.write(m_frame + 1, e);
  return deliverPlatformCallback(name, args);
}

void Session::setProfileValue(const engine::UserDefault::Entry& entry) {
  InputEvent e;
  e.kind = InputEvent::Kind::ProfileSet;
  e.name = entry.key;
  e.args = {formatProfileValue(entry)};
  handOver(e);
}

void Session::deleteProfileValue(const std::string& key) {
  InputEvent e;
  e.kind = InputEvent::Kind::ProfileDelete;
  e.name = key;
  handOver(e);
}

// SDK calls are not recorded: what they lead to arrives from the SDK's own threads, at times a
// replay cannot reproduce; a replay sees only the input and the injected callbacks.
std::string Session::sdkCall(const std::string& name, const std::vector<std::string>& args) {
  return makeSdkCall(name, args);
}

std::string Session::nodeCentre(const std::string& path, engine::Vec2& centre) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return "no scene runs to find '" + echoText(path) + "' in";
  std::string error;
  const engine::Node* node = findNodeByPath(*scene, path, error);
  if (node == nullptr) return error + " in the running scene";
  const engine::Size size = node->getContentSize();
  centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  return "";
}

// ---- Output -----------------------------------------------------------------------------------

std::string Session::screenshot(const std::string& path) {
  if (!m_sceneRenderer) return "cannot write the screenshot " + echoText(path) + ": nothing draws";
  if (!m_sceneRenderer->saveScreenshot(engine::Director::getInstance()->getStageScene(), path)) {
    return "cannot write the screenshot " + echoText(path);
  }
  return "";
}

std::string Session::dump(const std::string& path) {
  engine::Director* director = engine::Director::getInstance();
  DumpContent content;
  content.frame = m_frame;
  content.engineFrames = director->getTotalFrames();
  if (hooks().gameState) content.gameState = hooks().gameState();
  if (hooks().score) content.score = hooks().score();
  content.profile = dumpProfile(engine::UserDefault::getInstance()->getAllEntries());
  if (engine::Scene* scene = director->getRunningScene()) content.scene = dumpNodeTree(*scene);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << formatDump(content);
  out.close();
  if (!out) return "cannot write the dump " + echoText(path);
  return "";
}

// ---- The window -------------------------------------------------------------------------------

engine::Size Session::windowPoints() const {
  SDL_Window* window = SDL_GetWindowFromID(m_device->getWindowId());
  int ww = 0, wh = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &ww, &wh);
  return engine::Size(static_cast<float>(ww), static_cast<float>(wh));
}

std::optional<engine::Vec2> Session::windowToDesign(float x, float y, bool mustBeInside) const {
  const engine::Size window = windowPoints();
  if (window.width <= 0 || window.height <= 0) return std::nullopt;
  // Window points to output pixels (they differ on high-density displays).
  const float px = x * static_cast<float>(m_device->getOutputWidth()) / window.width;
  const float py = y * static_cast<float>(m_device->getOutputHeight()) / window.height;
  const engine::Rect& viewport = m_device->getViewport();
  if (viewport.size.width <= 0 || viewport.size.height <= 0) return std::nullopt;
  if (mustBeInside && !viewport.containsPoint(engine::Vec2(px, py))) return std::nullopt;
  const engine::Director* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const float fx = (px - viewport.origin.x) / viewport.size.width;
  const float fy = (py - viewport.origin.y) / viewport.size.height;
  return engine::Vec2(origin.x + fx * visible.width, origin.y + (1.0f - fy) * visible.height);
}

bool Session::pumpWindowEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev) != 0) {
    switch (ev.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            m_minimized = true;
            enterBackground();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            enterBackground();
            break;
          case SDL_WINDOWEVENT_RESTORED:
            m_minimized = false;
            enterForeground();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!m_minimized) enterForeground();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!engine::Director::getInstance()->isAnimating()) showStill();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID && !m_mouseDown) {
          if (auto at =
                  windowToDesign(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), true)) {
            m_mouseDown = true;
            touchEvent(InputEvent::Kind::TouchBegan, kMouseFinger, *at);
          }
        }
        break;
      case SDL_MOUSEMOTION:
        if (m_mouseDown && ev.motion.which != SDL_TOUCH_MOUSEID) {
          if (auto at =
                  windowToDesign(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), false)) {
            touchEvent(InputEvent::Kind::TouchMoved, kMouseFinger, *at);
          }
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID && m_mouseDown) {
          m_mouseDown = false;
          auto at = windowToDesign(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), false);
          touchEvent(InputEvent::Kind::TouchEnded, kMouseFinger, at.value_or(engine::Vec2()));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const engine::Size window = windowPoints();
        const long long finger = static_cast<long long>(ev.tfinger.fingerId);
        const auto at = windowToDesign(ev.tfinger.x * window.width, ev.tfinger.y * window.height,
                                       ev.type == SDL_FINGERDOWN);
        const auto known = m_fingers.find(finger);
        if (ev.type == SDL_FINGERDOWN) {
          if (at && known == m_fingers.end()) {
            m_fingers[finger] = m_nextFingerId;
            touchEvent(InputEvent::Kind::TouchBegan, m_nextFingerId++, *at);
          }
        } else if (known != m_fingers.end()) {
          const int id = known->second;
          if (ev.type == SDL_FINGERUP) m_fingers.erase(known);
          touchEvent(ev.type == SDL_FINGERUP ? InputEvent::Kind::TouchEnded : InputEvent::Kind::TouchMoved,
                     id, at.value_or(engine::Vec2()));
        }
        if (m_fingers.empty()) m_nextFingerId = 2;
        break;
      }
      case SDL_KEYDOWN:
        if (ev.key.keysym.sym == SDLK_SPACE) {
          if (ev.key.repeat == 0) roundFinger(kSpaceBarHolds, true);
        } else if (const float distance = scrollKeyDistance(ev.key.keysym.sym); distance != 0) {
          scrollBy(std::nullopt, distance);  // held down, the key repeats
        } else if (ev.key.repeat != 0) {
          break;
        } else if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
          InputEvent e;
          e.kind = InputEvent::Kind::KeyPressed;
          e.name = "back";
          handOver(e);
        } else if (ev.key.keysym.sym == SDLK_F12) {
          saveWindowScreenshot();
        } else if (ev.key.keysym.sym == SDLK_F11 ||
                   (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT) != 0)) {
          setFullscreen(!isFullscreen(), true);
        }
        break;
      case SDL_KEYUP:
        if (ev.key.keysym.sym == SDLK_SPACE) {
          roundFinger(kSpaceBarHolds, false);
        } else if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
          InputEvent e;
          e.kind = InputEvent::Kind::KeyReleased;
          e.name = "back";
          handOver(e);
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        controllerEvent(m_controllers.handle(ev));
        break;
      case SDL_MOUSEWHEEL:
        if (ev.wheel.y != 0) {
          int x = 0, y = 0;
          SDL_GetMouseState(&x, &y);
          const int notches = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
          scrollBy(windowToDesign(static_cast<float>(x), static_cast<float>(y), true),
                   -static_cast<float>(notches) * kWheelNotch);
        }
        break;
      default:
        break;
    }
  }
  return true;
}

void Session::roundFinger(unsigned int holder, bool down) {
  const bool wasDown = m_roundFingerHolders != 0;
  m_roundFingerHolders = down ? m_roundFingerHolders | holder : m_roundFingerHolders & ~holder;
  const bool isDown = m_roundFingerHolders != 0;
  if (isDown == wasDown) return;
  if (isDown) {
    // The round's finger goes where no button is; over a screen that covers the round it stays up.
    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr) return;
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    m_roundFingerAt = roundFingerPoint(*scene, engine::Rect(origin.x, origin.y, size.width, size.height));
    if (m_roundFingerAt) touchEvent(InputEvent::Kind::TouchBegan, kRoundFinger, *m_roundFingerAt);
  } else if (m_roundFingerAt) {
    touchEvent(InputEvent::Kind::TouchEnded, kRoundFinger, *m_roundFingerAt);
    m_roundFingerAt.reset();
  }
}

void Session::controllerEvent(GameControllers::Meaning meaning) {
  using Meaning = GameControllers::Meaning;
  if (meaning == Meaning::FINGER_DOWN || meaning == Meaning::FINGER_UP)
    roundFinger(kControllerHolds, meaning == Meaning::FINGER_DOWN);
  if (meaning == Meaning::BACK_DOWN || meaning == Meaning::BACK_UP) {
    InputEvent e;
    e.kind = meaning == Meaning::BACK_DOWN ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
    e.name = "back";
    handOver(e);
  }
}

float Session::scrollKeyDistance(int key) const {
  // A line a press of an arrow key, most of the view a press of Page Up or Page Down, the whole
  // length with Home and End; positive moves the view down the list, as dragging up does.
  const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  const engine::ScrollView* view = scene != nullptr ? scrollViewForKeys(*scene) : nullptr;
  const float page = view != nullptr ? view->getContentSize().height * kScrollPage : 0;
  const float whole = view != nullptr ? view->getInnerContainerSize().height : 0;
  switch (key) {
    case SDLK_DOWN:
      return kWheelNotch;
    case SDLK_UP:
      return -kWheelNotch;
    case SDLK_PAGEDOWN:
      return page;
    case SDLK_PAGEUP:
      return -page;
    case SDLK_END:
      return whole;
    case SDLK_HOME:
      return -whole;
    default:
      return 0;
  }
}

void Session::scrollBy(std::optional<engine::Vec2> at, float distance) {
  // As a finger drags the view: it goes down on the list, moves past the distance at which a
  // touch becomes a drag (so the head under it is not pressed), then by `distance`, and lifts.
  const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr || distance == 0) return;
  const engine::ScrollView* view = at ? scrollViewAt(*scene, *at) : nullptr;
  if (view == nullptr) {
    view = scrollViewForKeys(*scene);
    if (view == nullptr) return;
    const engine::Size size = view->getContentSize();
    at = view->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  }
  const float direction = distance > 0 ? 1.0f : -1.0f;
  const engine::Vec2 dragging = *at + engine::Vec2(0, direction * (engine::ScrollView::DRAG_THRESHOLD + 1));
  const engine::Vec2 end = dragging + engine::Vec2(0, distance);
  touchEvent(InputEvent::Kind::TouchBegan, kScrollFinger, *at);
  touchEvent(InputEvent::Kind::TouchMoved, kScrollFinger, dragging);
  touchEvent(InputEvent::Kind::TouchMoved, kScrollFinger, end);
  touchEvent(InputEvent::Kind::TouchEnded, kScrollFinger, end);
}

bool Session::isFullscreen() const {
  SDL_Window* window = SDL_GetWindowFromID(m_device->getWindowId());
  return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Session::setFullscreen(bool on, bool remember) {
  // Borderless on the whole screen: the picture is letterboxed in it as in a resized window.
  SDL_Window* window = SDL_GetWindowFromID(m_device->getWindowId());
  if (window == nullptr) return;
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::logPrint(engine::LogPriority::WARN, "host", "Session.cpp: the window cannot %s: %s",
                     on ? "fill the screen" : "leave the full screen", SDL_GetError());
    return;
  }
  if (!remember) return;
  const std::string dataDir = engine::FileUtils::getInstance()->getWritablePath();
  DesktopSettings settings = readDesktopSettings(dataDir);
  settings.fullscreen = on;
  (void)writeDesktopSettings(dataDir, settings);
}

void Session::saveWindowScreenshot() {
  // A fresh data folder goes at the end: the pictures go to the player's own folder then.
  const std::string dataDir = m_temporaryDataDir.empty()
                                  ? engine::FileUtils::getInstance()->getWritablePath()
                                  : defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  const std::string folder = dataDir + "screenshots/";
  if (!engine::FileUtils::getInstance()->createDirectories(folder)) return;
  const std::string path =
      folder + "zephyrline-" + std::to_string(m_frame) + "-" + std::to_string(++m_screenshotCount) + ".png";
  const std::string error = screenshot(path);
  if (error.empty())
    std::printf("zephyrline: screenshot written to %s\n", path.c_str());
  else
    complain(error);
  std::fflush(stdout);
}

void Session::paceFrame() {
  // Stopped in the background with only the player to wake it, the loop sleeps until the system
  // has something to say (the window back in front, an expose, a quit) instead of spinning.
  const bool playerOnly = !m_script && !m_replay && !m_soak && !m_options.bot && !m_options.frames;
  if (playerOnly && !engine::Director::getInstance()->isAnimating()) {
    SDL_WaitEventTimeout(nullptr, kStillWaitMs);
    if (m_pacer) m_pacer->restart();
    return;
  }
  if (m_pacer) m_pacer->wait();
}

void Session::showStill() {
  // The frames have stopped: what the game put up for the background (the pause layer over the
  // round) is drawn now, into both of the window's buffers, and again whenever the system asks.
  if (!m_sceneRenderer) return;
  engine::Scene* stage = engine::Director::getInstance()->getStageScene();
  for (int buffer = 0; buffer < 2; ++buffer) m_sceneRenderer->renderScene(stage);
}

}  // namespace host
