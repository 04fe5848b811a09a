/*
 * Holds the generator's pictures as RGBA bytes and moves them between memory and disk. PNGs are
 * decoded by stb_image and encoded by libpng, both through byte vectors, so file access stays in
 * readFile and writeFileIfChanged. The pixel functions work on rectangles in place and leave it to
 * the caller to keep those inside the picture, except that extrude clips its border.
 */
#include "tools/assetgen/Picture.hpp"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace assetgen {

// The product is formed in size_t, so a large picture does not overflow int. Zero bytes make every
// pixel transparent black.
Picture::Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

bool decodePng(const std::vector<std::uint8_t>& bytes, Picture& out) {
  int w = 0, h = 0, channels = 0;
  // Asking for four channels makes grey, palette and RGB files come out as RGBA too, so the copy
  // below always has the size it expects. On failure `out` keeps its old content.
  unsigned char* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (data == nullptr) return false;
  out = Picture(w, h);
  std::memcpy(out.pixels.data(), data, out.pixels.size());
  stbi_image_free(data);
  return true;
}

bool readPng(const std::string& path, Picture& out) {
  std::vector<std::uint8_t> bytes;
  if (!readFile(path, bytes)) {
    std::fprintf(stderr, "zl_assetgen: cannot read %s\n", path.c_str());
    return false;
  }
  if (!decodePng(bytes, out)) {
    std::fprintf(stderr, "zl_assetgen: %s is not a PNG picture\n", path.c_str());
    return false;
  }
  return true;
}

namespace {

// libpng calls this with each piece of the encoded file; the pointer is the vector that writeRows
// registered.
void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// The writing proper; a libpng error comes back here. Nothing with a destructor lives in this
// frame, as the long jump would skip it.
bool writeRows(png_structp png, png_infop info, const Picture& picture, std::vector<std::uint8_t>& out) {
  // The first call returns zero and goes on; a later libpng error jumps back here with another
  // value, and the function reports failure.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
               8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * rowBytes);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

// Rows unfiltered and deflated at zlib's level 3 (its greedy matching): of the encodings tried on
// the game's pictures, the one libpng decodes fastest from, 2.3 times faster than per-row filters
// with the stronger levels, and smaller than stb_image_write's PNGs were. The game decodes every
// picture at start-up; the build encodes each once.
std::vector<std::uint8_t> encodePng(const Picture& picture) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // A failed first step leaves info null as well, so the one test below covers both.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // An error midway leaves part of a file in `out`. It is emptied because an empty result is how
  // writePng learns of the failure.
  if (!info || !writeRows(png, info, picture, out)) out.clear();
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return out;
}

bool writePng(const std::string& path, const Picture& picture) {
  const std::vector<std::uint8_t> bytes = encodePng(picture);
  if (bytes.empty()) {
    std::fprintf(stderr, "zl_assetgen: cannot encode %s\n", path.c_str());
    return false;
  }
  return writeFileIfChanged(path, bytes);
}

PixelRect opaqueBounds(const Picture& picture) {
  // The bounds start inside out, so the first visible pixel sets all four. They are inclusive,
  // hence the + 1 below: columns 3 to 7 give a width of 5.
  int left = picture.width, top = picture.height, right = -1, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y)[3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Gives packSheet a rectangle with a size even for an empty picture, so that frame still gets a
  // place in the sheet.
  if (right < 0) return PixelRect{0, 0, 1, 1};
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

// Nothing is clipped: both rectangles must lie inside their pictures. The row copies also need
// source and target memory that does not overlap.
void blit(const Picture& source, const PixelRect& from, Picture& target, int x, int y) {
  for (int row = 0; row < from.h; ++row) {
    std::memcpy(target.at(x, y + row), source.at(from.x, from.y + row), static_cast<std::size_t>(from.w) * 4);
  }
}

void extrude(Picture& target, const PixelRect& r, int border) {
  for (int row = 0; row < r.h; ++row) {
    for (int i = 1; i <= border; ++i) {
      // Copies from the rectangle's own edge pixel each time and skips columns beyond the target's
      // sides.
      if (r.x - i >= 0) std::memcpy(target.at(r.x - i, r.y + row), target.at(r.x, r.y + row), 4);
      if (r.x + r.w - 1 + i < target.width)
        std::memcpy(target.at(r.x + r.w - 1 + i, r.y + row), target.at(r.x + r.w - 1, r.y + row), 4);
    }
  }
  // Rows last, so the corners take the extruded columns too.
  const int x0 = std::max(0, r.x - border), x1 = std::min(target.width, r.x + r.w + border);
  // Each copied row spans the side borders as well. A rectangle at x = 2, 10 wide, with a border
  // of 1 copies the 12 pixels from 1 to 12.
  for (int i = 1; i <= border; ++i) {
    if (r.y - i >= 0)
      std::memcpy(target.at(x0, r.y - i), target.at(x0, r.y), static_cast<std::size_t>(x1 - x0) * 4);
    if (r.y + r.h - 1 + i < target.height)
      std::memcpy(target.at(x0, r.y + r.h - 1 + i), target.at(x0, r.y + r.h - 1),
                  static_cast<std::size_t>(x1 - x0) * 4);
  }
}

Picture checker(int width, int height, int cell) {
  Picture p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Squares whose column and row numbers add up to an even number are light. With a cell of 4,
      // pixel (5, 2) is in column 1, row 0, so it is dark. The cell must not be 0.
      const bool light = ((x / cell) + (y / cell)) % 2 == 0;
      std::uint8_t* px = p.at(x, y);
      px[0] = light ? 255 : 64;
      px[1] = light ? 0 : 64;
      px[2] = light ? 255 : 64;
      px[3] = 255;
    }
  }
  return p;
}

bool makeDirectories(const std::string& path) {
  std::string partial;
  // Runs one step past the end so the last folder is made without a closing slash: "a/b" makes
  // "a", then "a/b".
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      // A leading slash leaves the partial path empty, which is skipped. A folder that is already
      // there counts as success.
      if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "zl_assetgen: cannot create %s: %s\n", partial.c_str(), std::strerror(errno));
        return false;
      }
    }
    if (i < path.size()) partial += path[i];
  }
  return true;
}

std::string parentOf(const std::string& path) {
  // "a/b.png" gives "a"; both "b.png" and "/b.png" give an empty string, for which
  // writeFileIfChanged makes no folder.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  out.clear();
  std::uint8_t buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
  // After an error `out` holds what was read so far.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return !failed;
}

bool writeFileIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> existing;
  // A file that is missing or cannot be read counts as changed and goes on to be written.
  if (readFile(path, existing) && existing == bytes) return true;
  const std::string folder = parentOf(path);
  if (!folder.empty() && !makeDirectories(folder)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "zl_assetgen: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing flushes the last buffered bytes, so a full disk may show only here. It is a step of
  // its own so the file is closed even after a short write.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    std::fprintf(stderr, "zl_assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace assetgen
