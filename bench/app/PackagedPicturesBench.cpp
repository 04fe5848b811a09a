// The 41 packaged pictures of start-up, loaded three ways into an emptied texture cache:
//
// - BM_PackagedPicturesFromPackage: as the main scene loads them, each through NPKHelper::AddImage
//   (open the package, find the entity, decipher and inflate it, decode the PNG, make the texture).
// - BM_PackagedPicturesReadOnly: the package part alone (NPKHelper::ReadEntity, no decoding).
// - BM_PackagedPicturesAsPlainFiles: the same pictures as plain PNG files (the package's own bytes
//   written out in the set-up, not the build's checkers), through the texture cache's file path.
//
// The first against the third is what the package costs; the first against BM_StartUpToMainScene
// (same program) is the pictures' share of start-up.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/app/PlainPictures.hpp"
#include "bench/support/PackagedPictures.hpp"
#include "engine/base/Log.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "package/NPKHelper.hpp"
#include "package/npk_key.h"
#include "shell/AssetList.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of this process's own ("<temp>/bench-pictures-<pid>/"), removed at exit.
struct Scratch {
  std::string path =
      (fs::temp_directory_path() / ("bench-pictures-" + std::to_string(::getpid()))).string() + "/";
  ~Scratch() {
    std::error_code error;
    fs::remove_all(path, error);
  }
};

const std::string& scratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

// The package's path in the scratch folder.
std::string packagePath() {
  return scratchFolder() + "challenge";
}

// Writes `bytes` to `file`, making its folder; false when any step fails.
bool writeFile(const fs::path& file, const NPKHelper::Bytes& bytes) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.first, 1, bytes.second, out) == bytes.second;
  return std::fclose(out) == 0 && written;
}

// The scratch folder as the writable folder with the package copied in, and in it "plain/", every
// packaged picture written out as the PNG file the package holds. Made once; the plain folder, or
// "" when it could not be made.
const std::string& preparedFolder() {
  static std::string plain;
  static bool tried = false;
  engine::setLogToStderr(false);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(scratchFolder());
  files->setDefaultResourceRootPath(ZL_BUILD_ASSET_DIR);
  if (tried) return plain;
  tried = true;
  std::error_code error;
  fs::create_directories(scratchFolder(), error);
  if (!bench::copyPackage(ZL_BUILD_ASSET_DIR)) return plain;
  const std::string folder = scratchFolder() + "plain/";
  for (const char* path : AssetList::kPackagedPictures) {
    const NPKHelper::Bytes bytes = NPKHelper::ReadEntity(path, packagePath(), g_npkKeyAry);
    if (bytes.first == nullptr) return plain;
    const bool written = writeFile(fs::path(folder) / path, bytes);
    std::free(bytes.first);
    if (!written) return plain;
  }
  plain = folder;
  return plain;
}

// Runs `load` (which gives the number of pictures it loaded and adds up their pixels) once per
// iteration on an emptied texture cache; the pictures' names resolve in the plain folder or in the
// built assets (where the package's path resolves them).
template <class Load>
void loadPictures(benchmark::State& state, bool fromPlainFiles, Load load) {
  const std::string& plain = preparedFolder();
  if (plain.empty()) {
    state.SkipWithError("the package or its pictures could not be prepared");
    return;
  }
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(fromPlainFiles ? plain : ZL_BUILD_ASSET_DIR);
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  double pixels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cache->removeAllTextures();
    state.ResumeTiming();
    if (load(pixels) != static_cast<int>(AssetList::kPackagedPictures.size())) {
      state.SkipWithError("a picture did not load");
      break;
    }
  }
  cache->removeAllTextures();
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_BUILD_ASSET_DIR);
  state.counters["pictures"] = static_cast<double>(AssetList::kPackagedPictures.size());
  if (pixels > 0) state.counters["megapixels"] = pixels / 1e6;
}

double pixelsOf(const engine::Texture2D* texture) {
  return static_cast<double>(texture->getPixelsWide()) * texture->getPixelsHigh();
}

void BM_PackagedPicturesFromPackage(benchmark::State& state) {
  loadPictures(state, false, [](double& pixels) {
    int loaded = 0;
    pixels = 0;
    for (const char* path : AssetList::kPackagedPictures) {
      if (engine::Texture2D* texture = NPKHelper::AddImage(path)) {
        ++loaded;
        pixels += pixelsOf(texture);
      }
    }
    return loaded;
  });
}

void BM_PackagedPicturesReadOnly(benchmark::State& state) {
  loadPictures(state, false, [](double&) {
    int read = 0;
    for (const char* path : AssetList::kPackagedPictures) {
      const NPKHelper::Bytes bytes = NPKHelper::ReadEntity(path, packagePath(), g_npkKeyAry);
      if (bytes.first != nullptr) ++read;
      benchmark::DoNotOptimize(bytes.first);
      std::free(bytes.first);
    }
    return read;
  });
}

void BM_PackagedPicturesAsPlainFiles(benchmark::State& state) {
  loadPictures(state, true, [](double& pixels) {
    int loaded = 0;
    pixels = 0;
    for (const char* path : AssetList::kPackagedPictures) {
      if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path)) {
        ++loaded;
        pixels += pixelsOf(texture);
      }
    }
    return loaded;
  });
}

}  // namespace

const std::string& bench::plainPictureFolder() {
  return preparedFolder();
}

namespace {

BENCHMARK(BM_PackagedPicturesFromPackage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackagedPicturesReadOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackagedPicturesAsPlainFiles)->Unit(benchmark::kMillisecond);

}  // namespace
