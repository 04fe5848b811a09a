// Writes seed inputs for fuzz_image into the folder given as argument: small PNG pictures of every
// pixel format (grey of 1, 2, 4, 8 and 16 bits, grey with alpha, RGB, RGBA, palettes with and
// without transparency), interlaced ones, ones with a gamma, chromaticities or sRGB chunk, text
// chunks, a picture of several bands, the widest and a too-wide one, and small JPEG pictures, three
// of them damaged.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Private to this program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

using Bytes = std::vector<unsigned char>;

enum class Colours { PLAIN, GAMMA, SRGB, SRGB_AND_GAMMA, CHROMATICITIES };

// How one seed picture is stored.
struct Stored {
  const char* name;
  int colourType;  // PNG_COLOR_TYPE_…
  int bitDepth;
  int width;
  int height;
  bool transparentColour = false;  // a tRNS chunk
  bool interlaced = false;
  Colours colours = Colours::PLAIN;
  bool text = false;  // tEXt and zTXt chunks before and after the pixels, and a tIME chunk
};

const Stored kPictures[] = {
    {"grey1.png", PNG_COLOR_TYPE_GRAY, 1, 13, 5},
    {"grey2.png", PNG_COLOR_TYPE_GRAY, 2, 7, 6},
    {"grey4.png", PNG_COLOR_TYPE_GRAY, 4, 5, 3},
    {"grey8.png", PNG_COLOR_TYPE_GRAY, 8, 9, 4},
    {"grey8-trns.png", PNG_COLOR_TYPE_GRAY, 8, 6, 6, true},
    {"grey2-trns.png", PNG_COLOR_TYPE_GRAY, 2, 6, 3, true},
    {"grey16.png", PNG_COLOR_TYPE_GRAY, 16, 4, 4},
    {"greyalpha8.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 5, 5},
    {"greyalpha16.png", PNG_COLOR_TYPE_GRAY_ALPHA, 16, 3, 2},
    {"rgb8.png", PNG_COLOR_TYPE_RGB, 8, 8, 8},
    {"rgb8-trns.png", PNG_COLOR_TYPE_RGB, 8, 4, 7, true},
    {"rgb16.png", PNG_COLOR_TYPE_RGB, 16, 3, 3},
    {"rgb16-trns.png", PNG_COLOR_TYPE_RGB, 16, 3, 3, true},
    {"rgba8.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, 7, 9},
    {"rgba16.png", PNG_COLOR_TYPE_RGB_ALPHA, 16, 2, 5},
    {"palette1.png", PNG_COLOR_TYPE_PALETTE, 1, 10, 3},
    {"palette2-trns.png", PNG_COLOR_TYPE_PALETTE, 2, 9, 2, true},
    {"palette4.png", PNG_COLOR_TYPE_PALETTE, 4, 6, 6},
    {"palette8.png", PNG_COLOR_TYPE_PALETTE, 8, 16, 16},
    {"palette8-trns.png", PNG_COLOR_TYPE_PALETTE, 8, 16, 16, true},
    {"rgba8-interlaced.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, 13, 11, false, true},
    {"palette2-interlaced.png", PNG_COLOR_TYPE_PALETTE, 2, 9, 9, true, true},
    {"grey1-interlaced.png", PNG_COLOR_TYPE_GRAY, 1, 3, 10, false, true},
    {"rgb8-gamma.png", PNG_COLOR_TYPE_RGB, 8, 6, 4, false, false, Colours::GAMMA},
    {"palette4-gamma.png", PNG_COLOR_TYPE_PALETTE, 4, 6, 4, true, false, Colours::GAMMA},
    {"rgba8-srgb.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, 5, 4, false, false, Colours::SRGB},
    {"grey8-srgb-gamma.png", PNG_COLOR_TYPE_GRAY, 8, 5, 4, false, false, Colours::SRGB_AND_GAMMA},
    {"rgb8-chromaticities.png", PNG_COLOR_TYPE_RGB, 8, 4, 4, false, false, Colours::CHROMATICITIES},
    {"rgba8-text.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, 3, 3, false, false, Colours::PLAIN, true},
    // Several bands of rows (a band is a few hundred kilobytes), the widest picture, a tall one.
    {"rgba8-bands.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, 2048, 70},
    {"grey1-widest.png", PNG_COLOR_TYPE_GRAY, 1, 16384, 1},
    {"palette1-tall.png", PNG_COLOR_TYPE_PALETTE, 1, 1, 300},
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// A sample that varies across the picture in runs, so that the pictures stay small.
unsigned sampleAt(int x, int y, int channel, unsigned levels) {
  return static_cast<unsigned>((x / 3) * 5 + y * 3 + channel * 7) % levels;
}

int channelsOf(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:  // grey, palette
      return 1;
  }
}

// The picture stored as `stored` says; empty when libpng refuses it.
Bytes writePng(const Stored& stored) {
  const int channels = channelsOf(stored.colourType);
  const unsigned levels = 1u << stored.bitDepth;
  const std::size_t rowBytes = (static_cast<std::size_t>(stored.width) * channels * stored.bitDepth + 7) / 8;
  std::vector<Bytes> rows(static_cast<std::size_t>(stored.height), Bytes(rowBytes));
  for (int y = 0; y < stored.height; ++y) {
    Bytes& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < stored.width; ++x) {
      for (int c = 0; c < channels; ++c) {
        const unsigned sample = sampleAt(x, y, c, levels);
        const std::size_t at = static_cast<std::size_t>(x) * channels + c;
        if (stored.bitDepth == 16) {  // big-endian, as stored
          row[at * 2] = static_cast<unsigned char>(sample >> 8);
          row[at * 2 + 1] = static_cast<unsigned char>(sample);
        } else if (stored.bitDepth == 8) {
          row[at] = static_cast<unsigned char>(sample);
        } else {  // 1, 2 or 4 bits, one channel, packed from the high bits
          const std::size_t bit = at * stored.bitDepth;
          row[bit / 8] |= static_cast<unsigned char>(sample << (8 - stored.bitDepth - bit % 8));
        }
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (Bytes& row : rows) pointers.push_back(row.data());
  const unsigned entries = levels > 256 ? 256 : levels;
  std::vector<png_color> palette(entries);
  Bytes alphas(entries);
  for (unsigned i = 0; i < entries; ++i) {
    palette[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                  static_cast<png_byte>(i * 5)};
    alphas[i] = static_cast<png_byte>(i * 255 / (entries > 1 ? entries - 1 : 1));
  }
  char key[] = "Comment";
  char early[] = "before the pixels";
  char late[] = "after the pixels, compressed after the pixels, compressed";
  png_text texts[2] = {};
  texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
  texts[0].key = key;
  texts[0].text = early;
  texts[1].compression = PNG_TEXT_COMPRESSION_zTXt;
  texts[1].key = key;
  texts[1].text = late;

  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  // Everything with a destructor is made above: a libpng error comes back here, past libpng's frames only.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(stored.width), static_cast<png_uint_32>(stored.height),
               stored.bitDepth, stored.colourType,
               stored.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (stored.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(entries));
    // Fewer alphas than entries where there are several: the others are opaque.
    if (stored.transparentColour)
      png_set_tRNS(png, info, alphas.data(), static_cast<int>((entries + 1) / 2), nullptr);
  } else if (stored.transparentColour) {
    png_color_16 colour{};
    colour.gray = colour.red = colour.green = colour.blue = 1;
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  switch (stored.colours) {
    case Colours::PLAIN:
      break;
    case Colours::GAMMA:
      png_set_gAMA(png, info, 1.0 / 1.8);
      break;
    case Colours::SRGB:
      png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
      break;
    case Colours::SRGB_AND_GAMMA:
      png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_RELATIVE);
      break;
    case Colours::CHROMATICITIES:
      png_set_cHRM(png, info, 0.3127, 0.329, 0.64, 0.33, 0.3, 0.6, 0.15, 0.06);
      break;
  }
  if (stored.text) {
    png_set_text(png, info, texts, 1);
    png_time when{};
    png_convert_from_time_t(&when, 86400 * 365);
    png_set_tIME(png, info, &when);
  }
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  if (stored.text) png_set_text(png, info, texts + 1, 1);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

void appendStb(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// A `width` × `height` JPEG picture at `quality` (below 90 its colour is stored at half size).
Bytes writeJpeg(int width, int height, int quality) {
  Bytes rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
            static_cast<unsigned char>(sampleAt(x, y, c, 256) * 9);
      }
    }
  }
  Bytes out;
  if (!stbi_write_jpg_to_func(appendStb, &out, width, height, 3, rgb.data(), quality)) return {};
  return out;
}

// The JPEG picture with its first marker `marker` (FF, marker) changed as `change` says; empty
// when it has none.
template <class Change>
Bytes changedAtMarker(Bytes jpeg, unsigned char marker, Change change) {
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) {
      change(jpeg, i);
      return jpeg;
    }
  }
  return {};
}

// Two pictures the decoder once mishandled: its first Huffman table declares 250 more codes of
// 16 bits than it has (more than the 256 a table can hold), and one whose quantisation tables are
// gone (their marker made padding), so that the decoder uses tables it never read.
Bytes oversizedHuffmanTable() {
  return changedAtMarker(writeJpeg(8, 8, 95), 0xC4, [](Bytes& jpeg, std::size_t at) {
    // 0xFF, the marker, the length (2), the class and index, then the counts for 1 to 16 bits.
    if (at + 20 < jpeg.size()) jpeg[at + 20] = static_cast<unsigned char>(jpeg[at + 20] + 250);
  });
}

Bytes withoutQuantisationTables() {
  return changedAtMarker(writeJpeg(8, 8, 95), 0xDB,
                         [](Bytes& jpeg, std::size_t at) { jpeg[at] = jpeg[at + 1] = 0; });
}

// A damaged JPEG picture the fuzzer found, on which the decoder's bit reader counts its buffered
// bits below zero (a marker inside the coded data) and then shifts by 32 bits.
const unsigned char kBitReaderBelowZero[] = {
    0xff, 0xd8, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x07, 0x00, 0x00, 0x13, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11,
    0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x01, 0xa2, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
    0x09, 0x0a, 0x0b, 0x10, 0x00, 0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00,
    0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51,
    0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0xff, 0xdc, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd3,
    0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28,
    0x29, 0x01, 0x00, 0x00, 0x4f, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a,
    0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0xea, 0x73,
    0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93,
    0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xb6, 0xb2,
    0xb3, 0xaf, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca,
    0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xff, 0x93, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8,
    0xe9, 0x47, 0x60, 0x01, 0x00, 0x40, 0x61, 0x00, 0x00, 0xf8, 0xf9, 0xfa, 0x01, 0x00, 0x03, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04,
    0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x11, 0x00, 0x02, 0x01, 0x02, 0x04, 0x04, 0x03, 0x04, 0x07,
    0x05, 0x04, 0x04, 0x00, 0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0xfb, 0x7a, 0xff, 0xd2, 0x8f,
    0xee, 0xee, 0xdf, 0x73, 0xff, 0xd9, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1,
    0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x21, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17,
    0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0xff, 0xff, 0x60, 0x40, 0x00,
    0x01, 0x34, 0x40, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86,
    0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5,
    0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4,
    0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3,
    0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff,
    0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xa7, 0x71, 0xfb, 0x7a,
    0xff, 0x8f,
};

// Just the signature and the header chunk of a picture `width` × `height`, with its checksum.
Bytes headerOnly(png_uint_32 width, png_uint_32 height) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (png_uint_32 v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
  }
  out.insert(out.end(), {8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
  const unsigned long crc = crc32(0, out.data() + 12, 17);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(crc >> shift));
  return out;
}

bool write(const std::string& dir, const std::string& name, const Bytes& content) {
  if (content.empty()) {
    std::fprintf(stderr, "%s could not be made\n", name.c_str());
    return false;
  }
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int seeds = 0;
  bool all = true;
  for (const Stored& stored : kPictures) {
    const bool written = write(dir, stored.name, writePng(stored));
    seeds += written;
    all = all && written;
  }
  for (const bool written :
       {write(dir, "header-too-wide.png", headerOnly(16385, 1)),
        write(dir, "colour.jpg", writeJpeg(8, 8, 95)), write(dir, "halved-colour.jpg", writeJpeg(19, 13, 50)),
        write(dir, "oversized-huffman-table.jpg", oversizedHuffmanTable()),
        write(dir, "without-quantisation-tables.jpg", withoutQuantisationTables()),
        write(dir, "bit-reader-below-zero.jpg",
              Bytes(std::begin(kBitReaderBelowZero), std::end(kBitReaderBelowZero)))}) {
    seeds += written;
    all = all && written;
  }
  std::printf("%d seeds\n", seeds);
  return all ? 0 : 1;
}
