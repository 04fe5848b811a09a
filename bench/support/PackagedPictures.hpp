#pragma once

// The game's packaged pictures for benchmarks that draw or load them as the main scene does.

#include <filesystem>
#include <string>
#include <system_error>

#include "bench/support/BuiltAssets.hpp"
#include "engine/platform/FileUtils.hpp"
#include "package/NPKHelper.hpp"
#include "shell/AssetList.h"

namespace bench {

/// Copies the package "temp/challenge" from `assetDir` into the writable folder as "challenge",
/// as the platform does at launch. False when it cannot be copied.
inline bool copyPackage(const char* assetDir) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path target = fs::path(engine::FileUtils::getInstance()->getWritablePath()) / "challenge";
  fs::copy_file(fs::path(assetDir) / AssetList::kPackage, target, fs::copy_options::overwrite_existing,
                error);
  return !error;
}

/// Adds the 41 packaged pictures to the texture cache from the package, in the main scene's
/// order and through its path (NPKHelper::AddImage). Returns how many of them were added.
inline int addPackagedPictures() {
  int added = 0;
  for (const char* path : AssetList::kPackagedPictures) {
    if (NPKHelper::AddImage(path) != nullptr) ++added;
  }
  return added;
}

/// Once per process: the engine prepared (prepareEngine, in a scratch folder named after
/// `scratchName`), then the textures and sheets as the main scene loads them: the packaged
/// pictures from the package, then the sprite sheets. False when the package did not give every
/// packaged picture.
inline bool prepareGameTextures(const char* scratchName, const char* assetDir) {
  static int added = -1;
  if (added < 0) {
    prepareEngine(scratchName, assetDir);
    added = copyPackage(assetDir) ? addPackagedPictures() : 0;
    loadSheets();
  }
  return added == static_cast<int>(AssetList::kPackagedPictures.size());
}

}  // namespace bench
