/*
 * Turns an image path into a cached texture, going to the package only when the engine's cache has
 * nothing under the resolved full path. On a miss the path is cut to its file name, the package is
 * opened, the entity's sizes are checked, and its bytes are read into a malloc buffer that is
 * handed to the cache for decoding. The cache also gets a callback that repeats the same read
 * later. Every exit after a successful open closes the package, and both users of the buffer free
 * it.
 */
#include "package/NPKHelper.hpp"

#include <cstdlib>

#include "engine/base/Log.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "package/npk.h"
#include "package/npk_internal.h"
#include "package/npk_key.h"

namespace {

// The package's file name in the writable folder.
constexpr const char* kPackageFileName = "challenge";

}  // namespace

engine::Texture2D* NPKHelper::AddImage(const std::string& path) {
  const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
  if (fullPath.empty()) return nullptr;
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  if (engine::Texture2D* cached = cache->getTextureForKey(fullPath)) return cached;

  const std::string packagePath = engine::FileUtils::getInstance()->getWritablePath() + kPackageFileName;
  // Decodes the entity again into `image`, for when the pixels only a renderer holds are asked for.
  auto decode = [path, packagePath](engine::Image& image) {
    // The lambda holds its own copies of both strings, so it can run after AddImage has returned;
    // it then reads the package file again.
    const Bytes bytes = ReadEntity(path, packagePath, g_npkKeyAry);
    if (!bytes.first) return false;
    const bool decoded = image.initWithImageData(bytes.first, bytes.second);
    std::free(bytes.first);
    return decoded;
  };
  const Bytes bytes = ReadEntity(path, packagePath, g_npkKeyAry);
  if (!bytes.first) return nullptr;
  engine::Texture2D* texture = cache->addEncoded(bytes.first, bytes.second, fullPath, decode);
  std::free(bytes.first);
  return texture;
}

NPKHelper::Bytes NPKHelper::ReadEntity(const std::string& fileFullPath, const std::string& packagePath,
                                       const int32_t* key) {
  return ReadEntityReal(packagePath, key, GetEntityNameFromFileFullPath(fileFullPath));
}

NPKHelper::Bytes NPKHelper::ReadEntityReal(const std::string& packagePath, const int32_t* key,
                                           const std::string& entityName) {
  if (!key || packagePath.empty() || entityName.empty()) return {nullptr, 0};
  npk_package* package = npk_package_open(packagePath.c_str(), key);
  if (!package) return {nullptr, 0};
  npk_entity* entity = npk_package_get_entity(package, entityName.c_str());
  if (!entity) {
    engine::log("package not find entity,%s", entityName.c_str());
    npk_package_close(package);
    return {nullptr, 0};
  }
  // The content size comes from the file: the buffer is made only for a content that the stored
  // bytes, all present in the file, can yield.
  const std::size_t size = npk_entity_get_size(entity);
  unsigned char* buffer = nullptr;
  if (npk__entity_check_sizes(entity) == NPK_SUCCESS && npk_entity_is_ready(entity)) {
    // An empty entity still gets one byte, so a null buffer means only a failed check or
    // allocation.
    buffer = static_cast<unsigned char*>(std::malloc(size ? size : 1));
  }
  // The buffer may be null here, which free accepts, so one branch cleans up after both kinds of
  // failure.
  if (!buffer || !npk_entity_read(entity, buffer)) {
    engine::log("package read entity fail,%s", entityName.c_str());
    std::free(buffer);
    npk_package_close(package);
    return {nullptr, 0};
  }
  npk_package_close(package);
  return {buffer, size};
}

std::string NPKHelper::GetEntityNameFromFileFullPath(const std::string& path) {
  // "UI/bg6.png" is cut at index 2 and gives "bg6.png"; entities are therefore looked up without
  // their folder.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}
