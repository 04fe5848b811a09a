/*
 * Prepares a scene test for skeletons and keeps what they log and draw. SetUp points file lookup
 * at the fixtures and empties the skeleton data and texture caches, so a test loads its assets
 * afresh; TearDown empties them again. Log lines flow through a sink into a list, which the query
 * helpers search under the same mutex. Apart from the fixture, a recording renderer stands in for
 * a real one and stores geometry moved into world space instead of rasterising it.
 */
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "tests/engine/scene/SceneFixture.hpp"

namespace engine::test {

/// A running scene, the skeleton fixtures as the asset root and captured log lines.
class SkeletonFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    FileUtils::getInstance()->setDefaultResourceRootPath(ZL_SKELETON_FIXTURES);
    FileUtils::getInstance()->setSearchPaths({""});
    SkeletonAnimation::purgeDataCache();
    TextureCache::getInstance()->removeAllTextures();
    setLogSink([this](LogPriority, const std::string&, const std::string& text) {
      std::lock_guard<std::mutex> lock(m_logMutex);
      m_lines.push_back(text);
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is detached before anything else is torn down; lines
    // logged by the clean-up below no longer reach m_lines.
    setLogSink({});
    SkeletonAnimation::purgeDataCache();
    TextureCache::getInstance()->removeAllTextures();
    SceneFixture::TearDown();
  }

  /// Whether some captured log line contains every one of the parts.
  bool logged(std::initializer_list<std::string> parts) {
    std::lock_guard<std::mutex> lock(m_logMutex);
    for (const std::string& line : m_lines) {
      bool all = true;
      // Parts are plain substrings that may stand in any order but must share one line; an empty
      // list matches the first line there is.
      for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  /// How many captured log lines contain every one of the parts.
  int countLogged(std::initializer_list<std::string> parts) {
    std::lock_guard<std::mutex> lock(m_logMutex);
    int count = 0;
    for (const std::string& line : m_lines) {
      bool all = true;
      for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
      count += all ? 1 : 0;
    }
    return count;
  }
  // Returns a copy, so the text stays valid after the lock is gone; empty when nothing has been
  // logged.
  std::string lastLine() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_lines.empty() ? std::string() : m_lines.back();
  }

  static SkeletonAnimation* dancer(float scale = 1) {
    return SkeletonAnimation::createWithJsonFile("dancer.json", "dancer.atlas", scale);
  }

 private:
  std::mutex m_logMutex;
  std::vector<std::string> m_lines;
};

/// Keeps every quad drawn, in the world, with its texture and blend.
class QuadRecorder : public Renderer {
 public:
  struct Drawn {
    Quad2D quad;  // positions in the world
    Texture2D* texture;
    BlendFunc blend;
  };
  /// Triangles drawn: per call, the corners (in the world) and the corner indices.
  struct Mesh {
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    Texture2D* texture;
    BlendFunc blend;
  };
  std::vector<Drawn> quads;
  std::vector<Mesh> meshes;
  // Counts drawQuads calls, even those with no quads; drawTriangles leaves it alone.
  int calls = 0;

  void drawTriangles(const Vertex2D* v, std::size_t count, const int* indices, std::size_t indexCount,
                     Texture2D* texture, const AffineTransform& world, const BlendFunc& blend) override {
    // Vertices and indices are copied, so the caller may reuse its buffers after the call.
    Mesh mesh{std::vector<Vertex2D>(v, v + count), std::vector<int>(indices, indices + indexCount), texture,
              blend};
    for (Vertex2D& corner : mesh.vertices) corner.position = world.apply(corner.position);
    meshes.push_back(std::move(mesh));
  }
  void drawQuads(const Quad2D* q, std::size_t count, Texture2D* texture, const AffineTransform& world,
                 const BlendFunc& blend) override {
    ++calls;
    for (std::size_t i = 0; i < count; ++i) {
      Quad2D w = q[i];
      for (Vertex2D* v : {&w.bl, &w.br, &w.tl, &w.tr}) v->position = world.apply(v->position);
      quads.push_back({w, texture, blend});
    }
  }
  // Clips are ignored, so recorded geometry keeps its full extent.
  void pushClip(const Rect&, const AffineTransform&) override {}
  void popClip() override {}
};

}  // namespace engine::test
