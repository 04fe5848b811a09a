#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Value.hpp"

namespace engine {

class SpriteFrame;
class Texture2D;

/// The sprite frames of the game's sprite sheets, by frame name.
///
/// A sprite sheet is a property list with a "frames" dictionary (frame name → frame settings)
/// and an optional "metadata" dictionary whose integer "format" says how frames are written:
/// - format 0: "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
///   "originalHeight" as numbers; never rotated;
/// - format 1 and 2: "frame" as "{{x,y},{w,h}}", "offset" as "{x,y}", "sourceSize" as "{w,h}",
///   and (format 2) "rotated" as a bool;
/// - format 3: "textureRect", "spriteOffset", "spriteSourceSize" written as in format 2,
///   "textureRotated", and "aliases", a list of further names for the same frame.
/// Without metadata, format 0 is assumed. Rectangles are in texture pixels, origin top-left.
///
/// A frame whose rectangle is malformed, empty or reaches outside the texture is skipped with a
/// log line naming the sheet and the frame; the sheet's other frames still load. A frame name
/// already in the cache is replaced. The cache holds one reference to each frame; returned
/// pointers stay valid while the frame is in the cache. Use from the frame thread only.
class SpriteFrameCache {
 public:
  /// The one cache, created on first use.
  static SpriteFrameCache* getInstance();

  /// Loads the sheet `plist` (looked up through FileUtils) with its frames drawn from the picture
  /// `textureFile`. The texture is the one the texture cache holds under `textureFile` (the name
  /// as given, or its full path) when there is one, so sheets bind to textures added from the
  /// package beforehand; otherwise the picture file is loaded into the texture cache. A sheet that
  /// is already loaded is not read again. False with a log line naming the file and the cause
  /// when the sheet is missing or malformed or no texture can be had; no frame is added then.
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);

  /// As above, with the texture named by the sheet's "metadata"/"textureFileName" (in the
  /// sheet's folder), or else the sheet's name with its extension replaced by ".png".
  bool addSpriteFramesWithFile(const std::string& plist);

  /// As addSpriteFramesWithFile, from an already read sheet and a texture. `sourceName` names
  /// the sheet in log lines. False with a log line when the map has no "frames" dictionary or the
  /// texture is null.
  bool addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                     const std::string& sourceName);

  /// Whether the sheet `plist` has been loaded (and not removed since).
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  /// Adds (or replaces) one frame under `name`; the cache retains it. A frame without a name takes
  /// this one (aliases keep the first). A null frame is ignored.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  /// The frame named `name`; null with a log line when there is none.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;

  /// Drops the frame named `name`; false when there is none.
  bool removeSpriteFrameByName(const std::string& name);

  /// Drops every frame and forgets which sheets were loaded.
  void removeSpriteFrames();

  /// Number of frame names held.
  std::size_t getSpriteFrameCount() const { return m_frames.size(); }

 private:
  SpriteFrameCache() = default;
  ~SpriteFrameCache();
  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

  std::string sheetKey(const std::string& plist) const;
  // Adds the frames of a sheet already read under `key`, with the texture named `textureFile`.
  bool addSheet(const std::string& key, const std::string& plist, const ValueMap& sheet,
                const std::string& textureFile);

  std::unordered_map<std::string, SpriteFrame*> m_frames;
  std::unordered_set<std::string> m_loadedSheets;  // full paths of the sheets read
};

}  // namespace engine
