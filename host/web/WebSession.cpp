#include "host/web/WebSession.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/app/Application.hpp"
#include "engine/audio/AudioEngine.hpp"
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
#include "engine/ui/Text.hpp"
#include "host/desktop/driver/DumpWriter.hpp"
#include "host/desktop/driver/EchoText.hpp"
#include "host/desktop/driver/HostHooks.hpp"
#include "host/desktop/driver/NodePath.hpp"
#include "host/desktop/driver/PackageCopy.hpp"
#include "host/desktop/driver/ProfileSeed.hpp"
#include "host/web/RoundFinger.hpp"

namespace host {

namespace {

// The phone screen the page stands for, in pixels (the canvas is scaled to the window from it).
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int kTallScreenHeight = 1170;

constexpr long long kFramesPerSecond = 60;
constexpr double kFrameMs = 1000.0 / kFramesPerSecond;
// Frames run in one browser frame at most: a longer stall (a tab in the background, a debugger)
// is skipped instead of being played back at once.
constexpr long long kMaxCatchUpFrames = 4;

// Touch fingers by source, as on the desktop: the mouse and the script 0, the space bar 1, the
// touch screen's fingers 2 and up.
constexpr int kMouseFinger = 0;
constexpr int kScriptFinger = 0;
constexpr int kSpaceFinger = 1;
constexpr int kFirstScreenFinger = 2;

// The game's states (as its dumps give them) between which a round's frames are timed.
constexpr int kRoundPlaying = 1;
constexpr int kRoundPaused = 3;

constexpr const char* kAssets = "/assets/";
constexpr const char* kProfile = "/profile/";

bool readFile(const std::string& path, std::string& out, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = std::strerror(errno);
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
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

// A page the game opens (terms, privacy) opens in a new tab or window of the browser.
bool openInBrowser(const std::string& address) {
  // A window opened without a link back to the game gives no handle to check (the browser's
  // pop-up blocker may still stop it; the line on the console tells what was asked).
  EM_ASM(
      {
        const address = UTF8ToString($0);
        console.log("zephyrline url: " + address);
        window.open(address, "_blank", "noopener");
      },
      address.c_str());
  return true;
}

void consoleMessage(const std::string& text) {
  EM_ASM({ console.log(UTF8ToString($0)); }, text.c_str());
}

// What the game holds of the page's memory: the bytes allocated now, the most the allocator has
// ever taken (its heap only grows: what is freed is used again, never handed back), and the
// WebAssembly memory the page has grown to.
std::string heapFigures() {
  const struct mallinfo heap = mallinfo();
  const auto mb = [](int bytes) { return static_cast<double>(static_cast<unsigned>(bytes)) / 1e6; };
  char text[112];
  std::snprintf(text, sizeof text, "heap %.1f MB in use, %.1f MB at the most; memory %.1f MB",
                mb(heap.uordblks), mb(heap.usmblks), static_cast<double>(emscripten_get_heap_size()) / 1e6);
  return text;
}

void complain(const std::string& text) {
  EM_ASM({ console.error("zephyrline: " + UTF8ToString($0)); }, text.c_str());
}

}  // namespace

WebSession::WebSession(HostOptions options) : m_options(std::move(options)) {}

WebSession::~WebSession() {
  engine::Director::getInstance()->reset();
  engine::Director::getInstance()->setRenderer(nullptr);
  m_script.reset();
  m_app.reset();
  engine::removeTextureHooks(*engine::TextureCache::getInstance());
  m_sceneRenderer.reset();
  m_device.reset();
  engine::AudioEngine::setInstance(nullptr);
  engine::FontRasterizer::setInstance(nullptr);
  engine::Application::setUrlOpener(nullptr);
  engine::UserDefault::resetInstance();
}

std::string WebSession::start() {
  if (!m_options.scriptPath.empty()) {
    std::string text, reason;
    if (!readFile(m_options.scriptPath, text, reason))
      return "cannot read the script " + m_options.scriptPath + ": " + reason;
    const ParsedScript script = parseScript(text, hasPlatformCallback, hasSdkCall);
    if (!script.ok)
      return m_options.scriptPath + ":" + std::to_string(script.errorLine) + ": " + script.error;
    m_scriptSteps = script.steps;
  }
  std::optional<ProfileEntries> profile;
  if (!m_options.profilePath.empty()) {
    std::string text, error;
    ProfileEntries entries;
    if (!readFile(m_options.profilePath, text, error))
      return "cannot read the profile " + m_options.profilePath + ": " + error;
    if (!parseProfileJson(text, entries, error)) return m_options.profilePath + ": " + error;
    profile = std::move(entries);
  }

  // The clock the game sees: with --seed it keeps game time, a second each 60 frames.
  engine::clock::setFixedNow(
      m_options.seed ? std::optional<std::time_t>(static_cast<std::time_t>(*m_options.seed)) : std::nullopt);
  engine::clock::setFixedLocalDate(m_options.date);

  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(kAssets);
  files->setWritablePath(kProfile);
  engine::UserDefault::resetInstance();
  if (profile) replaceProfile(*engine::UserDefault::getInstance(), *profile);

  if (hooks().createApplication) m_app = hooks().createApplication();
  if (!m_app) return "the game did not launch";
  const engine::GLContextAttrs surface = m_app->getGLContextAttrs();

  engine::SdlRenderer::Settings settings;
  settings.target = engine::SdlRenderer::Target::WINDOW;
  settings.backend = engine::SdlRenderer::Backend::OPENGLES2;  // WebGL is OpenGL ES 2
  settings.fallbackToSoftware = false;  // a page without WebGL says so before it loads the game
  settings.width = kScreenWidth;
  settings.height = m_options.tall ? kTallScreenHeight : kScreenHeight;
  settings.title = "Zephyrline";
  settings.resizable = true;  // the page sizes the canvas (see shell.html); SDL follows it
  settings.redBits = surface.redBits;
  settings.greenBits = surface.greenBits;
  settings.blueBits = surface.blueBits;
  settings.alphaBits = surface.alphaBits;
  settings.depthBits = surface.depthBits;
  settings.stencilBits = surface.stencilBits;
  m_device = engine::SdlRenderer::create(settings);
  if (!m_device) return "cannot draw with WebGL (see the lines above)";
  // Each picture the game loads goes straight into a WebGL texture, a band of rows at a time, and
  // the page's memory keeps no copy of its pixels.
  engine::installTextureHooks(*engine::TextureCache::getInstance(), *m_device);
  m_sceneRenderer = std::make_unique<engine::SceneRenderer>(*m_device);
  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize(static_cast<float>(kScreenWidth), static_cast<float>(settings.height));
  director->setRenderer(m_sceneRenderer.get());

  engine::SdlAudioEngine::Settings audio;
  if (auto backend = engine::SdlAudioEngine::create(audio)) {
    engine::AudioEngine::setInstance(std::move(backend));
  } else {
    complain("warning: no sound; running silent");
  }
  if (auto fonts = engine::SdlFontRasterizer::create()) {
    engine::FontRasterizer::setInstance(std::move(fonts));
  } else {
    complain("warning: no font rasteriser; texts are left out");
  }
  installTextReaders();
  engine::Application::setUrlOpener(openInBrowser);

  // No SDK in a page: the copy of the texture package is the host's, as with --no-sdk.
  const std::string error = copyPackageWithoutSdk(kAssets, kProfile);
  if (!error.empty()) complain("warning: " + error);

  if (!m_app->applicationDidFinishLaunching()) return "the game did not launch";
  if (!m_scriptSteps.empty() || !m_options.scriptPath.empty()) {
    m_script = std::make_unique<ScriptRunner>(m_scriptSteps, *this);
  }
  m_targetFrames = m_options.frames ? *m_options.frames : (m_script ? 0 : -1);
  m_running = true;
  return "";
}

bool WebSession::browserFrame(double nowMs) {
  if (!m_running) return false;
  pumpEvents();
  if (m_clockStartMs < 0) m_clockStartMs = nowMs - kFrameMs;  // the first frame is due at once
  long long due = static_cast<long long>(std::floor((nowMs - m_clockStartMs) / kFrameMs)) - m_frame;
  if (due > kMaxCatchUpFrames) {
    // Too far behind: the clock starts again from here instead of racing through the gap.
    m_clockStartMs = nowMs - static_cast<double>(m_frame + 1) * kFrameMs;
    due = 1;
  }
  for (long long i = 0; i < due && m_running; ++i) m_running = runFrame();
  if (!m_running) {
    // A session that ends during a round sums up the round's frames so far.
    if (m_roundFrames.count() > 0) {
      consoleMessage(m_roundFrames.summary() + " (the round under way)");
      m_roundFrames.clear();
    }
    consoleMessage("zephyrline: the session's end; " + heapFigures());
  }
  return m_running;
}

bool WebSession::runFrame() {
  bool scriptWantsFrame = false;
  if (m_script) {
    const ScriptRunner::Status status = m_script->beforeFrame();
    if (status == ScriptRunner::Status::Failed) {
      complain(m_options.scriptPath + ":" + std::to_string(m_script->errorLine()) + ": " + m_script->error());
      m_exitCode = 2;
      return false;
    }
    scriptWantsFrame = status == ScriptRunner::Status::NeedsFrame;
  }
  if (!scriptWantsFrame && m_targetFrames >= 0 && m_frame >= m_targetFrames) return false;
  if (m_options.seed)
    engine::clock::setFixedNow(static_cast<std::time_t>(*m_options.seed + m_frame / kFramesPerSecond));
  if (m_options.bot && hooks().botTouch) {
    engine::Vec2 point;
    static bool botDown = false;
    const bool down = hooks().botTouch(botDown, point);
    if (down != botDown) down ? touchBegan(point) : touchEnded(point);
    botDown = down;
  }
  engine::Director* director = engine::Director::getInstance();
  const double startMs = emscripten_get_now();
  director->mainLoop();
  const double frameMs = emscripten_get_now() - startMs;
  ++m_frame;
  reportFrame(frameMs);
  return !director->isEnded();
}

void WebSession::reportFrame(double frameMs) {
  // Each new running scene, by the type of its first layer, with the page's clock (milliseconds
  // since the page was asked for): the time to the game's main scene.
  const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  std::string type;
  if (scene != nullptr) {
    type = scene->getTypeName();
    if (!scene->getChildren().empty()) type = scene->getChildren().front()->getTypeName();
  }
  if (type != m_sceneType) {
    m_sceneType = type;
    char line[160];
    std::snprintf(line, sizeof line, "zephyrline: scene %s from frame %lld at %.0f ms; ", type.c_str(),
                  m_frame, emscripten_get_now());
    consoleMessage(line + heapFigures());
  }
  // The frames of each round, summed up on the console when the round is over or left.
  if (!hooks().gameState) return;
  const Json state = hooks().gameState();
  const int now = state.is_number_integer() ? state.get<int>() : -1;
  if (now == kRoundPlaying) {
    m_roundFrames.add(frameMs);
  } else if (now != kRoundPaused && m_roundFrames.count() > 0) {
    consoleMessage(m_roundFrames.summary() + "; " + heapFigures());
    m_roundFrames.clear();
  }
}

// ---- Input ------------------------------------------------------------------------------------

bool WebSession::toDesign(float x, float y, bool mustBeInside, engine::Vec2& out) const {
  SDL_Window* window = SDL_GetWindowFromID(m_device->getWindowId());
  int ww = 0, wh = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &ww, &wh);
  if (ww <= 0 || wh <= 0) return false;
  const float px = x * static_cast<float>(m_device->getOutputWidth()) / static_cast<float>(ww);
  const float py = y * static_cast<float>(m_device->getOutputHeight()) / static_cast<float>(wh);
  const engine::Rect& viewport = m_device->getViewport();
  if (viewport.size.width <= 0 || viewport.size.height <= 0) return false;
  if (mustBeInside && !viewport.containsPoint(engine::Vec2(px, py))) return false;
  const engine::Director* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const float fx = (px - viewport.origin.x) / viewport.size.width;
  const float fy = (py - viewport.origin.y) / viewport.size.height;
  out = engine::Vec2(origin.x + fx * visible.width, origin.y + (1.0f - fy) * visible.height);
  return true;
}

void WebSession::pumpEvents() {
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  SDL_Event ev;
  while (SDL_PollEvent(&ev) != 0) {
    engine::Vec2 at;
    switch (ev.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID && !m_mouseDown &&
            toDesign(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), true, at)) {
          m_mouseDown = true;
          events->queueTouchBegan(kMouseFinger, at);
        }
        break;
      case SDL_MOUSEMOTION:
        if (m_mouseDown && ev.motion.which != SDL_TOUCH_MOUSEID &&
            toDesign(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), false, at)) {
          events->queueTouchMoved(kMouseFinger, at);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID && m_mouseDown) {
          m_mouseDown = false;
          toDesign(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), false, at);
          events->queueTouchEnded(kMouseFinger, at);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        SDL_Window* window = SDL_GetWindowFromID(m_device->getWindowId());
        int ww = 0, wh = 0;
        if (window != nullptr) SDL_GetWindowSize(window, &ww, &wh);
        const long long finger = static_cast<long long>(ev.tfinger.fingerId);
        const bool inside = toDesign(ev.tfinger.x * static_cast<float>(ww),
                                     ev.tfinger.y * static_cast<float>(wh), ev.type == SDL_FINGERDOWN, at);
        auto known = m_fingers.begin();
        while (known != m_fingers.end() && known->first != finger) ++known;
        if (ev.type == SDL_FINGERDOWN) {
          if (inside && known == m_fingers.end()) {
            int id = kFirstScreenFinger;
            for (bool taken = true; taken; ++id) {
              taken = false;
              for (const auto& f : m_fingers) taken = taken || f.second == id;
              if (!taken) break;
            }
            m_fingers.emplace_back(finger, id);
            events->queueTouchBegan(id, at);
          }
        } else if (known != m_fingers.end()) {
          const int id = known->second;
          if (ev.type == SDL_FINGERUP) {
            m_fingers.erase(known);
            events->queueTouchEnded(id, at);
          } else {
            events->queueTouchMoved(id, at);
          }
        }
        break;
      }
      case SDL_KEYDOWN:
        if (ev.key.repeat != 0) break;
        if (ev.key.keysym.sym == SDLK_SPACE && !m_spaceDown) {
          // The round's finger: held and released in a round, starts one from the home screen,
          // and never presses a button (it stays up where one lies under it).
          const engine::Vec2 point = roundFingerPoint();
          if (!buttonUnder(point)) {
            m_spaceDown = true;
            events->queueTouchBegan(kSpaceFinger, point);
          }
        } else if (ev.key.keysym.sym == SDLK_ESCAPE) {
          events->queueKeyPressed(engine::KeyCode::KEY_BACK);
        }
        break;
      case SDL_KEYUP:
        if (ev.key.keysym.sym == SDLK_SPACE && m_spaceDown) {
          m_spaceDown = false;
          events->queueTouchEnded(kSpaceFinger, roundFingerPoint());
        } else if (ev.key.keysym.sym == SDLK_ESCAPE) {
          events->queueKeyReleased(engine::KeyCode::KEY_BACK);
        }
        break;
      default:
        break;
    }
  }
}

