#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/graphics/PixelBands.hpp"
#include "engine/graphics/Texture2D.hpp"

namespace engine {

class Image;

/// The textures of the game by name, so that every use of a picture file shares one texture.
///
/// A texture is found under the key it was added with, and also under the full path that
/// FileUtils gives for that key: a texture added under "UI/bgPlist.png" is found by
/// "UI/bgPlist.png" and by "/…/assets/UI/bgPlist.png", and one added under a full path is found
/// by the asset name that resolves to it. The cache holds one reference to each texture; the
/// pointers it hands out stay valid while the texture is in the cache (retain one to keep it
/// longer). Use from the frame thread only.
class TextureCache {
 public:
  /// The one cache, created on first use.
  static TextureCache* getInstance();

  /// The texture for a picture file: the cached one when the name (or its full path) is already
  /// there, otherwise the file is read through FileUtils, decoded and cached under its full
  /// path; the texture can decode the file again once a back-end has dropped its pixels. Null
  /// with a log line naming the file when it is missing or does not decode.
  Texture2D* addImage(const std::string& filename);

  /// Makes a texture from a decoded image and caches it under `key` (and under the key's full
  /// path when FileUtils resolves one). When `key` is already cached the cached texture is
  /// returned and the image is not used. Null with a log line when the image is null or empty or
  /// the key is empty. The image stays the caller's.
  Texture2D* addImage(Image* image, const std::string& key);
  /// As addImage(image, key), but when a texture is made the image's pixels move into it without
  /// a copy (the image is left empty) and it gets `source`, the way to decode the same pixels
  /// again once a back-end has dropped them (see Texture2D).
  Texture2D* addDecodedImage(Image* image, const std::string& key, Texture2D::PixelSource source);

  /// The texture for an encoded picture (PNG or JPEG bytes, only read during the call) cached
  /// under `key` (and the key's full path when FileUtils resolves one): the cached one when the key
  /// is already there. Otherwise the picture is decoded straight into a renderer back-end's copy
  /// when a decode hook takes it, or else into the texture, which is then offered to the upload
  /// hook; `source` is the way to decode the same pixels again (see Texture2D). Null with a log
  /// line naming `key` when the picture does not decode or the key is empty.
  Texture2D* addEncoded(const unsigned char* data, std::size_t length, const std::string& key,
                        Texture2D::PixelSource source);

  /// Decodes a picture into `sink` (Image::decodeInBands); false when it does not decode.
  using BandDecoder = std::function<bool(PixelBands& sink)>;
  /// What a decode hook did with a picture.
  enum class Decoded {
    HELD,       // the back-end holds its pixels and `texture` is one it holds (Texture2D::initHeld)
    FAILED,     // the picture does not decode (the decoder has said why)
    NOT_TAKEN,  // the back-end cannot take it this way; the texture is untouched
  };
  using DecodeHook = std::function<Decoded(Texture2D& texture, const BandDecoder& decode)>;
  /// A renderer back-end that takes the pictures the cache decodes from now on as they are
  /// decoded, so that no whole copy of a picture is made on the way (files through addImage and
  /// encoded pictures through addEncoded). None by default; an empty function removes it.
  void setDecodeHook(DecodeHook hook) { m_decodeHook = std::move(hook); }

  /// Called with every texture the cache makes from now on, right after it is cached: a renderer
  /// back-end may upload it there and then, so that its pixels can go before the next picture is
  /// decoded. None by default; an empty function removes it.
  void setUploadHook(std::function<void(Texture2D*)> hook) { m_uploadHook = std::move(hook); }

  /// The texture cached under `key`, or under the full path of `key`; null when there is none.
  Texture2D* getTextureForKey(const std::string& key) const;

  /// Drops the texture cached under `key` (and its other names). False when none is there.
  bool removeTextureForKey(const std::string& key);

  /// Drops the texture under every name it has. False when it is not in the cache.
  bool removeTexture(Texture2D* texture);

  /// Drops every texture; textures still retained elsewhere live on.
  void removeAllTextures();

  /// Number of distinct textures held.
  std::size_t getTextureCount() const;

 private:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  Texture2D* find(const std::string& key) const;
  void insert(const std::string& key, Texture2D* texture);
  Texture2D* addMade(Texture2D* texture, const std::string& key, bool offer = true);

  // Every name maps to its texture and holds one reference to it.
  std::unordered_map<std::string, Texture2D*> m_textures;
  std::function<void(Texture2D*)> m_uploadHook;
  DecodeHook m_decodeHook;
};

}  // namespace engine
