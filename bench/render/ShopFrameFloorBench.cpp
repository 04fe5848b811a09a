// The floor of the shop's frame on OpenGL: only what is visible of the shop over the background
// (the draw calls the scene renderer plays, after leaving out what cannot show), as the same
// triangles, textures, blend modes and drawing limits straight through SDL_Renderer, with nothing
// of the engine in between: each iteration clears, draws them, presents, waits for the frame
// before it as the game's device does, and reads a pixel. Against BM_FrameShop_OpenGL (the
// director's whole frame: logic, the scene's visit, the list, the device) it is what the engine
// adds to drawing the shop.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "bench/support/PackagedPictures.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlrender/DrawList.hpp"
#include "engine/sdlrender/SceneRenderer.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "game/bgLayer.h"
#include "screens/shopLayer.h"

namespace {

// Builds the shop once through the engine, records what it draws as plain SDL vertex arrays, then
// times only the replay of that recording. DrawList plays the settled scene into Capture, which
// turns each call into a FloorCall in output pixels; the vector of these carries the result out of
// the block where the engine's renderer lives. After it a bare SDL window and renderer get their
// own copies of the textures, looked up by engine texture pointer. Those engine textures stay
// retained until the end, since their pixels are read after the scene is gone.
constexpr int kSettleFrames = 60;

// One call as SDL takes it: vertices in output pixels, the texture, the blend mode, the limit.
struct FloorCall {
  std::vector<SDL_Vertex> vertices;
  // Left empty when the call came without indices; the vertices then form triangles in their
  // stored order.
  std::vector<int> indices;
  // Null for an untextured call, which the replay draws with a white texture. The pointer alone
  // owns nothing: the benchmark retains and releases it.
  engine::Texture2D* texture = nullptr;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_Rect clip{};
};

// A device that keeps what it is asked to draw, in output pixels through the view.
class Capture final : public engine::Renderer {
 public:
  // The viewport is the bottom entry of the clip stack, so a call made outside any pushed clip is
  // still limited to it.
  Capture(const engine::AffineTransform& view, const SDL_Rect& port) : m_view(view) {
    m_clips.push_back(port);
  }
  std::vector<FloorCall> calls;

