/*
 * Compares readPngRows, which decodes a PNG in bands of rows, with libpng's simplified
 * whole-picture reading of the same bytes. writePng builds the fixture that a Stored describes,
 * wholeReading gives the reference pixels, and Collected is the sink that receives the bands,
 * checks their order and size and joins them for the comparison. The other tests cover pictures
 * that the band reader hands back for a whole reading, failures and sinks that stop, and Image
 * decoding through the same kind of fixture.
 */
#include "engine/graphics/PngRows.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "GraphicsFixtures.hpp"
#include "engine/graphics/Image.hpp"

namespace {

using engine::Image;
using engine::PixelBands;
using engine::PngRows;
using engine::readPngRows;
using testfixtures::LogCapture;

// How a fixture picture is stored.
struct Stored {
  // The cases fill this struct by position, so the order of the members matters: {…, 8, false,
  // false, false, true} sets srgb and nothing else.
  const char* what;
  int colourType;  // PNG_COLOR_TYPE_…
  int bitDepth;
  bool transparentColour = false;  // a tRNS chunk
  bool interlaced = false;
  bool gamma = false;  // a gAMA chunk of 1.0, which the whole-picture reading converts
  bool srgb = false;   // an sRGB chunk: the colours are as they stand
};

// libpng's write callback. The io pointer is the vector handed to png_set_write_fn, and every call
// appends to it, so the finished file ends up there in order.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// A `width` × `height` picture stored as `stored` says, with samples that differ from pixel to
// pixel (and palette entries of every alpha when the picture has a transparent colour).
std::vector<unsigned char> writePng(const Stored& stored, int width, int height) {
  std::vector<unsigned char> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, where setjmp then returns non-zero. The jump
  // target must therefore be set before the calls below that can fail; on that path the test is
  // marked failed and an empty vector is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "the fixture could not be written";
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), stored.bitDepth,
               stored.colourType, stored.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The number of values a sample can take: 2 at 1 bit, 256 at 8 bits, 65536 at 16. For palettes
  // it is also the number of entries, so every sample is a valid index.
  const int levels = 1 << stored.bitDepth;
  if (stored.colourType == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette(static_cast<std::size_t>(levels));
    std::vector<png_byte> alphas(static_cast<std::size_t>(levels));
    for (int i = 0; i < levels; ++i) {
      palette[static_cast<std::size_t>(i)] = {
          static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 5)};
      // Spreads the alphas evenly from 0 to 255: the four entries of a 2-bit palette get 0, 85,
      // 170 and 255.
      alphas[static_cast<std::size_t>(i)] = static_cast<png_byte>(i * 255 / (levels - 1));
    }
    png_set_PLTE(png, info, palette.data(), levels);
    if (stored.transparentColour) png_set_tRNS(png, info, alphas.data(), levels, nullptr);
  } else if (stored.transparentColour) {
    png_color_16 colour{};
    // Sample 1 exists at every bit depth. In the 2-bit grey picture, for example, pixel (3, 0) has
    // the sample 21 % 4 = 1 and turns transparent.
    colour.gray = colour.red = colour.green = colour.blue = 1;
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  if (stored.gamma) png_set_gAMA(png, info, 1.0);
  if (stored.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  // Writes the chunks that go ahead of the pixel data, so the palette, transparency, gamma and
  // sRGB settings must all be made before this call.
  png_write_info(png, info);
  if (stored.bitDepth == 16) png_set_swap(png);  // samples below are written as host-order shorts
  const int channels = png_get_channels(png, info);
  // Rounded up to whole bytes: 700 pixels of 1 bit take 88. The rows start out zeroed, which the
  // packing of small samples below relies on, as it only sets bits.
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height), std::vector<png_byte>(rowBytes));
  for (int y = 0; y < height; ++y) {
    std::vector<png_byte>& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // The factors make neighbouring pixels, rows and channels differ, so a shifted row or
        // swapped channel shows up in the comparison; the remainder keeps the sample within the
        // bit depth.
        const int sample = (x * 7 + y * 13 + c * 29) % levels;
        if (stored.bitDepth == 16) {
          // Multiplying by 251 puts content in both bytes of the sample: 21 becomes 5271, or
          // 0x1497.
          const auto wide = static_cast<std::uint16_t>(sample * 251 % 65536);
          std::memcpy(&row[static_cast<std::size_t>((x * channels + c) * 2)], &wide, 2);
        } else if (stored.bitDepth == 8) {
          row[static_cast<std::size_t>(x * channels + c)] = static_cast<png_byte>(sample);
        } else {  // 1, 2 or 4 bits, one channel, packed from the high bits
          // The bit offset of the pixel in its row. At 2 bits, x = 5 starts at bit 10, which is
          // byte 1, and the shift is 8 - 2 - 2 = 4, so the sample lands in the third-highest and
          // fourth-highest bits.
          const int bit = x * stored.bitDepth;
          row[static_cast<std::size_t>(bit / 8)] |=
              static_cast<png_byte>(sample << (8 - stored.bitDepth - bit % 8));
        }
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes the whole picture at once, so libpng can make the seven Adam7 passes itself when the
  // fixture is interlaced.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The pixels libpng's whole-picture reading gives, RGBA8.
std::vector<unsigned char> wholeReading(const std::vector<unsigned char>& bytes) {
  png_image image;
  // The simplified API needs the struct zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  // Chosen between the two calls: the header has been read by now, and both the buffer size below
  // and the conversion in png_image_finish_read depend on the format.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, the layout Collected builds. A failed read
  // gives an empty result, which the first test rules out before it compares.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) pixels.clear();
  png_image_free(&image);
  return pixels;
}

// Keeps what it is given, and checks the bands come in order, each within the budget.
class Collected : public PixelBands {
 public:
  bool begin(int width, int height) override {
    ++begins;
    this->width = width;
    this->height = height;
    return acceptBegin;
  }
  bool rows(int first, int count, const unsigned char* rgba) override {
    // Each band must start where the last one ended, without a gap or an overlap.
    EXPECT_EQ(first, nextRow);
    EXPECT_GT(count, 0);
    // A band may fill 256 KiB, or hold a single row where one row is larger than that. At width
    // 700 a row takes 2800 bytes, so at most 93 rows fit and 203 rows need at least three bands.
    EXPECT_LE(static_cast<std::size_t>(count) * static_cast<std::size_t>(width) * 4,
              std::max<std::size_t>(256 * 1024, static_cast<std::size_t>(width) * 4));
    pixels.insert(pixels.end(), rgba,
                  rgba + static_cast<std::size_t>(count) * static_cast<std::size_t>(width) * 4);
    nextRow = first + count;
    ++bands;
    // The band has been counted by now, so stopAfterBand = 1 refuses to go on after the first one,
    // while -1 never matches.
    return bands != stopAfterBand;
  }

  bool acceptBegin = true;
  int stopAfterBand = -1;
  int begins = 0;
  int bands = 0;
  int width = 0;
  int height = 0;
  int nextRow = 0;
  std::vector<unsigned char> pixels;
};

TEST(PngRows, GivesTheWholeReadingsPixelsForEveryPixelFormatOf8BitsOrFewer) {
  const Stored cases[] = {
      {"grey 1 bit", PNG_COLOR_TYPE_GRAY, 1},
      {"grey 2 bits", PNG_COLOR_TYPE_GRAY, 2},
      {"grey 4 bits", PNG_COLOR_TYPE_GRAY, 4},
      {"grey", PNG_COLOR_TYPE_GRAY, 8},
      {"grey with a transparent colour", PNG_COLOR_TYPE_GRAY, 8, true},
      {"grey 2 bits with a transparent colour", PNG_COLOR_TYPE_GRAY, 2, true},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"RGB", PNG_COLOR_TYPE_RGB, 8},
      {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, true},
      {"RGBA", PNG_COLOR_TYPE_RGBA, 8},
      {"RGBA in sRGB", PNG_COLOR_TYPE_RGBA, 8, false, false, false, true},
      {"grey and alpha in sRGB", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, false, true},
      {"palette 1 bit", PNG_COLOR_TYPE_PALETTE, 1},
      {"palette 4 bits", PNG_COLOR_TYPE_PALETTE, 4},
      {"palette", PNG_COLOR_TYPE_PALETTE, 8},
      {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, true},
      {"palette 2 bits with alphas", PNG_COLOR_TYPE_PALETTE, 2, true},
  };
  for (const Stored& stored : cases) {
    SCOPED_TRACE(stored.what);
    // Wide enough that a band holds fewer rows than the picture.
    const std::vector<unsigned char> png = writePng(stored, 700, 203);
    const std::vector<unsigned char> expected = wholeReading(png);
    ASSERT_FALSE(expected.empty());
    Collected collected;
    ASSERT_EQ(readPngRows(png.data(), png.size(), "fixture", Image::MAX_DIMENSION, collected), PngRows::DONE);
    EXPECT_EQ(collected.width, 700);
    EXPECT_EQ(collected.height, 203);
    EXPECT_GT(collected.bands, 1);
    EXPECT_TRUE(collected.pixels == expected);
  }
}

