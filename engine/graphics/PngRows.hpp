#pragma once

#include <cstddef>

#include "engine/graphics/PixelBands.hpp"

namespace engine {

/// How reading a PNG picture a band of rows at a time went.
enum class PngRows {
  DONE,
  /// The bytes are not a PNG picture that decodes (a log line says why), or the sink stopped.
  FAILED,
  /// A picture that is read whole instead: interlaced, 16 bits a channel, or with a colour space
  /// of its own (gamma, chromaticities or an ICC profile), whose conversion the whole-picture
  /// reading does. Nothing reached the sink and nothing was logged.
  WHOLE_PICTURE_NEEDED,
};

/// Reads the PNG picture in `length` bytes at `data` into `sink`, as RGBA8 with straight alpha:
/// the same pixels libpng's whole-picture reading gives, a band of a few hundred kilobytes at a
/// time. Log lines name the picture `name`. The sink sees begin() only for a picture within
/// 1 to `maxDimension` pixels each way.
PngRows readPngRows(const unsigned char* data, std::size_t length, const char* name, int maxDimension,
                    PixelBands& sink);

}  // namespace engine
