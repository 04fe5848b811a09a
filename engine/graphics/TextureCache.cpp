/*
 * Shares one texture among the uses of a picture by mapping names to textures, each name holding
 * its own reference. The add functions return what is cached under the key; otherwise they make a
 * texture and pass it to addMade, which stores it under the key and its full path. A picture file
 * goes through addImage to addEncoded, which tries the decode hook before decoding into the
 * texture itself. Removal takes the names out first and releases afterwards.
 */
#include "engine/graphics/TextureCache.hpp"

#include <unordered_set>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/platform/FileUtils.hpp"

namespace engine {

namespace {
constexpr const char* kTag = "TextureCache";
}  // namespace

TextureCache* TextureCache::getInstance() {
  // Never destroyed: textures may hold back-end data that must not outlive the renderer's
  // shutdown order, and the process ends right after anyway.
  static TextureCache* instance = new TextureCache();
  return instance;
}

TextureCache::~TextureCache() {
  removeAllTextures();
}

// Tries the name as given before resolving it, so a direct hit costs no path lookup. If "a.png"
// resolves to "/assets/a.png", a texture cached only under the full path is found by the second
// lookup.
Texture2D* TextureCache::find(const std::string& key) const {
  if (key.empty()) return nullptr;
  auto it = m_textures.find(key);
  if (it != m_textures.end()) return it->second;
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
  if (fullPath.empty() || fullPath == key) return nullptr;
  it = m_textures.find(fullPath);
  return it != m_textures.end() ? it->second : nullptr;
}

void TextureCache::insert(const std::string& key, Texture2D* texture) {
  if (key.empty()) return;
  // emplace leaves an existing entry alone, and only a real insertion retains, so the cache's
  // references match its names in number.
  if (m_textures.emplace(key, texture).second) texture->retain();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  return find(key);
}

Texture2D* TextureCache::addImage(const std::string& filename) {
  if (filename.empty()) {
    logPrint(LogPriority::ERROR, kTag, "no file name given for a texture");
    return nullptr;
  }
  if (Texture2D* cached = find(filename)) return cached;

  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
  if (fullPath.empty()) {
    logPrint(LogPriority::ERROR, kTag, "%s: no such file", filename.c_str());
    return nullptr;
  }
  std::vector<unsigned char> bytes;
  if (!Image::readFile(fullPath, bytes)) return nullptr;  // the line names the file and the cause
  // The path is captured by value because the source outlives this call. Caching under the full
  // path suffices, as find resolves the short name to it.
  return addEncoded(bytes.data(), bytes.size(), fullPath,
                    [fullPath](Image& again) { return again.initWithImageFile(fullPath); });
}

Texture2D* TextureCache::addEncoded(const unsigned char* data, std::size_t length, const std::string& key,
                                    Texture2D::PixelSource source) {
  if (key.empty()) {
    logPrint(LogPriority::ERROR, kTag, "no key given for a texture");
    return nullptr;
  }
  if (Texture2D* cached = find(key)) return cached;
  auto* texture = new Texture2D();
  if (m_decodeHook) {
    // The decoder refers to the caller's bytes and key, so the hook may run it only during this
    // call.
    const Decoded decoded = m_decodeHook(*texture, [data, length, &key](PixelBands& sink) {
      return Image::decodeInBands(data, length, key, sink);
    });
    if (decoded == Decoded::FAILED) {
      texture->release();
      return nullptr;
    }
    if (decoded == Decoded::HELD) {
      texture->setPixelSource(std::move(source));
      // The back-end already holds these pixels, so the texture is not offered to the upload hook.
      return addMade(texture, key, false);
    }
  }
  auto* image = new Image();
  const bool made = image->initWithImageData(data, length, key) && texture->initTakingImage(image);
  image->release();
  if (!made) {
    texture->release();  // the image has logged the picture and the cause
    return nullptr;
  }
  // The source goes in before addMade, because an upload hook may call releasePixels, which does
  // nothing without one.
  texture->setPixelSource(std::move(source));
  return addMade(texture, key);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
  if (key.empty()) {
    logPrint(LogPriority::ERROR, kTag, "no key given for a texture");
    return nullptr;
  }
  // A cached key wins before the image is looked at, so even a null image then yields the texture.
  if (Texture2D* cached = find(key)) return cached;
  if (!image || !image->getData()) {
    logPrint(LogPriority::ERROR, kTag, "%s: no decoded image to make a texture of", key.c_str());
    return nullptr;
  }
  auto* texture = new Texture2D();
  if (!texture->initWithImage(image)) {
    texture->release();
    return nullptr;
  }
  return addMade(texture, key);
}

Texture2D* TextureCache::addDecodedImage(Image* image, const std::string& key,
                                         Texture2D::PixelSource source) {
  if (key.empty()) {
    logPrint(LogPriority::ERROR, kTag, "no key given for a texture");
    return nullptr;
  }
  if (Texture2D* cached = find(key)) return cached;
  if (!image || !image->getData()) {
    logPrint(LogPriority::ERROR, kTag, "%s: no decoded image to make a texture of", key.c_str());
    return nullptr;
  }
  auto* texture = new Texture2D();
  if (!texture->initTakingImage(image)) {
    texture->release();
    return nullptr;
  }
  texture->setPixelSource(std::move(source));
  return addMade(texture, key);
}

// Caches a texture just made (its one reference becomes the cache's) under the key and the key's
// full path, and offers it to the upload hook when asked.
Texture2D* TextureCache::addMade(Texture2D* texture, const std::string& key, bool offer) {
  insert(key, texture);
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
  if (!fullPath.empty() && fullPath != key) insert(fullPath, texture);
  // Must follow the inserts: with two names the count goes from 1 to 3 and then to 2, whereas
  // releasing first would destroy the texture.
  texture->release();  // the cache's references remain
  if (offer && m_uploadHook) m_uploadHook(texture);
  return texture;
}

bool TextureCache::removeTexture(Texture2D* texture) {
  if (!texture) return false;
  std::vector<Texture2D*> released;
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second == texture) {
      // Collected once per name, so a texture cached under two names is released twice, matching
      // what insert retained.
      released.push_back(it->second);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
  // Release after the map is consistent: a destructor may look at the cache.
  for (Texture2D* t : released) t->release();
  return !released.empty();
}

bool TextureCache::removeTextureForKey(const std::string& key) {
  return removeTexture(find(key));
}

void TextureCache::removeAllTextures() {
  std::unordered_map<std::string, Texture2D*> textures;
  // With the map emptied first, a destructor that reaches back into the cache finds no entry for a
  // texture being released.
  textures.swap(m_textures);
  for (auto& entry : textures) entry.second->release();
}

std::size_t TextureCache::getTextureCount() const {
  // A key and its full path can be two entries for one texture, which the map's size would count
  // twice.
  std::unordered_set<const Texture2D*> distinct;
  for (const auto& entry : m_textures) distinct.insert(entry.second);
  return distinct.size();
}

}  // namespace engine
