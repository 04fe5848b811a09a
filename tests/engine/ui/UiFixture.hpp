#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "tests/engine/scene/SceneFixture.hpp"

namespace engine::test {

/// A running scene, the UI fixtures as the asset root, a 600 × 960 visible size, captured log
/// lines, and a sprite frame "UI/help.png" (a 10 × 5 picture) in the frame cache.
class UiFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    director()->setDesignResolutionSize(540, 960);
    director()->setFrameSize(600, 960);
    FileUtils::getInstance()->setDefaultResourceRootPath(ZL_UI_FIXTURES);
    FileUtils::getInstance()->setSearchPaths({""});
    LayoutLoader::purgeCache();
    setLogSink([this](LogPriority, const std::string&, const std::string& text) {
      std::lock_guard<std::mutex> lock(m_logMutex);
      m_lines.push_back(text);
    });
    std::vector<unsigned char> pixels(10 * 5 * 4, 255);
    Texture2D* texture = Texture2D::createWithData(pixels.data(), 10, 5);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 5)), "UI/help.png");
  }
  void TearDown() override {
    setLogSink({});
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    LayoutLoader::purgeCache();
    SceneFixture::TearDown();
  }

  /// Whether some captured log line contains every one of the parts.
  bool logged(std::initializer_list<std::string> parts) {
    std::lock_guard<std::mutex> lock(m_logMutex);
    for (const std::string& line : m_lines) {
      bool all = true;
      for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_lines;
  }
  void clearLog() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_lines.clear();
  }

  static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
  /// A whole tap (began and ended) at a world point, delivered at once.
  static void tap(const Vec2& at, int id = 0) {
    dispatcher()->dispatchTouchBegan(id, at);
    dispatcher()->dispatchTouchEnded(id, at);
  }

 private:
  std::mutex m_logMutex;
  std::vector<std::string> m_lines;
};

/// Records what nodes draw: one entry per quad or triangle batch, with its texture and colour.
class RecordingRenderer : public Renderer {
 public:
  struct Draw {
    Texture2D* texture;
    Color4B color;            // of the first vertex
    Vec2 worldMin, worldMax;  // bounds of the vertices in the world
  };
  std::vector<Draw> draws;
  int clipDepth = 0;
  int maxClipDepth = 0;

  void drawTriangles(const Vertex2D* vertices, std::size_t count, const int*, std::size_t, Texture2D* texture,
                     const AffineTransform& world, const BlendFunc&) override {
    if (count > 0) draws.push_back(bounds(vertices, count, texture, world));
  }
  void drawQuads(const Quad2D* quads, std::size_t count, Texture2D* texture, const AffineTransform& world,
                 const BlendFunc&) override {
    for (std::size_t i = 0; i < count; ++i) {
      const Vertex2D v[4] = {quads[i].bl, quads[i].br, quads[i].tl, quads[i].tr};
      draws.push_back(bounds(v, 4, texture, world));
    }
  }
  void pushClip(const Rect&, const AffineTransform&) override {
    maxClipDepth = std::max(maxClipDepth, ++clipDepth);
  }
  void popClip() override { --clipDepth; }

 private:
  static Draw bounds(const Vertex2D* v, std::size_t n, Texture2D* texture, const AffineTransform& world) {
    Draw d{texture, v[0].color, world.apply(v[0].position), world.apply(v[0].position)};
    for (std::size_t i = 1; i < n; ++i) {
      const Vec2 p = world.apply(v[i].position);
      d.worldMin = Vec2(std::min(d.worldMin.x, p.x), std::min(d.worldMin.y, p.y));
      d.worldMax = Vec2(std::max(d.worldMax.x, p.x), std::max(d.worldMax.y, p.y));
    }
    return d;
  }
};

}  // namespace engine::test
