/*
 * Checks what Image makes of encoded and raw bytes. Pictures of known pixels are encoded in
 * memory, handed to initWithImageData, initWithRawData or initWithImageFile, and the RGBA bytes
 * that come out are compared with the pixels that went in. The refusal tests look for false and a
 * log line, and two of them also check that a picture loaded earlier into the same object is gone.
 * Each LogCapture is opened after the set-up that must succeed, so only lines from the calls under
 * test are counted.
 */
#include "engine/graphics/Image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "GraphicsFixtures.hpp"

namespace {

using engine::Color4B;
using engine::Image;
using testfixtures::encodeJpeg;
using testfixtures::encodePng;
using testfixtures::LogCapture;

// A 3 × 2 picture with a different colour in every pixel, some translucent.
const std::vector<Color4B> kPixels = {
    {255, 0, 0, 255}, {0, 255, 0, 255},    {0, 0, 255, 255},
    {10, 20, 30, 0},  {200, 100, 50, 128}, {255, 255, 255, 255},
};

// An image that releases itself at the end of the test.
struct ScopedImage {
  Image* image = new Image();
  // Also runs when an ASSERT_ macro returns early from the test, so the image is released on that
  // path too.
  ~ScopedImage() { image->release(); }
  Image* operator->() const { return image; }
};

Color4B pixelAt(const Image& image, int x, int y) {
  // Rows are packed without padding, four bytes a pixel: (1, 1) in a picture 3 wide starts at byte
  // (1 * 3 + 1) * 4 = 16. Nothing is bounds-checked, so the image must hold data and x and y must
  // lie inside it.
  const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
  return Color4B(p[0], p[1], p[2], p[3]);
}

TEST(Image, DecodesAPngToRgbaRowsFromTheTop) {
  const std::vector<unsigned char> png = encodePng(kPixels, 3, 2);
  ScopedImage image;
  ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));
  EXPECT_EQ(image->getFileType(), Image::Format::PNG);
  EXPECT_EQ(image->getWidth(), 3);
  EXPECT_EQ(image->getHeight(), 2);
  // Asserted rather than expected, because the loop below reads all 24 bytes.
  ASSERT_EQ(image->getDataLen(), 3u * 2u * 4u);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(pixelAt(*image.image, x, y), kPixels[static_cast<size_t>(y * 3 + x)]) << x << "," << y;
    }
  }
}

TEST(Image, PicturesWithoutAlphaBecomeOpaqueRgba) {
  struct Case {
    int channels;
    Color4B expected;  // of the first pixel, pure red
  };
  // The first pixel is {255, 0, 0}: three channels give it back as red, while a single channel
  // stores 255 as grey and decodes to white.
  for (const Case& c : {Case{3, {255, 0, 0, 255}}, Case{1, {255, 255, 255, 255}}}) {
    SCOPED_TRACE(c.channels);
    // One channel keeps only the red value, as grey.
    const std::vector<unsigned char> png = encodePng(kPixels, 3, 2, c.channels);
    ScopedImage image;
    ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));
    EXPECT_EQ(pixelAt(*image.image, 0, 0), c.expected);
    // This pixel has alpha 0 in kPixels, so 255 here must come from the decoder filling in the
    // missing channel.
    EXPECT_EQ(pixelAt(*image.image, 0, 1).a, 255);
  }
}

TEST(Image, DecodesAJpeg) {
  const std::vector<unsigned char> jpeg =
      encodeJpeg(testfixtures::filled(16, 16, {200, 40, 40, 255}), 16, 16);
  ScopedImage image;
  ASSERT_TRUE(image->initWithImageData(jpeg.data(), jpeg.size()));
  EXPECT_EQ(image->getFileType(), Image::Format::JPEG);
  const Color4B p = pixelAt(*image.image, 8, 8);
  // JPEG is lossy, so even a flat colour may come back a few steps off; alpha is not stored at all
  // and must be exactly 255.
  EXPECT_NEAR(p.r, 200, 8);
  EXPECT_NEAR(p.g, 40, 8);
  EXPECT_NEAR(p.b, 40, 8);
  EXPECT_EQ(p.a, 255);
}

