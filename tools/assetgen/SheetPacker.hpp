#pragma once

// Packs frames into one texture: each frame trimmed to its visible pixels, set on shelves with
// padding around it, its edge pixels repeated into the padding so that filtering does not bleed
// a neighbour's colour into it.

#include <string>
#include <vector>

#include "tools/assetgen/Picture.hpp"

namespace assetgen {

/// One frame to pack: its name and its picture.
struct FrameSource {
  std::string name;
  Picture picture;
};

/// Where a packed frame lies in the texture and how it was trimmed.
struct PackedFrame {
  std::string name;
  PixelRect rect;       // in the texture
  int sourceWidth = 0;  // the untrimmed picture's size
  int sourceHeight = 0;
  int trimLeft = 0;  // trimmed margins, in pixels
  int trimTop = 0;
};

/// A packed texture and its frames, sorted by name.
struct PackedSheet {
  Picture texture;
  std::vector<PackedFrame> frames;
};

/// Pixels of padding between frames (half of it repeats the frame's edge).
inline constexpr int kSheetPadding = 2;

/// Packs the frames; the same frames always give the same texture. Frames are trimmed to their
/// visible pixels unless `trim` is false.
PackedSheet packSheet(std::vector<FrameSource> frames, bool trim = true);

/// The sprite-sheet property list of a packed sheet (format 2, frames never rotated), naming
/// `textureFileName` as its picture.
std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName);

/// The skeleton atlas of a packed sheet: one page `pageFileName`, one region per frame.
std::string skeletonAtlas(const PackedSheet& sheet, const std::string& pageFileName);

}  // namespace assetgen
