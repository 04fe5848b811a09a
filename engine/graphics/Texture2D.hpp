#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Ref.hpp"
#include "engine/base/Types.hpp"
#include "engine/graphics/PixelBuffer.hpp"

namespace engine {

class Image;

/// A picture ready for drawing, kept on the CPU side as RGBA8 pixels (rows from the top down,
/// straight alpha). A renderer back-end uploads the pixels when it first draws the texture and
/// uploads again when the generation has changed.
///
/// A texture that knows how to make its pixels again (a pixel source: the picture file or package
/// entity it was decoded from) lets the back-end drop the engine's copy once it holds its own
/// (releasePixels); the pixels are decoded anew if anything asks for them later (another back-end,
/// getPixel). Textures without one (a label's text, pictures made in code) keep their pixels.
///
/// Every texture gets an id that no other texture of the process ever has, so a back-end may
/// cache what it uploaded by id (SdlRenderer does), or keep it in the back-end slot. Sizes are in pixels; the
/// content size is the same number in design units (one texture pixel is one design unit).
class Texture2D : public Ref {
 public:
  Texture2D();
  ~Texture2D() override;

  /// A new autoreleased texture holding a copy of the image's pixels; null with a log line when
  /// the image is null or empty.
  static Texture2D* createWithImage(Image* image);

  /// A new autoreleased texture from `width` × `height` RGBA8 pixels; null with a log line when
  /// the data is null or a size is not positive.
  static Texture2D* createWithData(const unsigned char* rgba, int width, int height);

  /// Copies the image's pixels into this texture. False with a log line when the image is null
  /// or empty.
  [[nodiscard]] bool initWithImage(Image* image);

  /// Makes the image's pixels this texture's without copying them; the image is left empty.
  /// False with a log line when the image is null or empty.
  [[nodiscard]] bool initTakingImage(Image* image);

  /// Copies `width` × `height` RGBA8 pixels (rows top to bottom) into this texture. False with a
  /// log line when `rgba` is null or a size is not positive or beyond Image::MAX_DIMENSION.
  [[nodiscard]] bool initWithData(const unsigned char* rgba, int width, int height);

  /// Makes this a texture whose pixels only a renderer back-end holds, decoded straight into its
  /// copy (see TextureCache::setDecodeHook): `width` × `height` pixels, `hasAlpha` when some pixel
  /// is not fully opaque, and no engine copy. Give it a pixel source, so that the pixels can be
  /// had again when something asks. False with a log line for a size out of range.
  [[nodiscard]] bool initHeld(int width, int height, bool hasAlpha);

  /// Replaces all pixels (same rules as initWithData); the generation advances so back-ends
  /// upload again.
  bool updateWithData(const unsigned char* rgba, int width, int height) {
    return initWithData(rgba, width, height);
  }

  /// Width in pixels.
  int getPixelsWide() const { return m_width; }

  /// Height in pixels.
  int getPixelsHigh() const { return m_height; }

  /// The size in design units (equal to the pixel size).
  Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }

  /// The RGBA8 pixels (getPixelsWide() × getPixelsHigh() × 4 bytes), owned by the texture; null
  /// while it has none. Released pixels are made again from the pixel source first (null, with a
  /// log line, when they cannot be).
  const unsigned char* getData() const { return pixels().data(); }

  /// Number of bytes at getData().
  std::size_t getDataLen() const { return pixels().size(); }

  /// Whether the texture has a picture (its pixels held or released): false before the first
  /// init. Cheaper than getData() for that question, which may decode released pixels again.
  bool hasPixels() const { return m_generation > 0; }

  /// Decodes the texture's pixels anew, exactly as they were made, into `image`; false when they
  /// cannot be had any more.
  using PixelSource = std::function<bool(Image& image)>;
  /// Gives the way to make the pixels again (an init or update drops it, since new pixels have
  /// another origin). Without one the texture keeps its pixels.
  void setPixelSource(PixelSource source) { m_source = std::move(source); }
  bool hasPixelSource() const { return static_cast<bool>(m_source); }
  /// Drops the engine's copy of the pixels, keeping the size, generation and hasAlpha, once a
  /// renderer back-end holds its own. No effect without a pixel source.
  void releasePixels();
  /// Whether the engine's copy of the pixels is in memory now.
  bool holdsPixels() const { return !m_pixels.empty(); }

  /// The pixel at column x, row y counted from the top; transparent black outside the texture.
  Color4B getPixel(int x, int y) const;

  /// Texture coordinates (0–1 across and down the texture) of the corners of the upright picture
  /// held in `rect` (texture pixels, origin top-left, y down; its size is the upright size). A
  /// `rotated` picture is packed turned 90° clockwise, covering rect.size.height pixels across and
  /// rect.size.width down; its corners are turned back upright here. False, with the corners left
  /// as they were, while the texture has no pixels.
  bool getCornerTexCoords(const Rect& rect, bool rotated, Vec2& bottomLeft, Vec2& bottomRight, Vec2& topLeft,
                          Vec2& topRight) const;

  /// True when some pixel is not fully opaque.
  bool hasAlpha() const { return m_hasAlpha; }

  /// An id unique to this texture for the life of the process (never 0, never reused).
  std::uint64_t getId() const { return m_id; }

  /// Counts pixel changes: 1 after the first init, one more after every later init or update.
  /// 0 while the texture has no pixels.
  std::uint32_t getGeneration() const { return m_generation; }

  /// Smooth (linear) sampling when scaled, the default; false asks for nearest-pixel sampling.
  void setAntiAlias(bool antiAlias) { m_antiAlias = antiAlias; }
  bool isAntiAlias() const { return m_antiAlias; }

  /// The renderer back-end's own data for this texture (an uploaded copy, say). The texture owns
  /// it and releases it when it is destroyed; back-ends compare getGeneration() with the one they
  /// uploaded to see whether it is stale. Null until a back-end sets one.
  const std::shared_ptr<void>& getBackendData() const { return m_backendData; }
  void setBackendData(std::shared_ptr<void> data) { m_backendData = std::move(data); }

 private:
  bool settle(PixelBuffer pixels, int width, int height);
  const PixelBuffer& pixels() const;

  std::uint64_t m_id;
  std::uint32_t m_generation = 0;
  int m_width = 0;
  int m_height = 0;
  bool m_hasAlpha = false;
  bool m_antiAlias = true;
  // Made again from the source when released (a read in a const accessor).
  mutable PixelBuffer m_pixels;
  mutable bool m_released = false;
  mutable bool m_lossReported = false;
  PixelSource m_source;
  std::shared_ptr<void> m_backendData;
};

}  // namespace engine