TEST(PngRows, PicturesWhoseColoursTheWholeReadingConvertsAreLeftToIt) {
  const Stored cases[] = {
      {"interlaced", PNG_COLOR_TYPE_RGBA, 8, false, true},
      {"16 bits a channel", PNG_COLOR_TYPE_RGBA, 16},
      {"a gamma of its own", PNG_COLOR_TYPE_RGB, 8, false, false, true},
  };
  for (const Stored& stored : cases) {
    SCOPED_TRACE(stored.what);
    const std::vector<unsigned char> png = writePng(stored, 40, 30);
    LogCapture log;
    Collected collected;
    EXPECT_EQ(readPngRows(png.data(), png.size(), "fixture", Image::MAX_DIMENSION, collected),
              PngRows::WHOLE_PICTURE_NEEDED);
    // The sink has not been touched and nothing is logged, so a caller can still pass the same
    // sink to a whole reading.
    EXPECT_EQ(collected.begins, 0);
    EXPECT_TRUE(log.lines().empty()) << log.all();
    // Decoding in bands reads them whole and hands them on as the whole reading gives them.
    Collected banded;
    ASSERT_TRUE(Image::decodeInBands(png.data(), png.size(), "fixture", banded));
    EXPECT_EQ(banded.bands, 1);
    EXPECT_TRUE(banded.pixels == wholeReading(png));
  }
}

