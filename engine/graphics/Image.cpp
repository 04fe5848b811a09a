/*
 * Turns PNG, JPEG or raw RGBA input into four-byte pixels held by an Image, or passes them on to a
 * PixelBands sink. Files go through readFile into decode, which picks the decoder from the first
 * bytes. PNG is tried row by row first and falls back to libpng's whole-picture reader when the
 * row reader asks for it; JPEG goes to stb_image after checks on its tables and size. The init
 * methods start with a reset, so a failure leaves an empty image and not the previous picture.
 */
#include "engine/graphics/Image.hpp"

#include <png.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/graphics/JpegTables.hpp"
#include "engine/graphics/PngRows.hpp"
#include "engine/platform/FileUtils.hpp"

// The one definition of the stb_image decoder in the program, for JPEG pictures (libpng decodes
// PNG); other modules that need it link engine_graphics. Its memory comes from calloc: the image
// keeps the pixels as they are (freed with free), and a damaged picture that has the decoder read
// tables it never wrote (one without quantisation tables, say) gives the same pixels every time,
// not pixels of whatever the memory held before.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr const char* kTag = "Image";
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Both limits must change together. At 16384 a side, RGBA pixels take 2^30 bytes, which still fits
// in the int sizes stb_image works with.
static_assert(Image::MAX_DIMENSION == STBI_MAX_DIMENSIONS, "the decoder's limit and the image's agree");

// A whole picture's pixels, its rows decoded in place.
class WholePicture final : public PixelBands {
 public:
  // Keeps the pointer only, so the name must outlive this object.
  explicit WholePicture(const char* name) : m_name(name) {}

  bool begin(int width, int height) override {
    m_width = width;
    m_height = height;
    // Widened before multiplying, so the product is not computed in int.
    m_pixels = PixelBuffer::allocate(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (m_pixels.empty()) {
      logPrint(LogPriority::ERROR, kTag, "%s: not enough memory for the %d x %d pixels of the PNG picture",
               m_name, width, height);
      return false;
    }
    return true;
  }
  // Hands out the rows' final address: with a width of 100, row 10 starts at byte 4000. That is
  // why rows() below has nothing left to do.
  unsigned char* place(int first, int) override {
    return m_pixels.data() + static_cast<std::size_t>(first) * static_cast<std::size_t>(m_width) * 4;
  }
  bool rows(int, int, const unsigned char*) override { return true; }

  // Moves only the buffer out; width() and height() stay valid afterwards, which decodePng relies
  // on.
  PixelBuffer take() { return std::move(m_pixels); }
  int width() const { return m_width; }
  int height() const { return m_height; }

 private:
  const char* m_name;
  int m_width = 0;
  int m_height = 0;
  PixelBuffer m_pixels;
};

}  // namespace

Image::Image() = default;

Image* Image::create() {
  auto* image = new Image();
  image->autorelease();
  return image;
}

// Each length test comes before the bytes are read, so input shorter than a signature is UNKNOWN.
// A match says only how the data begins, not that it will decode.
Image::Format Image::detectFormat(const unsigned char* data, std::size_t length) {
  if (!data) return Format::UNKNOWN;
  if (length >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
    return Format::PNG;
  }
  if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::JPEG;
  return Format::UNKNOWN;
}

void Image::reset() {
  m_width = 0;
  m_height = 0;
  m_format = Format::UNKNOWN;
  m_pixels.reset();
}

// The pixels are moved out before the reset, which then clears size and format so that the image
// does not describe pixels it no longer has.
PixelBuffer Image::takePixels() {
  PixelBuffer pixels = std::move(m_pixels);
  reset();
  return pixels;
}

bool Image::initWithImageData(const unsigned char* data, std::size_t length) {
  return decode(data, length, "image data");
}

