// Cost of one frame of a scene of 300 moving, turning sprites drawn headless: the director's whole
// frame (schedules, actions, drawing, presenting), with SDL's OpenGL renderer (Mesa's llvmpipe
// under the offscreen driver) and with its software renderer into a memory surface.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlrender/SceneRenderer.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "engine/sprite/Sprite.hpp"

namespace {

using engine::SdlRenderer;

engine::Texture2D* ballTexture() {
  constexpr int kSize = 64;
  std::vector<unsigned char> pixels;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = x - kSize / 2.0f + 0.5f, dy = y - kSize / 2.0f + 0.5f;
      const bool inside = dx * dx + dy * dy < (kSize / 2.0f) * (kSize / 2.0f);
      pixels.insert(pixels.end(), {255, static_cast<unsigned char>(4 * x), static_cast<unsigned char>(4 * y),
                                   static_cast<unsigned char>(inside ? 255 : 0)});
    }
  }
  return engine::Texture2D::createWithData(pixels.data(), kSize, kSize);
}

void frame(benchmark::State& state, SdlRenderer::Backend backend) {
  engine::setLogToStderr(false);
  engine::AutoreleasePool pool;
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setDesignResolutionSize(1080, 1920);
  director->setFrameSize(540, 960);

  SdlRenderer::Settings settings;
  settings.backend = backend;
  settings.fallbackToSoftware = false;
  settings.width = 540;
  settings.height = 960;
  auto device = SdlRenderer::create(settings);
  if (!device) {
    state.SkipWithError("renderer not available");
    return;
  }
  engine::SceneRenderer renderer(*device);
  director->setRenderer(&renderer);

  engine::Scene* scene = engine::Scene::create();
  scene->addChild(
      engine::LayerGradient::create(engine::Color4B(49, 189, 180, 255), engine::Color4B(76, 174, 224, 255)));
  engine::Texture2D* texture = ballTexture();
  for (int i = 0; i < 300; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    const float x = static_cast<float>((i * 97) % 1080);
    const float y = static_cast<float>((i * 211) % 1920);
    sprite->setPosition(x, y);
    sprite->setScale(0.5f + static_cast<float>(i % 5) * 0.25f);
    sprite->setOpacity(static_cast<uint8_t>(128 + i % 128));
    sprite->schedule(
        [sprite, x, i](float) {
          const float t = static_cast<float>(engine::Director::getInstance()->getTotalFrames()) / 60.0f;
          sprite->setPositionX(x + 40.0f * std::sin(t + static_cast<float>(i)));
          sprite->setRotation(sprite->getRotation() + 3.0f);
        },
        0.0f, "move");
    scene->addChild(sprite, i % 3);
  }
  director->runWithScene(scene);
  director->mainLoop();  // first frame: uploads the texture

  for (auto _ : state) {
    director->mainLoop();
    // GL draws asynchronously (llvmpipe on its own threads): reading a pixel waits until the frame
    // is really drawn, so each iteration pays for all of it.
    benchmark::DoNotOptimize(device->readPixel(0, 0));
  }
  state.SetLabel(device->getBackendName());
  director->reset();
  pool.clear();
}

void BM_Frame300Sprites_OpenGL(benchmark::State& state) {
  frame(state, SdlRenderer::Backend::OPENGL);
}
void BM_Frame300Sprites_Software(benchmark::State& state) {
  frame(state, SdlRenderer::Backend::SOFTWARE);
}

// A frame of one full-screen picture on the software renderer: from a texture of its own size
// (argument 0), or from far down a 2048 x 2668 sheet (argument 1), whose triangles are cut to
// cells so that SDL's texture mapping does not overflow. The difference is the cutting's cost.
void BM_FrameFullScreenPicture_Software(benchmark::State& state) {
  engine::setLogToStderr(false);
  engine::AutoreleasePool pool;
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setDesignResolutionSize(540, 960);
  director->setFrameSize(540, 960);
  SdlRenderer::Settings settings;
  settings.backend = SdlRenderer::Backend::SOFTWARE;
  settings.fallbackToSoftware = false;
  settings.width = 540;
  settings.height = 960;
  auto device = SdlRenderer::create(settings);
  if (!device) {
    state.SkipWithError("renderer not available");
    return;
  }
  engine::SceneRenderer renderer(*device);
  director->setRenderer(&renderer);

  const bool fromSheet = state.range(0) != 0;
  const int width = fromSheet ? 2048 : 540, height = fromSheet ? 2668 : 960;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7 % 251);
  engine::Texture2D* texture = engine::Texture2D::createWithData(pixels.data(), width, height);
  const engine::Rect rect = fromSheet ? engine::Rect(2, 1276, 540, 960) : engine::Rect(0, 0, 540, 960);
  engine::Scene* scene = engine::Scene::create();
  engine::Sprite* picture = engine::Sprite::createWithTexture(texture, rect);
  picture->setPosition(270, 480);
  scene->addChild(picture);
  director->runWithScene(scene);
  director->mainLoop();  // first frame: uploads the texture

  for (auto _ : state) {
    director->mainLoop();
    benchmark::DoNotOptimize(device->readPixel(0, 0));
  }
  director->reset();
  pool.clear();
}

BENCHMARK(BM_Frame300Sprites_OpenGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300Sprites_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFullScreenPicture_Software)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
