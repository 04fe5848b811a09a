#include "engine/graphics/JpegTables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GraphicsFixtures.hpp"
#include "engine/graphics/Image.hpp"

namespace {

using Bytes = std::vector<unsigned char>;
using engine::jpegHuffmanTablesFit;

Bytes smallJpeg() {
  return testfixtures::encodeJpeg(testfixtures::filled(16, 16, {200, 40, 40, 255}), 16, 16);
}

// Where the first Huffman table segment's length field is.
std::size_t firstTableSegment(const Bytes& jpeg) {
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC4) return i + 2;
  }
  ADD_FAILURE() << "no Huffman table";
  return 0;
}

// The picture with its segment's table number `table` (0 for the first) declaring `extra` more
// codes of 16 bits: 16 counts each follow a class byte, then the codes' values.
Bytes withMoreCodes(Bytes jpeg, int table, unsigned char extra) {
  std::size_t at = firstTableSegment(jpeg) + 2;
  for (int t = 0; t < table; ++t) {
    unsigned codes = 0;
    for (int i = 1; i <= 16; ++i) codes += jpeg[at + static_cast<std::size_t>(i)];
    at += 17 + codes;
  }
  jpeg[at + 16] = static_cast<unsigned char>(jpeg[at + 16] + extra);
  return jpeg;
}

// A Huffman table segment of one table of 300 codes.
Bytes oversizedTableSegment() {
  Bytes segment = {0xFF, 0xC4, 0x01, 0x3F, 0x00};  // length 2 + 17 + 300; a DC table
  segment.insert(segment.end(), 14, 0);
  segment.push_back(150);  // codes of 15 bits
  segment.push_back(150);  // codes of 16 bits
  segment.insert(segment.end(), 300, 0);
  return segment;
}

// The picture with `segment` inserted right after its start-of-image marker.
Bytes withSegmentFirst(Bytes jpeg, const Bytes& segment) {
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

// The same segment carried in an application segment's data, which the decoder skips.
Bytes insideApplicationData(const Bytes& segment) {
  const std::size_t length = segment.size() + 2;
  Bytes app = {0xFF, 0xE1, static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
  app.insert(app.end(), segment.begin(), segment.end());
  return app;
}

TEST(JpegTables, TablesOfMoreThan256CodesAreFoundWhereverTheDecoderReadsThem) {
  const Bytes jpeg = smallJpeg();
  struct Case {
    const char* name;
    Bytes bytes;
    bool fit;
  };
  const std::vector<Case> cases = {
      {"as written", jpeg, true},
      {"first table of the segment after the frame header", withMoreCodes(jpeg, 0, 250), false},
      {"fourth table of the segment", withMoreCodes(jpeg, 3, 100), false},
      {"a table of exactly 256 codes", withMoreCodes(jpeg, 1, static_cast<unsigned char>(256 - 162)), true},
      {"a segment before the frame header", withSegmentFirst(jpeg, oversizedTableSegment()), false},
      {"the same inside application data, skipped by the decoder",
       withSegmentFirst(jpeg, insideApplicationData(oversizedTableSegment())), true},
      {"cut short within the counts",
       Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(firstTableSegment(jpeg) + 8)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(jpegHuffmanTablesFit(c.bytes.data(), c.bytes.size()), c.fit);
  }
}

TEST(JpegTables, APictureWithAnOversizedTableIsRefusedWithALogLine) {
  const Bytes bad = withMoreCodes(smallJpeg(), 0, 250);
  testfixtures::LogCapture log;
  engine::Image image;
  EXPECT_FALSE(image.initWithImageData(bad.data(), bad.size()));
  EXPECT_TRUE(log.has({"image data: cannot decode the JPEG picture: a Huffman table of more than 256 codes"}))
      << log.all();
  EXPECT_EQ(image.getData(), nullptr);
}

}  // namespace