bool Image::decode(const unsigned char* data, std::size_t length, const std::string& source) {
  reset();
  const char* name = source.c_str();
  const Format format = detectFormat(data, length);
  if (format == Format::UNKNOWN) {
    logPrint(LogPriority::ERROR, kTag, "%s: %zu bytes that are not a PNG or JPEG picture", name,
             data ? length : 0);
    return false;
  }
  const bool decoded = format == Format::PNG ? decodePng(data, length, name) : decodeJpeg(data, length, name);
  if (!decoded) {
    // A decoder can fail after it has filled m_pixels, as decodeWholePng does when the final read
    // fails; this drops the partial picture.
    reset();
    return false;
  }
  m_format = format;
  return true;
}

// Gives the sink either bands from the row reader or, for JPEG and for PNG that needs it, the
// whole picture as one band starting at row 0. The sink can stop the work by returning false from
// begin or rows.
bool Image::decodeInBands(const unsigned char* data, std::size_t length, const std::string& source,
                          PixelBands& sink) {
  const char* name = source.c_str();
  // UNKNOWN data is not refused here: it goes on to decode below, which logs it and fails.
  const Format format = detectFormat(data, length);
  if (format == Format::PNG) {
    const PngRows read = readPngRows(data, length, name, MAX_DIMENSION, sink);
    if (read != PngRows::WHOLE_PICTURE_NEEDED) return read == PngRows::DONE;
  }
  Image whole;
  if (!whole.decode(data, length, source)) return false;
  const int width = whole.getWidth();
  const int height = whole.getHeight();
  if (!sink.begin(width, height)) return false;
  const unsigned char* rows = whole.getData();
  // A sink with a place of its own gets the rows copied there and is then given that address; with
  // null it reads them straight from the temporary image, which lives only until this method
  // returns.
  if (unsigned char* place = sink.place(0, height)) {
    std::memcpy(place, rows, whole.getDataLen());
    rows = place;
  }
  return sink.rows(0, height, rows);
}

// The members are set only when the row reader is done. FAILED ends the attempt, and only
// WHOLE_PICTURE_NEEDED leads to the second decoder.
bool Image::decodePng(const unsigned char* data, std::size_t length, const char* name) {
  WholePicture whole(name);
  switch (readPngRows(data, length, name, MAX_DIMENSION, whole)) {
    case PngRows::DONE:
      m_pixels = whole.take();
      m_width = whole.width();
      m_height = whole.height();
      return true;
    case PngRows::FAILED:
      return false;
    case PngRows::WHOLE_PICTURE_NEEDED:
      break;
  }
  return decodeWholePng(data, length, name);
}

bool Image::decodeWholePng(const unsigned char* data, std::size_t length, const char* name) {
  png_image png;
  // libpng's simplified reader requires a zeroed structure with its version set before the first
  // call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, length)) {
    logPrint(LogPriority::ERROR, kTag, "%s: cannot decode the PNG picture: %s", name, png.message);
    png_image_free(&png);
    return false;
  }
  // The declared size is checked before any pixel memory is allocated for it.
  const png_uint_32 width = png.width;
  const png_uint_32 height = png.height;
  if (width == 0 || height == 0 || width > static_cast<png_uint_32>(MAX_DIMENSION) ||
      height > static_cast<png_uint_32>(MAX_DIMENSION)) {
    logPrint(LogPriority::ERROR, kTag,
             "%s: cannot decode the PNG picture: its size %u x %u is outside 1 to %d pixels", name,
             static_cast<unsigned>(width), static_cast<unsigned>(height), MAX_DIMENSION);
    png_image_free(&png);
    return false;
  }
  // Set after the header is read, because that call stores the file's own format here. Asking for
  // RGBA makes libpng convert grey, palette and opaque pictures to four bytes a pixel.
  png.format = PNG_FORMAT_RGBA;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  m_pixels = PixelBuffer::allocate(bytes);
  if (m_pixels.empty()) {
    logPrint(LogPriority::ERROR, kTag, "%s: not enough memory for the %u x %u pixels of the PNG picture",
             name, static_cast<unsigned>(width), static_cast<unsigned>(height));
    png_image_free(&png);
    return false;
  }
  // The row stride of 0 means tightly packed rows, matching the size allocated above; no
  // background or colour map is needed for RGBA.
  if (!png_image_finish_read(&png, nullptr, m_pixels.data(), 0, nullptr)) {
    logPrint(LogPriority::ERROR, kTag, "%s: cannot decode the PNG picture: %s", name, png.message);
    png_image_free(&png);
    return false;
  }
  png_image_free(&png);
  m_width = static_cast<int>(width);
  m_height = static_cast<int>(height);
  return true;
}

