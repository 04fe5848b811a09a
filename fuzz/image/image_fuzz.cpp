// Reads the input as a picture four ways and checks they agree: Image::initWithImageData, and
// Image::decodeInBands into sinks that check the bands' contract — one that takes the decoder's
// own bands, one that has them decoded into memory of its own (every band, or every other one,
// after the input's length) — and, for a PNG picture, libpng's whole-picture reading. A picture
// that decodes is decoded once more into a sink that stops it at its start or after a band.
// Any breach of the contract or difference in pixels aborts. PNG inputs are mostly read with their
// chunks' checksums made right first, so that changes inside the chunks reach the decoder.
//
// Memory: a few bytes can declare a picture of 16384 x 16384 pixels (1 GiB of RGBA, and the
// harness keeps several copies), more than the fuzzer's memory limit. Inputs whose bytes could
// declare a picture within the accepted size yet over kMaxPixels are skipped before any decoding:
// every "IHDR" in the input and every JPEG frame header marker is read as a size, wherever it
// stands, so no size the decoders could read escapes the check. Sizes outside 1 to MAX_DIMENSION
// are not skipped, since their refusal is checked too.
#include <png.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/PixelBands.hpp"

namespace {

using engine::Image;

// Largest picture the harness decodes: a million pixels, 4 MiB of RGBA.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 20;

[[noreturn]] void breach(const char* what, const char* more = "") {
  std::fprintf(stderr, "fuzz_image: %s %s\n", what, more);
  std::abort();
}

std::uint32_t bigEndian(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

bool overBound(std::uint32_t width, std::uint32_t height) {
  const auto limit = static_cast<std::uint32_t>(Image::MAX_DIMENSION);
  return width >= 1 && height >= 1 && width <= limit && height <= limit &&
         std::uint64_t{width} * height > kMaxPixels;
}

// A JPEG frame header marker (SOF0 to SOF15, not DHT, JPG or DAC), which holds the picture's size.
bool isFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool declaresLargePicture(const std::uint8_t* data, std::size_t size) {
  // A PNG header chunk: "IHDR", width, height.
  for (std::size_t i = 0; i + 12 <= size; ++i) {
    if (std::memcmp(data + i, "IHDR", 4) == 0 &&
        overBound(bigEndian(data + i + 4, 4), bigEndian(data + i + 8, 4)))
      return true;
  }
  // A JPEG frame header: FF Cn, length (2), precision (1), height (2), width (2).
  for (std::size_t i = 0; i + 9 <= size; ++i) {
    if (data[i] == 0xFF && isFrameHeader(data[i + 1]) &&
        overBound(bigEndian(data + i + 7, 2), bigEndian(data + i + 5, 2)))
      return true;
  }
  return false;
}

// Keeps the pixels it is given and aborts on any breach of the bands' contract: begin() once, with
// a size within 1 to MAX_DIMENSION, before anything else; then bands of at least one row, from
// row 0 down without gap or overlap, never past the last row, nothing after the sink stopped; a
// band the sink placed comes back in the memory it gave, with the rows it was asked for.
class CheckedBands final : public engine::PixelBands {
 public:
  enum class Place { NEVER, EVERY_BAND, EVERY_OTHER_BAND };

  // `stopAfter` bands are taken before the sink stops the decoding (0: at begin(); -1: never).
  CheckedBands(Place place, int stopAfter) : m_place(place), m_stopAfter(stopAfter) {}

  bool begin(int width, int height) override {
    if (m_begun) breach("begin() twice");
    if (width < 1 || height < 1 || width > Image::MAX_DIMENSION || height > Image::MAX_DIMENSION)
      breach("begin() with a size outside 1 to MAX_DIMENSION");
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels)
      breach("begin() with a size the input's bytes do not declare");
    m_begun = true;
    m_width = width;
    m_height = height;
    m_pixels.assign(rowBytes() * static_cast<std::size_t>(height), 0);
    return stopHere();
  }

  unsigned char* place(int first, int count) override {
    checkBand(first, count, "place()");
    if (m_asked) breach("place() twice for one band");
    m_asked = true;
    m_askedFirst = first;
    m_askedCount = count;
    const bool give =
        m_place == Place::EVERY_BAND || (m_place == Place::EVERY_OTHER_BAND && m_bands % 2 == 0);
    // Memory of exactly the band's size, so that a decoder writing past it shows under ASan.
    m_given.reset(give ? new unsigned char[rowBytes() * static_cast<std::size_t>(count)] : nullptr);
    return m_given.get();
  }

  bool rows(int first, int count, const unsigned char* rgba) override {
    checkBand(first, count, "rows()");
    if (rgba == nullptr) breach("rows() without pixels");
    if (m_asked && (first != m_askedFirst || count != m_askedCount))
      breach("rows() for other rows than place() was asked for");
    if (m_given && rgba != m_given.get()) breach("rows() not in the memory place() gave");
    const std::size_t bytes = rowBytes() * static_cast<std::size_t>(count);
    std::memcpy(m_pixels.data() + rowBytes() * static_cast<std::size_t>(first), rgba, bytes);
    m_given.reset();
    m_asked = false;
    m_next += count;
    ++m_bands;
    return stopHere();
  }

  // Checks what the decoding's result says against what the sink saw.
  void finish(bool decoded) const {
    if (decoded && m_stopped) breach("a decoding the sink stopped succeeded");
    if (decoded && (!m_begun || m_next != m_height)) breach("a decoding succeeded without every row");
  }

  bool stopped() const { return m_stopped; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::vector<unsigned char>& pixels() const { return m_pixels; }

 private:
  std::size_t rowBytes() const { return static_cast<std::size_t>(m_width) * 4; }

  void checkBand(int first, int count, const char* call) const {
    if (!m_begun) breach(call, "before begin()");
    if (m_stopped) breach(call, "after the sink stopped");
    if (first != m_next) breach(call, "for a band that does not start where the last one ended");
    if (count < 1 || count > m_height - first) breach(call, "for a band of no rows, or past the last row");
  }

  bool stopHere() {
    if (m_stopAfter != m_bands) return true;
    m_stopped = true;
    return false;
  }

  Place m_place;
  int m_stopAfter;
  bool m_begun = false;
  bool m_stopped = false;
  int m_width = 0;
  int m_height = 0;
  int m_next = 0;   // the first row not yet given
  int m_bands = 0;  // bands given
  bool m_asked = false;
  int m_askedFirst = 0;
  int m_askedCount = 0;
  std::unique_ptr<unsigned char[]> m_given;
  std::vector<unsigned char> m_pixels;
};

void expectSamePixels(const Image& image, const CheckedBands& bands, const char* what) {
  if (bands.width() != image.getWidth() || bands.height() != image.getHeight() ||
      bands.pixels().size() != image.getDataLen() ||
      std::memcmp(bands.pixels().data(), image.getData(), image.getDataLen()) != 0) {
    breach(what);
  }
}

// libpng's whole-picture reading of a PNG picture as RGBA8: its pixels, or none when it fails.
struct WholeReading {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<unsigned char> pixels;
};

WholeReading wholePngReading(const std::uint8_t* data, std::size_t size) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  WholeReading read;
  if (png_image_begin_read_from_memory(&png, data, size)) {
    png.format = PNG_FORMAT_RGBA;
    read.width = png.width;
    read.height = png.height;
    read.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, read.pixels.data(), 0, nullptr)) read.pixels.clear();
  }
  png_image_free(&png);
  return read;
}