TEST(PngRows, DamagedOrOversizedPicturesFailWithALineAndASinkThatStopsWithout) {
  const std::vector<unsigned char> png = writePng({"RGBA", PNG_COLOR_TYPE_RGBA, 8}, 700, 203);
  struct Case {
    const char* what;
    std::size_t keptBytes;
    int maxDimension;
    bool acceptBegin;
    int stopAfterBand;
    const char* line;  // null: no line
  };
  // FAILED stands for a damaged picture, a refused size and a sink that returned false alike; only
  // the log line tells them apart. The size case fails on its width alone, as 700 is over 500 but
  // 203 is not.
  const Case cases[] = {
      {"cut short", png.size() / 2, Image::MAX_DIMENSION, true, -1, "fixture: cannot decode the PNG picture"},
      {"only the signature", 8, Image::MAX_DIMENSION, true, -1, "fixture: cannot decode the PNG picture"},
      {"larger than allowed", png.size(), 500, true, -1, "its size 700 x 203 is outside 1 to 500 pixels"},
      {"the sink refuses it", png.size(), Image::MAX_DIMENSION, false, -1, nullptr},
      {"the sink stops", png.size(), Image::MAX_DIMENSION, true, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    Collected collected;
    collected.acceptBegin = c.acceptBegin;
    collected.stopAfterBand = c.stopAfterBand;
    EXPECT_EQ(readPngRows(png.data(), c.keptBytes, "fixture", c.maxDimension, collected), PngRows::FAILED);
    if (c.line) {
      EXPECT_TRUE(log.has({c.line})) << log.all();
    } else {
      EXPECT_TRUE(log.lines().empty()) << log.all();
    }
    if (c.maxDimension < 700) {
      // The limit is checked before the sink is told a size, so a sink that allocates in begin()
      // never sees an oversized one.
      EXPECT_EQ(collected.begins, 0);
    }
  }
}

// Rows decoded in place land where the sink asked, and the image's pixels are the whole reading's.
TEST(PngRows, AnImageDecodesItsRowsInPlace) {
  const std::vector<unsigned char> png =
      writePng({"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, true}, 700, 203);
  Image* image = new Image();
  ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));
  const std::vector<unsigned char> expected = wholeReading(png);
  // Must hold before memcmp, which reads expected.size() bytes from the image.
  ASSERT_EQ(image->getDataLen(), expected.size());
  EXPECT_EQ(std::memcmp(image->getData(), expected.data(), expected.size()), 0);
  image->release();
}

}  // namespace
