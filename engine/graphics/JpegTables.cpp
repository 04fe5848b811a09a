#include "engine/graphics/JpegTables.hpp"

namespace engine {

namespace {

constexpr unsigned kMaxCodes = 256;

// The decoder reads zeros past the end of the bytes.
unsigned byteAt(const unsigned char* data, std::size_t length, std::size_t at) {
  return at < length ? data[at] : 0;
}

unsigned bigEndian16(const unsigned char* data, std::size_t length, std::size_t at) {
  return byteAt(data, length, at) << 8 | byteAt(data, length, at + 1);
}

enum class Segment {
  READ,            // the decoder reads the segment and goes on after it
  REFUSED,         // the decoder stops at a fault of the segment's
  TOO_MANY_CODES,  // a table of more than kMaxCodes codes
};

// The Huffman table segment whose length field is at `at`, table after table as the decoder
// reads it: a class and index byte, 16 counts of codes by length, then the codes' values.
Segment huffmanSegment(const unsigned char* data, std::size_t length, std::size_t at) {
  long left = static_cast<long>(bigEndian16(data, length, at)) - 2;
  std::size_t pos = at + 2;
  while (left > 0) {
    const unsigned classAndIndex = byteAt(data, length, pos++);
    if ((classAndIndex >> 4) > 1 || (classAndIndex & 15) > 3) return Segment::REFUSED;
    unsigned codes = 0;
    for (int i = 0; i < 16; ++i) codes += byteAt(data, length, pos++);
    if (codes > kMaxCodes) return Segment::TOO_MANY_CODES;
    pos += codes;
    left -= static_cast<long>(17 + codes);
  }
  return left == 0 ? Segment::READ : Segment::REFUSED;
}

// The quantisation table segment whose length field is at `at`: tables of 64 values of one or two
// bytes, each after a precision and index byte.
Segment quantisationSegment(const unsigned char* data, std::size_t length, std::size_t at) {
  long left = static_cast<long>(bigEndian16(data, length, at)) - 2;
  std::size_t pos = at + 2;
  while (left > 0) {
    const unsigned precisionAndIndex = byteAt(data, length, pos);
    if ((precisionAndIndex >> 4) > 1 || (precisionAndIndex & 15) > 3) return Segment::REFUSED;
    const long size = (precisionAndIndex >> 4) != 0 ? 129 : 65;
    pos += static_cast<std::size_t>(size);
    left -= size;
  }
  return left == 0 ? Segment::READ : Segment::REFUSED;
}

}  // namespace

bool jpegHuffmanTablesFit(const unsigned char* data, std::size_t length) {
  // The segments before the frame header, read as the decoder reads them: it skips bytes up to a
  // marker, then the marker's 0xFF fill bytes.
  std::size_t pos = 2;
  for (;;) {
    while (pos < length && data[pos] != 0xFF) ++pos;
    while (pos < length && data[pos] == 0xFF) ++pos;
    if (pos >= length) return true;
    const unsigned marker = data[pos];
    const std::size_t segment = pos + 1;  // its length field
    const unsigned size = bigEndian16(data, length, segment);
    Segment read = Segment::READ;
    if ((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE) {  // application data, comment
      if (size < 2) return true;
    } else if (marker == 0xC4) {
      read = huffmanSegment(data, length, segment);
    } else if (marker == 0xDB) {
      read = quantisationSegment(data, length, segment);
    } else if (marker == 0xDD) {  // restart interval
      if (size != 4) return true;
    } else {
      break;  // the frame header, or a marker the decoder refuses
    }
    if (read == Segment::TOO_MANY_CODES) return false;
    if (read == Segment::REFUSED) return true;
    pos = segment + size;
  }
  // From the frame header on, tables may come between the scans, where the decoder looks for
  // markers in its own way: every table marker there is read.
  for (std::size_t i = pos - 1; i + 1 < length; ++i) {
    if (data[i] == 0xFF && data[i + 1] == 0xC4 &&
        huffmanSegment(data, length, i + 2) == Segment::TOO_MANY_CODES)
      return false;
  }
  return true;
}

}  // namespace engine
