#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {
class Texture2D;
}

/// Puts the images whose pixels ship inside the game's package ("challenge" in the writable
/// folder) into the engine's texture cache, each under the full path the engine resolves for its
/// file name, so later uses of that file name find the texture. No state; every call opens the
/// package, reads one entity and closes it again. Use from the frame thread.
class NPKHelper {
 public:
  /// Entity bytes and their count. A non-null buffer comes from malloc and belongs to the caller,
  /// who releases it with free.
  using Bytes = std::pair<unsigned char*, std::size_t>;

  /// The texture for the image asset `path` (for example "UI/bg6.png"): the cached one when the
  /// cache already holds its full path, otherwise decoded from the package entity named by the
  /// path's file name and added to the cache under the full path. Null when the path does not
  /// resolve, the package or entity cannot be read, or the bytes are no picture.
  static engine::Texture2D* AddImage(const std::string& path);

  /// Reads the entity named by the file name of `fileFullPath` from the package at `packagePath`
  /// with `key` (four 32-bit words). {null, 0} on failure.
  static Bytes ReadEntity(const std::string& fileFullPath, const std::string& packagePath,
                          const int32_t* key);

  /// Reads the entity `entityName` from the package at `packagePath` with `key`. {null, 0} when
  /// the key is null, a string is empty or the read fails; a missing entity and a failed read
  /// are logged.
  static Bytes ReadEntityReal(const std::string& packagePath, const int32_t* key,
                              const std::string& entityName);

  /// The part of `path` after its last '/' or '\' (whichever comes later); all of `path` when it
  /// has neither; empty for an empty path or one ending with a separator.
  static std::string GetEntityNameFromFileFullPath(const std::string& path);
};