// Makes each chunk's checksum match the chunk, as far as the chunks' lengths fit the bytes.
void mendChunkChecksums(std::vector<std::uint8_t>& png) {
  std::size_t at = 8;  // after the signature
  while (png.size() - at >= 12) {
    const std::uint32_t length = bigEndian(png.data() + at, 4);
    if (length > png.size() - at - 12) break;
    const auto crc = static_cast<std::uint32_t>(crc32(0, png.data() + at + 4, length + 4));  // type and data
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    at += 12 + std::size_t{length};
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  // libpng refuses a chunk whose checksum does not match it, so that nearly every change the
  // fuzzer makes to a PNG picture would end there: most PNG inputs are read with their chunks'
  // checksums mended (in a copy), those of a length of 7 modulo 8 as they are.
  std::vector<std::uint8_t> mended;
  const std::uint8_t* data = input;
  if (size % 8 != 7 && Image::detectFormat(input, size) == Image::Format::PNG) {
    mended.assign(input, input + size);
    mendChunkChecksums(mended);
    data = mended.data();
  }
  if (declaresLargePicture(data, size)) return 0;

  Image image;
  const bool decoded = image.initWithImageData(data, size);
  if (decoded) {
    if (image.getWidth() < 1 || image.getHeight() < 1 || image.getWidth() > Image::MAX_DIMENSION ||
        image.getHeight() > Image::MAX_DIMENSION)
      breach("a decoded picture with a size outside 1 to MAX_DIMENSION");
    if (image.getDataLen() != static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4 ||
        image.getData() == nullptr)
      breach("a decoded picture whose pixels are not width x height x 4 bytes");
    if (image.getFileType() != Image::detectFormat(data, size)) breach("a decoded picture of another format");
  } else if (image.getWidth() != 0 || image.getHeight() != 0 || image.getData() != nullptr) {
    breach("a picture that failed is not empty");
  }

  CheckedBands own(CheckedBands::Place::NEVER, -1);
  const bool ownDecoded = Image::decodeInBands(data, size, "fuzz", own);
  own.finish(ownDecoded);
  const auto place = size % 2 == 0 ? CheckedBands::Place::EVERY_BAND : CheckedBands::Place::EVERY_OTHER_BAND;
  CheckedBands placed(place, -1);
  const bool placedDecoded = Image::decodeInBands(data, size, "fuzz", placed);
  placed.finish(placedDecoded);
  if (ownDecoded != decoded || placedDecoded != decoded) breach("the band and whole decodings disagree");
  if (!decoded) return 0;
  expectSamePixels(image, own, "the decoder's own bands differ from the whole decoding");
  expectSamePixels(image, placed, "the bands decoded in place differ from the whole decoding");

  CheckedBands stopping(CheckedBands::Place::NEVER, static_cast<int>(size % 3));
  const bool stoppedDecoded = Image::decodeInBands(data, size, "fuzz", stopping);
  stopping.finish(stoppedDecoded);
  if (!stopping.stopped() && !stoppedDecoded) breach("a decoding failed the second time");

  if (image.getFileType() == Image::Format::PNG) {
    // Only where both read: the band reading leaves out the stream checksum, which the chunks'
    // own checksums already cover, so it may read a picture the whole reading refuses.
    const WholeReading whole = wholePngReading(data, size);
    if (!whole.pixels.empty() && (whole.width != static_cast<std::uint32_t>(image.getWidth()) ||
                                  whole.height != static_cast<std::uint32_t>(image.getHeight()) ||
                                  whole.pixels.size() != image.getDataLen() ||
                                  std::memcmp(whole.pixels.data(), image.getData(), image.getDataLen()) != 0))
      breach("the pixels differ from libpng's whole-picture reading");
  }
  return 0;
}