  void drawTriangles(const engine::Vertex2D* vertices, std::size_t count, const int* indices,
                     std::size_t indexCount, engine::Texture2D* texture, const engine::AffineTransform& world,
                     const engine::BlendFunc& blend) override {
    FloorCall call = convert(vertices, count, texture, world, blend);
    // The indices are copied, as the vertices are in convert, because the recording outlives the
    // list that plays it.
    if (indices) call.indices.assign(indices, indices + indexCount);
    calls.push_back(std::move(call));
  }
  void drawQuads(const engine::Quad2D* quads, std::size_t count, engine::Texture2D* texture,
                 const engine::AffineTransform& world, const engine::BlendFunc& blend) override {
    // Reads the quads as one flat run of vertices, which relies on each quad being four adjacent
    // vertices with bl first.
    FloorCall call = convert(&quads->bl, count * 4, texture, world, blend);
    for (std::size_t q = 0; q < count; ++q) {
      const int b = static_cast<int>(q * 4);
      // Two triangles share the edge between the second and third corner: quad 0 gives 0, 1, 2 and
      // 1, 3, 2, and quad 1 gives 4, 5, 6 and 5, 7, 6.
      call.indices.insert(call.indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
    calls.push_back(std::move(call));
  }
  void pushClip(const engine::Rect& rect, const engine::AffineTransform& world) override {
    const engine::AffineTransform m = m_view.after(world);
    // The view may flip an axis, so either corner can end up the smaller one; the min and max
    // below sort that out.
    const engine::Vec2 a = m.apply(rect.origin), b = m.apply(engine::Vec2(rect.getMaxX(), rect.getMaxY()));
    // Edges are rounded, not the size, so clips that meet at an edge still meet in pixels. Edges
    // at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding the width of 10.2 would
    // give 10.
    const SDL_Rect wanted{
        static_cast<int>(std::lround(std::min(a.x, b.x))), static_cast<int>(std::lround(std::min(a.y, b.y))),
        static_cast<int>(std::lround(std::max(a.x, b.x)) - std::lround(std::min(a.x, b.x))),
        static_cast<int>(std::lround(std::max(a.y, b.y)) - std::lround(std::min(a.y, b.y)))};
    SDL_Rect clip{};
    // Without overlap an empty rectangle is still pushed, so each push keeps its matching pop and
    // clips nested inside it stay empty too.
    if (!SDL_IntersectRect(&m_clips.back(), &wanted, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    m_clips.push_back(clip);
  }
  void popClip() override {
    // The viewport entry is never popped, because convert reads the top of the stack without
    // checking.
    if (m_clips.size() > 1) m_clips.pop_back();
  }

 private:
  FloorCall convert(const engine::Vertex2D* vertices, std::size_t count, engine::Texture2D* texture,
                    const engine::AffineTransform& world, const engine::BlendFunc& blend) {
    FloorCall call;
    const engine::AffineTransform m = m_view.after(world);
    // Stays true only if the texture has no alpha and each vertex has alpha 255; a single vertex
    // at 254 makes the whole call translucent.
    bool opaque = texture == nullptr || !texture->hasAlpha();
    for (std::size_t i = 0; i < count; ++i) {
      const engine::Vertex2D& v = vertices[i];
      const engine::Vec2 p = m.apply(v.position);
      call.vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y},
                                         SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                         SDL_FPoint{v.texCoord.x, v.texCoord.y}});
      opaque = opaque && v.color.a == 255;
    }
    call.texture = texture;
    const bool straight = blend == engine::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Straight alpha blending at full alpha is source times 1 plus target times 0, a plain copy,
    // so such calls need no blending. Functions not named here fall through to BLEND.
    call.mode = blend == engine::BlendFunc::ADDITIVE                          ? SDL_BLENDMODE_ADD
                : blend == engine::BlendFunc::DISABLE || (opaque && straight) ? SDL_BLENDMODE_NONE
                                                                              : SDL_BLENDMODE_BLEND;
    call.clip = m_clips.back();
    return call;
  }

  engine::AffineTransform m_view;
  // Each entry is already cut to the one below, so the top alone is the limit in force.
  std::vector<SDL_Rect> m_clips;
};

// Finds the index SDL_CreateRenderer expects. The caller must check for -1 itself, since SDL takes
// that value as a request for any suitable driver.
int openGlDriver() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0) return i;
  }
  return -1;
}

using FenceFn = void* (*)(unsigned, unsigned);
using WaitFn = unsigned (*)(void*, unsigned, unsigned long long);
using DeleteFn = void (*)(void*);

