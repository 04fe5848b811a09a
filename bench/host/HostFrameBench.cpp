// Cost of one frame of the desktop host, headless: Session::advance, which checks the script and
// the recording, then runs the director's frame (schedules, 300 sprites' actions, drawing,
// presenting). With OpenGL (Mesa's llvmpipe under the offscreen driver) and with SDL's software
// renderer into a memory surface; and the memory that thousands of unread OpenGL frames leave.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/actions/Move.hpp"
#include "engine/actions/Repeat.hpp"
#include "engine/actions/Rotate.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/app/Application.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "engine/sprite/Sprite.hpp"
#include "host/desktop/driver/HostHooks.hpp"
#include "host/desktop/driver/Session.hpp"

namespace {

/// 300 balls over a gradient, each moving back and forth and turning, by actions.
class SpritesApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1080, 1920);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(
        engine::LayerGradient::create(engine::Color4B(20, 30, 90, 255), engine::Color4B(120, 40, 110, 255)));
    for (int i = 0; i < 300; ++i) {
      engine::Sprite* ball = engine::Sprite::create("demo/ball.png");
      if (ball == nullptr) return false;
      ball->setPosition(static_cast<float>((i * 97) % 1080), static_cast<float>((i * 211) % 1920));
      ball->setScale(0.5f + static_cast<float>(i % 5) * 0.25f);
      ball->setOpacity(static_cast<uint8_t>(128 + i % 128));
      ball->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::MoveBy::create(0.5f + 0.01f * (i % 7), engine::Vec2(40, 0)),
                                   engine::MoveBy::create(0.5f + 0.01f * (i % 7), engine::Vec2(-40, 0)))));
      ball->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 180)));
      scene->addChild(ball, i % 3);
    }
    director->runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The process's resident memory now, in megabytes (0 when it cannot be read).
double residentMegabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kilobytes = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return static_cast<double>(kilobytes) / 1024.0;
}

void frames(benchmark::State& state, const char* renderer, bool demo, bool readBack = true) {
  engine::setLogToStderr(false);
  char dataDir[] = "/tmp/zl-bench-host-XXXXXX";
  if (mkdtemp(dataDir) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  host::hooks().createApplication = demo ? std::function<std::unique_ptr<engine::Application>()>()
                                         : [] { return std::make_unique<SpritesApp>(); };
  host::HostOptions options;
  options.headless = true;
  options.noSdk = true;
  options.frames = 100000000;
  options.assetsDir = ZL_BUILD_ASSET_DIR;
  options.dataDir = dataDir;
  options.renderer =
      std::string(renderer) == "opengl" ? host::RendererChoice::OpenGL : host::RendererChoice::Software;
  {
    host::Session session(options, ".");
    if (session.start() != 0) {
      state.SkipWithError("the session did not start");
    } else {
      session.advance();  // the first frame uploads the textures
      const double before = residentMegabytes();
      for (auto _ : state) {
        session.advance();
        // GL draws on llvmpipe's own threads: reading a pixel waits until the frame is drawn, so
        // each iteration pays for all of it. Without the read, frames run as a headless session
        // runs them, and the memory they leave behind shows.
        if (readBack) benchmark::DoNotOptimize(session.getDevice()->readPixel(0, 0));
      }
      state.counters["rss_growth_MB"] = residentMegabytes() - before;
      state.SetLabel(session.getDevice()->getBackendName());
      session.stop();
    }
  }
  host::hooks().createApplication = nullptr;
  (void)!std::system((std::string("rm -rf ") + dataDir).c_str());
}

void BM_HostFrame300Sprites_OpenGL(benchmark::State& state) {
  frames(state, "opengl", false);
}
void BM_HostFrame300Sprites_Software(benchmark::State& state) {
  frames(state, "software", false);
}
void BM_HostFrameDemo_OpenGL(benchmark::State& state) {
  frames(state, "opengl", true);
}
void BM_HostFrameDemo_Software(benchmark::State& state) {
  frames(state, "software", true);
}

// As the headless soak runs: thousands of frames, no pixel read; rss_growth_MB must stay near 0.
void BM_HostFrameDemoUnread_OpenGL(benchmark::State& state) {
  frames(state, "opengl", true, false);
}

BENCHMARK(BM_HostFrame300Sprites_OpenGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostFrameDemoUnread_OpenGL)->Unit(benchmark::kMillisecond)->Iterations(3000);
BENCHMARK(BM_HostFrame300Sprites_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostFrameDemo_OpenGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostFrameDemo_Software)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
