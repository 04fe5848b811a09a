#pragma once

// RGBA pictures of the asset generator: reading and writing PNG files, copying rectangles.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

/// An 8-bit RGBA picture, rows from the top, not premultiplied.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width × height × 4 bytes

  Picture() = default;
  /// A transparent picture of the given size.
  Picture(int w, int h);

  /// The first byte of the pixel at (x, y).
  std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

/// A rectangle in pixels, origin at the top left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

/// Reads a PNG file; false with a message on standard error when it cannot be read.
bool readPng(const std::string& path, Picture& out);

/// Decodes PNG bytes held in memory; false when they are not a picture.
bool decodePng(const std::vector<std::uint8_t>& bytes, Picture& out);

/// Encodes a picture as PNG bytes (the same picture always gives the same bytes).
std::vector<std::uint8_t> encodePng(const Picture& picture);

/// Writes a PNG file, creating its folders; false with a message when it cannot be written.
bool writePng(const std::string& path, const Picture& picture);

/// The smallest rectangle holding every pixel whose alpha is not 0; a 1 × 1 rectangle at the
/// origin for a picture that is wholly transparent.
PixelRect opaqueBounds(const Picture& picture);

/// Copies `from` (a rectangle of `source`) to (x, y) of `target`.
void blit(const Picture& source, const PixelRect& from, Picture& target, int x, int y);

/// Repeats the outermost rows and columns of the rectangle (x, y, w, h) of `target` outwards by
/// `border` pixels, so filtering at a frame's edge samples the frame's own colour.
void extrude(Picture& target, const PixelRect& rect, int border);

/// A visible checker of the given size: squares of `cell` pixels in magenta and dark grey.
Picture checker(int width, int height, int cell);

/// Creates every folder of `path` (a folder path); false with a message on failure.
bool makeDirectories(const std::string& path);

/// The folder part of a file path ("" when it has none).
std::string parentOf(const std::string& path);

/// Reads a whole file; false when it cannot be read.
bool readFile(const std::string& path, std::vector<std::uint8_t>& out);

/// Writes a whole file, creating its folders, unless it already holds exactly these bytes (so
/// its time stays when nothing changed); false with a message on failure.
bool writeFileIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen
