/*
 * Holds a picture as RGBA8 bytes and turns pixel rectangles into texture coordinates. The init
 * functions that receive pixels end in settle, which installs the buffer, looks for transparency
 * and advances the generation; initHeld records only the size and alpha flag and starts out
 * released. Released pixels come back through the pixel source when pixels() is next asked,
 * without a new generation. Since a successful init drops the source, setPixelSource has to come
 * after it.
 */
#include "engine/graphics/Texture2D.hpp"

#include <atomic>

#include "engine/base/Log.hpp"
#include "engine/graphics/Image.hpp"

namespace engine {

namespace {

constexpr const char* kTag = "Texture2D";

// Incrementing before returning makes 1 the first id; the atomic counter keeps ids distinct even
// across threads.
std::uint64_t nextTextureId() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

Texture2D::Texture2D() : m_id(nextTextureId()) {}

Texture2D::~Texture2D() = default;

Texture2D* Texture2D::createWithImage(Image* image) {
  auto* texture = new Texture2D();
  if (!texture->initWithImage(image)) {
    // The new texture has one reference, so this release destroys it; on success autorelease takes
    // over that reference.
    texture->release();
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createWithData(const unsigned char* rgba, int width, int height) {
  auto* texture = new Texture2D();
  if (!texture->initWithData(rgba, width, height)) {
    texture->release();
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

bool Texture2D::initWithImage(Image* image) {
  if (!image || !image->getData()) {
    logPrint(LogPriority::ERROR, kTag, "cannot make a texture from %s",
             image ? "an empty image" : "no image");
    return false;
  }
  return initWithData(image->getData(), image->getWidth(), image->getHeight());
}

bool Texture2D::initTakingImage(Image* image) {
  if (!image || !image->getData()) {
    logPrint(LogPriority::ERROR, kTag, "cannot make a texture from %s",
             image ? "an empty image" : "no image");
    return false;
  }
  const int width = image->getWidth();
  const int height = image->getHeight();
  return settle(image->takePixels(), width, height);
}

bool Texture2D::initWithData(const unsigned char* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0 || width > Image::MAX_DIMENSION || height > Image::MAX_DIMENSION) {
    logPrint(LogPriority::ERROR, kTag, "cannot make a texture from %s of %d x %d pixels",
             rgba ? "data" : "no data", width, height);
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // The copy is complete before settle replaces anything, so a failed allocation leaves the old
  // picture, size and generation as they were.
  PixelBuffer pixels = PixelBuffer::copyOf(rgba, bytes);
  if (pixels.empty()) {
    logPrint(LogPriority::ERROR, kTag, "not enough memory for a texture of %d x %d pixels", width, height);
    return false;
  }
  return settle(std::move(pixels), width, height);
}

bool Texture2D::initHeld(int width, int height, bool hasAlpha) {
  if (width <= 0 || height <= 0 || width > Image::MAX_DIMENSION || height > Image::MAX_DIMENSION) {
    logPrint(LogPriority::ERROR, kTag, "cannot make a texture of %d x %d pixels", width, height);
    return false;
  }
  m_pixels.reset();
  // Marked released though no pixels were kept here, so that pixels() asks the source instead of
  // returning the empty buffer.
  m_released = true;
  m_lossReported = false;
  m_source = nullptr;
  m_width = width;
  m_height = height;
  m_hasAlpha = hasAlpha;
  ++m_generation;
  return true;
}

bool Texture2D::settle(PixelBuffer pixels, int width, int height) {
  m_pixels = std::move(pixels);
  m_released = false;
  m_source = nullptr;  // new pixels: the old source would make other ones
  m_width = width;
  m_height = height;
  m_hasAlpha = false;
  const unsigned char* p = m_pixels.data();
  // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on; one value below 255 settles the
  // answer.
  for (std::size_t i = 3; i < m_pixels.size(); i += 4) {
    if (p[i] != 255) {
      m_hasAlpha = true;
      break;
    }
  }
  ++m_generation;
  return true;
}

void Texture2D::releasePixels() {
  if (!m_source || m_pixels.empty()) return;
  m_pixels.reset();
  m_released = true;
}

const PixelBuffer& Texture2D::pixels() const {
  if (!m_released) return m_pixels;
  Image image;
  // The size must match as well: getPixel computes its offsets from m_width and m_height, and a
  // smaller picture would make it read past the buffer.
  if (!m_source || !m_source(image) || image.getWidth() != m_width || image.getHeight() != m_height) {
    // Stays released: a later ask tries again (the file may be back); one line says so.
    if (!m_lossReported) {
      logPrint(LogPriority::ERROR, kTag, "texture %llu: its %d x %d pixels cannot be made again",
               static_cast<unsigned long long>(m_id), m_width, m_height);
      m_lossReported = true;
    }
    return m_pixels;
  }
  // Only the buffer and the flag change; the generation stays, so a back-end that compares it sees
  // no reason to upload again.
  m_pixels = image.takePixels();
  m_released = false;
  return m_pixels;
}

Color4B Texture2D::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
  const unsigned char* data = getData();
  if (!data) return Color4B(0, 0, 0, 0);
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
  return Color4B(data[i], data[i + 1], data[i + 2], data[i + 3]);
}

bool Texture2D::getCornerTexCoords(const Rect& rect, bool rotated, Vec2& bottomLeft, Vec2& bottomRight,
                                   Vec2& topLeft, Vec2& topRight) const {
  if (m_width <= 0 || m_height <= 0) return false;
  const float w = static_cast<float>(m_width);
  const float h = static_cast<float>(m_height);
  // A turned picture swaps its extents in the texture. For a 100 x 200 texture and a rotated rect
  // at (10, 20) of size 30 x 40, across is 40 and down is 30, so left is 0.1, right 0.5, top 0.1
  // and bottom 0.25; the upright top-left corner is then (0.5, 0.1).
  const float across = rotated ? rect.size.height : rect.size.width;
  const float down = rotated ? rect.size.width : rect.size.height;
  const float left = rect.origin.x / w;
  const float right = (rect.origin.x + across) / w;
  const float top = rect.origin.y / h;
  const float bottom = (rect.origin.y + down) / h;
  if (rotated) {
    // Turning the picture back: its top-left corner is the packed area's top-right, and so on.
    topLeft = Vec2(right, top);
    topRight = Vec2(right, bottom);
    bottomRight = Vec2(left, bottom);
    bottomLeft = Vec2(left, top);
  } else {
    bottomLeft = Vec2(left, bottom);
    bottomRight = Vec2(right, bottom);
    topLeft = Vec2(left, top);
    topRight = Vec2(right, top);
  }
  return true;
}

}  // namespace engine
