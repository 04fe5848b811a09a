#pragma once

// Set-up shared by the benchmarks that run the game's screens from the built assets.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/RecordingAudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/font/FontRasterizer.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/sdlfont/SdlFontRasterizer.hpp"
#include "engine/storage/UserDefault.hpp"
#include "shell/AssetList.h"

namespace bench {

/// Quiet logs, the SDL font rasterizer, the recording audio engine, a writable folder of its own
/// ("<temp>/<scratchName>-<pid>/"), the built assets in `assetDir` as the resource root, a fresh
/// profile and a fixed clock; no sprite sheets yet.
inline void prepareEngine(const char* scratchName, const char* assetDir) {
  namespace fs = std::filesystem;
  engine::setLogToStderr(false);
  engine::FontRasterizer::setInstance(engine::SdlFontRasterizer::create());
  engine::RecordingAudioEngine::install();
  const std::string dir =
      (fs::temp_directory_path() / (std::string(scratchName) + "-" + std::to_string(::getpid()))).string() +
      "/";
  fs::create_directories(dir);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(dir);
  files->setDefaultResourceRootPath(assetDir);
  engine::UserDefault::resetInstance();
  engine::clock::setFixedNow(1767225600);
}

/// The sprite sheets the main scene loads, bound to the textures already cached (otherwise to the
/// pictures at their plain paths).
inline void loadSheets() {
  for (const AssetList::SheetFile& sheet : AssetList::kSheets) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist, sheet.texture);
  }
}

/// prepareEngine, then the sprite sheets the main scene loads.
inline void prepareBuiltAssets(const char* scratchName, const char* assetDir) {
  prepareEngine(scratchName, assetDir);
  loadSheets();
}

/// The director emptied, on a 540 × 960 window at the game's 1080 × 1920 design resolution.
inline void resetDirector() {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setFrameSize(540, 960);
  director->setDesignResolutionSize(1080, 1920);
}

}  // namespace bench
