#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/graphics/PixelBands.hpp"
#include "engine/graphics/PixelBuffer.hpp"

namespace engine {

/// Decoded pixels of a picture: width × height pixels of RGBA, 8 bits per channel, rows from
/// the top of the picture down, no padding between rows. Alpha is straight (not premultiplied).
///
/// The format is recognised from the bytes themselves, not from a file name: PNG by its 8-byte
/// signature (decoded with libpng), JPEG by its start-of-image marker (decoded with stb_image).
/// Pictures wider or higher than `MAX_DIMENSION` pixels are refused before any pixel memory is
/// allocated. The decoder writes the pixels straight into the buffer the image keeps, and
/// takePixels hands that buffer on (to a texture) without a copy; decodeInBands hands them to a
/// receiver of its own (a renderer's texture) without any such buffer.
class Image : public Ref {
 public:
  /// What the bytes given to initWithImageData were recognised as.
  enum class Format { UNKNOWN, PNG, JPEG, RAW_DATA };

  /// Largest accepted width and height, in pixels.
  static constexpr int MAX_DIMENSION = 16384;
  /// Largest picture file initWithImageFile reads, in bytes (64 MiB); a larger one is refused
  /// from its size, before anything of it is read.
  static constexpr std::size_t MAX_FILE_SIZE = 64u << 20;

  Image();

  /// A new autoreleased, empty image (initialise it with one of the init functions).
  static Image* create();

  /// Decodes the encoded picture in `length` bytes at `data` (the bytes are only read, and not
  /// kept). False with a log line (naming "image data" and the cause) when the bytes are not a picture of a
  /// known format or do not decode; the image is then empty. Calling it again replaces the pixels.
  [[nodiscard]] bool initWithImageData(const unsigned char* data, std::size_t length);

  /// As initWithImageData, with log lines naming `source` (a file or package entry, say).
  [[nodiscard]] bool initWithImageData(const unsigned char* data, std::size_t length,
                                       const std::string& source) {
    return decode(data, length, source);
  }

  /// Reads and decodes the named file, looked up through FileUtils. False with a log line naming
  /// the file when it is missing, holds more than MAX_FILE_SIZE bytes or does not decode.
  [[nodiscard]] bool initWithImageFile(const std::string& filename);

  /// Copies `width` × `height` RGBA8 pixels (rows top to bottom). False with a log line when a
  /// size is not positive, exceeds MAX_DIMENSION, or `rgba` is null.
  [[nodiscard]] bool initWithRawData(const unsigned char* rgba, int width, int height);

  /// Width in pixels; 0 when empty.
  int getWidth() const { return m_width; }

  /// Height in pixels; 0 when empty.
  int getHeight() const { return m_height; }

  /// The RGBA8 pixels (width × height × 4 bytes), owned by the image; null when empty.
  const unsigned char* getData() const { return m_pixels.data(); }

  /// Number of bytes at getData().
  std::size_t getDataLen() const { return m_pixels.size(); }

  /// Hands the pixels over without copying them; the image is left empty (as after a failed
  /// init).
  PixelBuffer takePixels();

  /// The format of the last successful init; UNKNOWN when empty.
  Format getFileType() const { return m_format; }

  /// Decodes the encoded picture in `length` bytes at `data` into `sink` without keeping it: a PNG
  /// picture a band of rows at a time, so that no buffer of the whole picture is made, others
  /// whole and then handed on in one band. False with a log line naming `source` as for
  /// initWithImageData, or when the sink stopped (the sink says why).
  [[nodiscard]] static bool decodeInBands(const unsigned char* data, std::size_t length,
                                          const std::string& source, PixelBands& sink);

  /// Reads the named picture file's encoded bytes, looked up through FileUtils. False with a log
  /// line naming the file when it is missing, empty, unreadable or holds more than MAX_FILE_SIZE
  /// bytes.
  [[nodiscard]] static bool readFile(const std::string& filename, std::vector<unsigned char>& bytes);

  /// Recognises an encoded picture from its first bytes: PNG, JPEG or UNKNOWN.
  static Format detectFormat(const unsigned char* data, std::size_t length);

 private:
  void reset();
  bool decode(const unsigned char* data, std::size_t length, const std::string& source);
  bool decodePng(const unsigned char* data, std::size_t length, const char* name);
  bool decodeWholePng(const unsigned char* data, std::size_t length, const char* name);
  bool decodeJpeg(const unsigned char* data, std::size_t length, const char* name);

  int m_width = 0;
  int m_height = 0;
  Format m_format = Format::UNKNOWN;
  PixelBuffer m_pixels;
};

}  // namespace engine
