#pragma once

namespace engine {

/// Where a picture's pixels go as they are decoded, so that no buffer of the whole picture is
/// needed on the way: first its size, then its rows from the top down, a band of rows at a time,
/// RGBA8 with straight alpha, `width * 4` bytes a row with no padding. Each band is read during
/// the call only.
class PixelBands {
 public:
  virtual ~PixelBands() = default;
  /// The picture is `width` × `height` pixels; false stops the decoding.
  virtual bool begin(int width, int height) = 0;
  /// The `count` rows from row `first` (counted from the top); false stops the decoding.
  virtual bool rows(int first, int count, const unsigned char* rgba) = 0;
  /// Memory for the `count` rows from row `first` when the sink would have them decoded in place
  /// (rows() is then given that memory); null, the default, for a band of the decoder's own.
  virtual unsigned char* place(int first, int count) {
    (void)first;
    (void)count;
    return nullptr;
  }
};

}  // namespace engine
