#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// One picture of an atlas file: its texture page and where it lies there. Pixel numbers, origin
/// at the page's top-left corner, y down.
struct AtlasRegion {
  std::string name;
  int page = 0;           ///< index into Atlas::pages
  int x = 0;              ///< left edge on the page
  int y = 0;              ///< top edge on the page
  int width = 0;          ///< the picture's upright width (after trimming)
  int height = 0;         ///< the picture's upright height (after trimming)
  bool rotated = false;   ///< packed turned 90° counter-clockwise: `height` pixels across, `width` down
  int offsetX = 0;        ///< trimmed left margin (from the original's left edge)
  int offsetY = 0;        ///< trimmed bottom margin (from the original's bottom edge, y up)
  int originalWidth = 0;  ///< size before trimming
  int originalHeight = 0;

  /// Width and height the region covers on its page.
  int packedWidth() const { return rotated ? height : width; }
  int packedHeight() const { return rotated ? width : height; }
};

/// A texture page of an atlas file.
struct AtlasPage {
  std::string name;  ///< as written in the file ("loading.png")
  std::string path;  ///< the asset name it is loaded by: the atlas file's folder + the name
  int width = 0;     ///< declared size in pixels (0 when the file does not say)
  int height = 0;
  bool premultipliedAlpha = false;
};

/// A texture atlas in the text format skeletons come with (docs/skeleton-format.md): pages,
/// each a picture file, and named regions on them. Only data: the page textures are looked up by
/// whoever draws (through the texture cache, so pages registered there from the package are
/// used).
class Atlas {
 public:
  /// Limits on what a file may declare.
  static constexpr std::size_t MAX_FILE_SIZE = 4u << 20;
  static constexpr int MAX_PAGES = 64;
  static constexpr int MAX_REGIONS = 65536;
  static constexpr int MAX_COORDINATE = 1 << 16;

  std::vector<AtlasPage> pages;
  std::vector<AtlasRegion> regions;

  /// The region with the name, or null.
  const AtlasRegion* findRegion(const std::string& name) const;

  /// Reads an atlas from its text. `atlasPath` is the file's asset name: page paths are taken
  /// relative to its folder, and log lines name it. Null with a log line naming the file, the
  /// line and the cause when the text is malformed.
  [[nodiscard]] static std::shared_ptr<const Atlas> parse(const std::string& text,
                                                          const std::string& atlasPath);
  /// Reads the atlas file (through FileUtils). Null with a log line when it is missing or
  /// malformed.
  [[nodiscard]] static std::shared_ptr<const Atlas> load(const std::string& atlasFile);

 private:
  std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace engine
