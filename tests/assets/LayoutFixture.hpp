#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/LayoutDocument.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "tests/engine/scene/SceneFixture.hpp"

namespace zl::test {

/// The layout sources (assets/layouts/<name>.json, the files the game loads as "<name>.csb").
inline std::string layoutSource(const std::string& name) {
  return std::string(ZL_ASSET_SOURCES) + "/layouts/" + name + ".json";
}

/// The sprite-sheet sources: assets/sheets/<sheet>/<frame name without .png>.svg, where <sheet>
/// is two folders ("UI/Plist1"); each SVG's width and height are the frame's size.
struct SheetFrame {
  std::string sheet;  ///< "UI/Plist1"
  std::string name;   ///< "UI/OK.png"
  float width = 0;
  float height = 0;
};

/// Every frame of the sheet sources, in path order.
inline std::vector<SheetFrame> sheetFrames() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(ZL_ASSET_SOURCES) / "sheets";
  std::vector<SheetFrame> frames;
  if (!fs::is_directory(root)) return frames;
  const std::regex width(R"re(<svg[^>]*\swidth="([0-9.]+)")re");
  const std::regex height(R"re(<svg[^>]*\sheight="([0-9.]+)")re");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    const std::size_t first = relative.find('/');
    const std::size_t second = first == std::string::npos ? first : relative.find('/', first + 1);
    if (second == std::string::npos) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    std::smatch w, h;
    SheetFrame frame;
    frame.sheet = relative.substr(0, second);
    frame.name = relative.substr(second + 1, relative.size() - second - 1 - 4) + ".png";
    if (std::regex_search(svg, w, width)) frame.width = std::stof(w[1]);
    if (std::regex_search(svg, h, height)) frame.height = std::stof(h[1]);
    frames.push_back(frame);
  }
  std::sort(frames.begin(), frames.end(),
            [](const SheetFrame& a, const SheetFrame& b) { return a.sheet + a.name < b.sheet + b.name; });
  return frames;
}

/// A running scene, with the build's asset folder as the asset root (for the font), at a visible size of 1080
/// × 1920 (the design resolution) or wider, with every frame of the sheet sources in the frame cache at its
/// SVG's size (blank pixels), plus stand-ins for the head frames "ROLE/ROLE<n>.png" (made by the asset
/// pipeline), and captured log lines.
class LayoutFixture : public engine::test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    useVisibleWidth(1080);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_BUILD_ASSETS);
    engine::FileUtils::getInstance()->setSearchPaths({""});
    engine::LayoutLoader::purgeCache();
    engine::setLogSink([this](engine::LogPriority, const std::string&, const std::string& text) {
      std::lock_guard<std::mutex> lock(m_logMutex);
      m_lines.push_back(text);
    });
    const int side = 1280;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithData(pixels.data(), side, side);
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const SheetFrame& frame : sheetFrames()) {
      cache->addSpriteFrame(
          engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, frame.width, frame.height)),
          frame.name);
    }
    for (int id = 0; id < 22; ++id) {
      cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 180, 180)),
                            "ROLE/ROLE" + std::to_string(id) + ".png");
    }
  }
  void TearDown() override {
    engine::setLogSink({});
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::LayoutLoader::purgeCache();
    SceneFixture::TearDown();
  }

  /// Shows the game at `width` × 1920 design units (fixed height: a wider screen shows more).
  static void useVisibleWidth(float width) {
    director()->setDesignResolutionSize(1080, 1920);
    director()->setFrameSize(width / 2, 960);
  }

  /// The document of a layout, read from its source; fails the test when it cannot be read.
  static std::shared_ptr<const engine::LayoutDocument> document(const std::string& name) {
    std::ifstream in(layoutSource(name));
    std::stringstream text;
    text << in.rdbuf();
    auto doc = engine::LayoutDocument::parse(text.str(), name + ".csb");
    EXPECT_NE(doc, nullptr) << name;
    return doc;
  }

  /// The layout loaded at the visible size, as the screens load it, and added to the running
  /// scene (so touches and actions reach it). Null when the file cannot be read.
  engine::Node* load(const std::string& name) {
    auto doc = document(name);
    if (!doc) return nullptr;
    const engine::Size visible = director()->getVisibleSize();
    engine::Node* root = engine::LayoutLoader::createNode(*doc, &visible);
    if (root) scene->addChild(root);
    return root;
  }

  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_lines;
  }

 private:
  std::mutex m_logMutex;
  std::vector<std::string> m_lines;
};

}  // namespace zl::test