// A PNG whose header declares a picture of width × height pixels; the pixel data is missing.
std::vector<unsigned char> pngDeclaring(uint32_t width, uint32_t height) {
  std::vector<unsigned char> png = encodePng(kPixels, 3, 2);
  // The IHDR chunk's data follows the 8-byte signature, the 4-byte length and the 4-byte type.
  for (int i = 0; i < 4; ++i) {
    // PNG stores its integers with the high byte first. A width of 100000 is 0x000186A0, so bytes
    // 16 to 19 become 00 01 86 A0; the height takes bytes 20 to 23 in the same way.
    png[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
  }
  // 8 bytes of signature, then 4 of length, 4 of type, 13 of data and 4 of checksum make 33.
  png.resize(33);  // signature and IHDR only
  return png;
}

TEST(Image, AJpegWithoutQuantisationTablesDecodesToMidGreyNotToWhatTheMemoryHeld) {
  std::vector<unsigned char> jpeg = encodeJpeg(testfixtures::filled(16, 16, {200, 40, 40, 255}), 16, 16);
  const unsigned char quantisation[] = {0xFF, 0xDB};
  const auto table = std::search(jpeg.begin(), jpeg.end(), std::begin(quantisation), std::end(quantisation));
  ASSERT_NE(table, jpeg.end());
  table[0] = table[1] = 0;  // the decoder skips the segment as padding
  // The second round decodes after the first image was released, when the allocator may hand back
  // used memory; both rounds must give the same pixels.
  for (int round = 0; round < 2; ++round) {
    ScopedImage image;
    ASSERT_TRUE(image->initWithImageData(jpeg.data(), jpeg.size()));
    // With quantisation values of zero every coefficient becomes 0, and only JPEG's level shift of
    // 128 remains in each component, which converts to grey 128.
    EXPECT_EQ(pixelAt(*image.image, 0, 0), Color4B(128, 128, 128, 255));
    EXPECT_EQ(pixelAt(*image.image, 15, 15), Color4B(128, 128, 128, 255));
  }
}

TEST(Image, BytesThatDoNotDecodeGiveFalseALogLineAndAnEmptyImage) {
  const std::vector<unsigned char> png = encodePng(kPixels, 3, 2);
  std::vector<unsigned char> corrupted = png;
  // The signature and IHDR end at byte 33, so they stay intact: the bytes are still recognised as
  // PNG with a valid size, and the failure has to come from what follows.
  for (size_t i = 40; i < corrupted.size(); ++i) corrupted[i] = static_cast<unsigned char>(i * 37);
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* cause;
  };
  // The expected cause shows how far each input gets. Eight signature bytes are enough to be taken
  // for a PNG, and FF D8 FF for a JPEG, so those cases fail in the decoder and not in format
  // detection.
  const std::vector<Case> cases = {
      {"empty", {}, "not a PNG or JPEG"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG or JPEG"},
      {"signature only", std::vector<unsigned char>(png.begin(), png.begin() + 8), "cannot decode the PNG"},
      {"truncated", std::vector<unsigned char>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
       "cannot decode the PNG"},
      {"corrupted data", corrupted, "cannot decode the PNG"},
      {"huge declared size", pngDeclaring(100000, 100000), "cannot decode the PNG"},
      {"zero width", pngDeclaring(0, 4), "cannot decode the PNG"},
      {"jpeg marker then junk", {0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02}, "cannot decode the JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedImage image;
    ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));  // a previous picture is dropped
    LogCapture log;
    EXPECT_FALSE(image->initWithImageData(c.bytes.data(), c.bytes.size()));
    // Exactly one line: a failure must not be reported a second time on its way up to the caller.
    EXPECT_EQ(log.lines().size(), 1u) << log.all();
    EXPECT_TRUE(log.has({"Image: image data: ", c.cause})) << log.all();
    EXPECT_EQ(image->getData(), nullptr);
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_EQ(image->getHeight(), 0);
    EXPECT_EQ(image->getFileType(), Image::Format::UNKNOWN);
  }
}

TEST(Image, NullDataIsRefused) {
  LogCapture log;
  ScopedImage image;
  // The length is plausible on purpose, so the refusal has to rest on the pointer and not on an
  // empty size.
  EXPECT_FALSE(image->initWithImageData(nullptr, 100));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Image, FormatIsRecognisedFromTheBytes) {
  const std::vector<unsigned char> png = encodePng(kPixels, 3, 2);
  EXPECT_EQ(Image::detectFormat(png.data(), png.size()), Image::Format::PNG);
  EXPECT_EQ(Image::detectFormat(png.data(), 7), Image::Format::UNKNOWN);  // signature cut short
  const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0};
  EXPECT_EQ(Image::detectFormat(jpeg, sizeof jpeg), Image::Format::JPEG);
  EXPECT_EQ(Image::detectFormat(nullptr, 8), Image::Format::UNKNOWN);
}

TEST(Image, RawDataIsCopied) {
  std::vector<unsigned char> raw(2 * 2 * 4, 7);
  ScopedImage image;
  ASSERT_TRUE(image->initWithRawData(raw.data(), 2, 2));
  // Changes the caller's buffer after the call; the image still reads 7 only if it keeps its own
  // bytes.
  raw[0] = 99;
  EXPECT_EQ(image->getData()[0], 7);
  EXPECT_EQ(image->getFileType(), Image::Format::RAW_DATA);
  LogCapture log;
  EXPECT_FALSE(image->initWithRawData(raw.data(), 0, 2));
  EXPECT_FALSE(image->initWithRawData(nullptr, 2, 2));
  // The buffer holds just 16 bytes, so the dimension has to be refused before pixels are copied
  // from it.
  EXPECT_FALSE(image->initWithRawData(raw.data(), Image::MAX_DIMENSION + 1, 1));
  EXPECT_EQ(log.lines().size(), 3u);
}

class ImageFileTest : public testfixtures::AssetTest {};

TEST_F(ImageFileTest, ReadsAFileThroughTheSearchPathsAndNamesItWhenItFails) {
  write("UI/ok.png", encodePng(kPixels, 3, 2));
  write("UI/bad.png", std::string("not a picture"));
  // A picture of 20 GB (holes after a PNG's first bytes) is refused from its size, unread.
  write("UI/huge.png", encodePng(kPixels, 3, 2));
  // Typed as uintmax_t because 20 << 30 does not fit a 32-bit int.
  std::filesystem::resize_file(full("UI/huge.png"), std::uintmax_t{20} << 30);
  ScopedImage image;
  EXPECT_TRUE(image->initWithImageFile("UI/ok.png"));
  EXPECT_EQ(image->getWidth(), 3);
  struct Case {
    const char* name;
    const char* cause;
  };
  // The same image is used throughout, so bad.png, the first case, also shows that a failed load
  // drops the picture read from ok.png.
  for (const Case& c : {Case{"UI/bad.png", "not a PNG or JPEG"}, Case{"UI/missing.png", "no such file"},
                        Case{"UI/huge.png", "the file holds more than the 64 MiB a picture may have"}}) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(image->initWithImageFile(c.name));
    EXPECT_TRUE(log.has({"Image: ", c.name, c.cause})) << log.all();
    EXPECT_EQ(image->getData(), nullptr);
  }
}

}  // namespace