void BM_FrameShopFloor_OpenGL(benchmark::State& state) {
  if (!bench::prepareGameTextures("bench-render", ZL_BENCH_ASSET_DIR)) {
    state.SkipWithError("the package did not give every packaged picture");
    return;
  }
  // The shop as BM_FrameShop_OpenGL draws it, settled, then its visible calls captured once.
  engine::SdlRenderer::Settings settings;
  settings.backend = engine::SdlRenderer::Backend::OPENGL;
  settings.fallbackToSoftware = false;
  settings.width = 540;
  settings.height = 960;
  std::vector<FloorCall> calls;
  {
    auto device = engine::SdlRenderer::create(settings);
    if (!device) {
      state.SkipWithError("renderer not available");
      return;
    }
    engine::SceneRenderer renderer(*device);
    bench::resetDirector();
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    bgLayer* background = bgLayer::create();
    shopLayer* shop = shopLayer::create();
    if (background == nullptr || shop == nullptr) {
      state.SkipWithError("the background or the shop did not set up");
      director->reset();
      return;
    }
    scene->addChild(background);
    scene->addChild(shop);
    director->runWithScene(scene);
    for (int i = 0; i < kSettleFrames; ++i) director->mainLoop();
    const engine::Rect port = device->getViewportPixels();
    const SDL_Rect portRect{static_cast<int>(port.origin.x), static_cast<int>(port.origin.y),
                            static_cast<int>(port.size.width), static_cast<int>(port.size.height)};
    Capture capture(device->getViewTransform(), portRect);
    // Begun with the same view and viewport as Capture, so what the list leaves out and what
    // Capture converts refer to the same output pixels.
    engine::DrawList list;
    list.begin(device->getViewTransform(), port);
    scene->visit(list, engine::AffineTransform::IDENTITY, 255);
    list.playBack(capture);
    calls = std::move(capture.calls);
    for (FloorCall& call : calls) {
      // Retained once per call, not once per texture: a texture used by five calls is retained
      // five times, and the release loop at the end mirrors that.
      if (call.texture) call.texture->retain();
    }
    // The director outlives this block but the renderer does not, so it is detached before going
    // out of scope.
    director->setRenderer(nullptr);
    director->reset();
  }

  // A bare SDL renderer of the same kind, the textures uploaded from the same pixels.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // SDL picks its video driver here, so the hint has to be set first.
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  const int driver = openGlDriver();
  SDL_Renderer* renderer =
      window && driver >= 0 ? SDL_CreateRenderer(window, driver, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    state.SkipWithError("no OpenGL renderer");
    return;
  }
  std::map<engine::Texture2D*, SDL_Texture*> uploaded;
  // Multiplying by white leaves the vertex colours unchanged, so untextured calls can take the
  // same path as textured ones, blend mode included.
  SDL_Texture* white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  const Uint32 opaqueWhite = 0xFFFFFFFFu;
  SDL_UpdateTexture(white, nullptr, &opaqueWhite, 4);
  for (const FloorCall& call : calls) {
    // Many calls may share a texture; it is uploaded at its first use only.
    if (!call.texture || uploaded.count(call.texture)) continue;
    const int w = call.texture->getPixelsWide(), h = call.texture->getPixelsHigh();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, call.texture->getData(), w * 4);
    SDL_SetTextureScaleMode(texture,
                            call.texture->isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    uploaded[call.texture] = texture;
  }
  // Looked up after the renderer is created, since that brings the GL context. The loop uses
  // fences only if all three functions were found.
  auto fence = reinterpret_cast<FenceFn>(SDL_GL_GetProcAddress("glFenceSync"));
  auto wait = reinterpret_cast<WaitFn>(SDL_GL_GetProcAddress("glClientWaitSync"));
  auto remove = reinterpret_cast<DeleteFn>(SDL_GL_GetProcAddress("glDeleteSync"));
  void* pending = nullptr;
  for (auto _ : state) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const FloorCall& call : calls) {
      SDL_Texture* texture = call.texture ? uploaded[call.texture] : white;
      // Set for each call, because the mode belongs to the SDL texture and two calls may draw the
      // same one differently.
      SDL_SetTextureBlendMode(texture, call.mode);
      SDL_RenderSetClipRect(renderer, &call.clip);
      SDL_RenderGeometry(renderer, texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                         call.indices.empty() ? nullptr : call.indices.data(),
                         static_cast<int>(call.indices.size()));
    }
    SDL_RenderPresent(renderer);
    if (fence && wait && remove) {
      // Waits on the previous frame's fence, for at most a second, and deletes it before making
      // this frame's, so no more than one exists at a time.
      if (pending) {
        wait(pending, 1, 1000000000ull);
        remove(pending);
      }
      pending = fence(0x9117, 0);
    }
    unsigned char pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    // The read back makes the iteration wait for its own drawing, as the engine's frame benchmark
    // does.
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    benchmark::DoNotOptimize(pixel[0]);
  }
  // The last iteration's fence has no later frame to wait on it, so it is deleted here while the
  // context still exists.
  if (pending && remove) remove(pending);
  state.counters["drawn"] = static_cast<double>(calls.size());
  // Textures go before the renderer, which would free them itself, and the renderer before its
  // window.
  for (auto& entry : uploaded) SDL_DestroyTexture(entry.second);
  for (FloorCall& call : calls) {
    if (call.texture) call.texture->release();
  }
  SDL_DestroyTexture(white);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_FrameShopFloor_OpenGL)->Unit(benchmark::kMillisecond);

}  // namespace
