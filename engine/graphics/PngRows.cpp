#include "engine/graphics/PngRows.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.hpp"

namespace engine {

namespace {

constexpr const char* kTag = "Image";
// Rows are handed on in bands of about this many bytes: small enough to stay in the cache, large
// enough that the sink's per-band work does not count.
constexpr std::size_t kBandBytes = std::size_t{256} * 1024;

// What the reading shares with libpng's callbacks and keeps across a long jump back to the
// set-up point: plain data only, in memory (not registers), so that its values are defined there.
struct Reading {
  const unsigned char* data;
  std::size_t length;
  std::size_t offset;
  unsigned char* band;  // from malloc, freed by the caller
  bool tooLarge;
  bool sinkStopped;
  char message[128];
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
  if (count > reading->length - reading->offset) png_error(png, "the picture's bytes end early");
  std::memcpy(out, reading->data + reading->offset, count);
  reading->offset += count;
}

void onError(png_structp png, png_const_charp message) {
  auto* reading = static_cast<Reading*>(png_get_error_ptr(png));
  std::snprintf(reading->message, sizeof reading->message, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

// The whole-picture reading keeps libpng's warnings (a damaged ancillary chunk, say) to itself too.
void onWarning(png_structp, png_const_charp) {}

// Whether the whole-picture reading might convert the colours, or reads the rows otherwise: such
// pictures are read that way. An sRGB chunk says the colours are already what it gives (libpng
// then reports the gamma and chromaticities that go with it as present too).
bool convertsColours(png_structp png, png_infop info) {
  if (png_get_bit_depth(png, info) > 8 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
    return true;
  if (png_get_valid(png, info, PNG_INFO_iCCP) != 0) return true;
  return png_get_valid(png, info, PNG_INFO_sRGB) == 0 &&
         png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_cHRM) != 0;
}

// Every pixel format of 8 bits or fewer a channel, made RGBA8 as the whole-picture reading makes it.
void asRgba(png_structp png, png_infop info) {
  const png_byte type = png_get_color_type(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (transparentColour) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !transparentColour)
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
}

// The reading proper, between libpng's set-up point and the end; a libpng error comes back to the
// set-up point. No object with a destructor lives here, as the long jump would skip it.
PngRows readInto(png_structp png, png_infop info, Reading& reading, int maxDimension, PixelBands& sink) {
  if (setjmp(png_jmpbuf(png))) return PngRows::FAILED;
  png_set_read_fn(png, &reading, readBytes);
  // Each chunk's CRC covers the compressed bytes already; the stream's own checksum over the
  // inflated pixels would only say it again, at a fifth of the decoding's time.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const auto limit = static_cast<png_uint_32>(maxDimension);
  if (width == 0 || height == 0 || width > limit || height > limit) {
    std::snprintf(reading.message, sizeof reading.message, "its size %u x %u is outside 1 to %d pixels",
                  static_cast<unsigned>(width), static_cast<unsigned>(height), maxDimension);
    reading.tooLarge = true;
    return PngRows::FAILED;
  }
  if (convertsColours(png, info)) return PngRows::WHOLE_PICTURE_NEEDED;
  asRgba(png, info);
  png_read_update_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "its rows do not come out as RGBA");
  const std::size_t bandRows = std::max<std::size_t>(1, std::min<std::size_t>(height, kBandBytes / rowBytes));
  if (!sink.begin(static_cast<int>(width), static_cast<int>(height))) {
    reading.sinkStopped = true;
    return PngRows::FAILED;
  }
  for (png_uint_32 first = 0; first < height;) {
    const auto count = static_cast<png_uint_32>(std::min<std::size_t>(bandRows, height - first));
    unsigned char* rows = sink.place(static_cast<int>(first), static_cast<int>(count));
    if (!rows) {
      if (!reading.band) reading.band = static_cast<unsigned char*>(std::malloc(bandRows * rowBytes));
      if (!reading.band) png_error(png, "not enough memory for a band of its rows");
      rows = reading.band;
    }
    for (png_uint_32 row = 0; row < count; ++row) png_read_row(png, rows + row * rowBytes, nullptr);
    if (!sink.rows(static_cast<int>(first), static_cast<int>(count), rows)) {
      reading.sinkStopped = true;
      return PngRows::FAILED;
    }
    first += count;
  }
  png_read_end(png, nullptr);
  return PngRows::DONE;
}

}  // namespace

PngRows readPngRows(const unsigned char* data, std::size_t length, const char* name, int maxDimension,
                    PixelBands& sink) {
  Reading reading{data, data ? length : 0, 0, nullptr, false, false, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  PngRows result = PngRows::FAILED;
  if (!info) {
    std::snprintf(reading.message, sizeof reading.message, "libpng could not be set up");
  } else {
    result = readInto(png, info, reading, maxDimension, sink);
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  std::free(reading.band);
  if (result == PngRows::FAILED && !reading.sinkStopped) {
    logPrint(LogPriority::ERROR, kTag, "%s: cannot decode the PNG picture: %s", name, reading.message);
  }
  return result;
}

}  // namespace engine