bool Image::decodeJpeg(const unsigned char* data, std::size_t length, const char* name) {
  // The decoder takes its length as an int, so a larger one must be refused before the cast below.
  if (length > static_cast<std::size_t>(INT_MAX)) {
    logPrint(LogPriority::ERROR, kTag, "%s: %zu bytes are too many for one picture", name, length);
    return false;
  }
  const int size = static_cast<int>(length);
  // The decoder writes past its tables for a Huffman table of more than 256 codes, even while it
  // reads only the picture's size.
  if (!jpegHuffmanTablesFit(data, length)) {
    logPrint(LogPriority::ERROR, kTag,
             "%s: cannot decode the JPEG picture: a Huffman table of more than 256 codes", name);
    return false;
  }
  // Check the declared size before the decoder allocates anything for it.
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
    logPrint(LogPriority::ERROR, kTag, "%s: cannot decode the JPEG picture: %s", name, stbi_failure_reason());
    return false;
  }
  if (width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION) {
    logPrint(LogPriority::ERROR, kTag, "%s: the JPEG picture's size %d x %d is outside 1 to %d pixels", name,
             width, height, MAX_DIMENSION);
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
  // count.
  unsigned char* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
  if (!pixels) {
    logPrint(LogPriority::ERROR, kTag, "%s: cannot decode the JPEG picture: %s", name, stbi_failure_reason());
    return false;
  }
  // The buffer takes over the decoder's memory without a copy, so it must not be freed here.
  m_pixels =
      PixelBuffer::adopt(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  m_width = width;
  m_height = height;
  return true;
}

// The reset comes before reading, so a missing file also empties the image; decode runs only when
// the whole file was read.
bool Image::initWithImageFile(const std::string& filename) {
  reset();
  std::vector<unsigned char> bytes;
  return readFile(filename, bytes) && decode(bytes.data(), bytes.size(), filename);
}

bool Image::readFile(const std::string& filename, std::vector<unsigned char>& bytes) {
  bytes.clear();
  FileUtils* files = FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(filename);
  if (fullPath.empty()) {
    logPrint(LogPriority::ERROR, kTag, "%s: no such file", filename.c_str());
    return false;
  }
  // The limit goes into the read itself, so that an oversized file is reported as TOO_LARGE, apart
  // from other failures.
  const FileUtils::ReadStatus read = files->getDataFromFile(fullPath, MAX_FILE_SIZE, bytes);
  if (read == FileUtils::ReadStatus::TOO_LARGE) {
    logPrint(LogPriority::ERROR, kTag, "%s: the file holds more than the %zu MiB a picture may have",
             filename.c_str(), MAX_FILE_SIZE >> 20);
    return false;
  }
  // An empty file counts as a failure even when reading it succeeded.
  if (read != FileUtils::ReadStatus::READ || bytes.empty()) {
    logPrint(LogPriority::ERROR, kTag, "%s: the file is empty or cannot be read", filename.c_str());
    return false;
  }
  return true;
}

// The caller must supply width × height × 4 bytes, since only the pointer and the dimensions can
// be checked. The reset runs before rgba is read, so it must not point into this image's own
// pixels.
bool Image::initWithRawData(const unsigned char* rgba, int width, int height) {
  reset();
  if (!rgba || width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION) {
    logPrint(LogPriority::ERROR, kTag, "raw pixels of %d x %d are not a valid picture", width, height);
    return false;
  }
  m_pixels =
      PixelBuffer::copyOf(rgba, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (m_pixels.empty()) {
    logPrint(LogPriority::ERROR, kTag, "not enough memory for raw pixels of %d x %d", width, height);
    return false;
  }
  m_width = width;
  m_height = height;
  // Set here because raw pixels bypass decode, which records the format for encoded pictures.
  m_format = Format::RAW_DATA;
  return true;
}

}  // namespace engine