void WebSession::visibilityChanged(bool visible) {
  if (visible)
    enterForeground();
  else
    enterBackground();
}

void WebSession::touchBegan(const engine::Vec2& point) {
  engine::Director::getInstance()->getEventDispatcher()->queueTouchBegan(kScriptFinger, point);
}
void WebSession::touchMoved(const engine::Vec2& point) {
  engine::Director::getInstance()->getEventDispatcher()->queueTouchMoved(kScriptFinger, point);
}
void WebSession::touchEnded(const engine::Vec2& point) {
  engine::Director::getInstance()->getEventDispatcher()->queueTouchEnded(kScriptFinger, point);
}

void WebSession::backKey() {
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  events->queueKeyPressed(engine::KeyCode::KEY_BACK);
  events->queueKeyReleased(engine::KeyCode::KEY_BACK);
}

void WebSession::enterBackground() {
  if (m_inBackground) return;
  m_inBackground = true;
  if (m_app) m_app->applicationDidEnterBackground();
}

void WebSession::enterForeground() {
  if (!m_inBackground) return;
  m_inBackground = false;
  if (m_app) m_app->applicationWillEnterForeground();
}

std::string WebSession::callback(const std::string& name, const std::vector<std::string>& args) {
  return deliverPlatformCallback(name, args);
}

