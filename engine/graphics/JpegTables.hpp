#pragma once

#include <cstddef>

namespace engine {

/// Whether every Huffman table the JPEG picture in `length` bytes at `data` (starting with its
/// start-of-image marker) may define holds at most the 256 codes a table can have. The JPEG
/// decoder builds its tables into arrays of that size without checking the counts a table
/// declares, so a picture failing this is refused before the decoder sees it. A table is looked
/// for wherever the decoder could read one; only the application and comment segments before the
/// frame header, which it skips, are skipped here too.
bool jpegHuffmanTablesFit(const unsigned char* data, std::size_t length);

}  // namespace engine
