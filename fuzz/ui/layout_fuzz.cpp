// Reads the input as a layout file; when it is one, builds its tree at a size taken from the
// input's length, puts it on stage, plays its timeline over a few frames, touches it, lays it
// out again and draws it into a renderer that only counts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/font/FontRasterizer.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlfont/SdlFontRasterizer.hpp"
#include "engine/ui/LayoutDocument.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Timeline.hpp"

namespace {

class CountingRenderer : public engine::Renderer {
 public:
  std::size_t calls = 0;
  void drawTriangles(const engine::Vertex2D*, std::size_t, const int*, std::size_t, engine::Texture2D*,
                     const engine::AffineTransform&, const engine::BlendFunc&) override {
    ++calls;
  }
  void drawQuads(const engine::Quad2D*, std::size_t, engine::Texture2D*, const engine::AffineTransform&,
                 const engine::BlendFunc&) override {
    ++calls;
  }
  void pushClip(const engine::Rect&, const engine::AffineTransform&) override { ++calls; }
  void popClip() override { ++calls; }
};

// Texts are drawn into pictures of their own: the harness builds trees with a few of them only,
// so that memory goes to the parser and the tree rather than to font pictures.
std::size_t countTexts(const engine::LayoutNodeDesc& d) {
  std::size_t n = d.type == engine::LayoutNodeDesc::Type::TEXT || !d.title.empty() ? 1 : 0;
  for (const auto& c : d.children) n += countTexts(c);
  return n;
}

engine::Scene* g_scene = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogToStderr(false);
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_UI_FIXTURES);
  engine::FontRasterizer::setInstance(engine::SdlFontRasterizer::create());
  g_scene = engine::Scene::create();
  g_scene->retain();
  engine::Director::getInstance()->runWithScene(g_scene);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AutoreleasePool pool;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto doc = engine::LayoutDocument::parse(text, "fuzz.csb");
  if (doc == nullptr || countTexts(doc->root) > 8) return 0;

  const engine::Size at(static_cast<float>(100 + size % 900), static_cast<float>(200 + size % 700));
  engine::Node* root = engine::LayoutLoader::createNode(*doc, (size & 1) ? &at : nullptr);
  if (root == nullptr) return 0;
  g_scene->addChild(root);

  engine::Timeline* timeline = engine::Timeline::create(doc->timeline, "fuzz.csb");
  const int duration = timeline->getDuration();
  timeline->gotoFrameAndPlay(static_cast<int>(size % 7), duration, (size & 2) != 0);
  root->runAction(timeline);

  engine::Director* director = engine::Director::getInstance();
  engine::EventDispatcher* touches = director->getEventDispatcher();
  const engine::Vec2 middle(at.width / 2, at.height / 2);
  touches->queueTouchBegan(1, middle);
  touches->queueTouchMoved(1, engine::Vec2(middle.x + 20, middle.y + 30));
  for (int frame = 0; frame < 6; ++frame) director->mainLoop();
  touches->queueTouchEnded(1, middle);
  director->mainLoop();

  root->setContentSize(engine::Size(at.height, at.width));
  engine::LayoutHelper::doLayout(root);
  CountingRenderer renderer;
  g_scene->visit(renderer, engine::AffineTransform::IDENTITY, 255);

  root->removeFromParent();
  director->mainLoop();
  return 0;
}