void WebSession::setProfileValue(const engine::UserDefault::Entry& entry) {
  if (entry.isBool)
    engine::UserDefault::getInstance()->setBoolForKey(entry.key.c_str(), entry.value != 0);
  else
    engine::UserDefault::getInstance()->setIntegerForKey(entry.key.c_str(), entry.value);
}

void WebSession::deleteProfileValue(const std::string& key) {
  engine::UserDefault::getInstance()->deleteValueForKey(key.c_str());
}

std::string WebSession::nodeCentre(const std::string& path, engine::Vec2& centre) {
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

std::string WebSession::screenshot(const std::string& path) {
  return "cannot write the screenshot " + echoText(path) + ": in a page the browser takes it";
}

std::string WebSession::dump(const std::string& path) {
  engine::Director* director = engine::Director::getInstance();
  DumpContent content;
  content.frame = m_frame;
  content.engineFrames = director->getTotalFrames();
  if (hooks().gameState) content.gameState = hooks().gameState();
  if (hooks().score) content.score = hooks().score();
  content.profile = dumpProfile(engine::UserDefault::getInstance()->getAllEntries());
  if (engine::Scene* scene = director->getRunningScene()) content.scene = dumpNodeTree(*scene);
  const std::string text = formatDump(content);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) return "cannot write the dump " + echoText(path);
  consoleMessage("zephyrline dump " + path + "\n" + text);
  return "";
}

}  // namespace host
