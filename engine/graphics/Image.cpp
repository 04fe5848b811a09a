#include "engine/graphics/Image.hpp"

#include <climits>
#include <cstring>
#include <new>

#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"

// The one definition of the stb_image decoder in the program; other modules that need it link
// engine_graphics. Only the formats the game ships are compiled in.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr const char* kTag = "Image";
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

static_assert(Image::MAX_DIMENSION == STBI_MAX_DIMENSIONS, "the decoder's limit and the image's agree");

}  // namespace

Image::Image() = default;

Image* Image::create() {
  auto* image = new Image();
  image->autorelease();
  return image;
}

Image::Format Image::detectFormat(const unsigned char* data, std::size_t length) {
  if (!data) return Format::UNKNOWN;
  if (length >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
    return Format::PNG;
  }
  if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::JPEG;
  return Format::UNKNOWN;
}

void Image::reset() {
  m_width = 0;
  m_height = 0;
  m_format = Format::UNKNOWN;
  m_pixels.clear();
  m_pixels.shrink_to_fit();
}

bool Image::initWithImageData(const unsigned char* data, std::size_t length) {
  return decode(data, length, "image data");
}

bool Image::decode(const unsigned char* data, std::size_t length, const std::string& source) {
  reset();
  const char* name = source.c_str();
  const Format format = detectFormat(data, length);
  if (format == Format::UNKNOWN) {
    logPrint(LogPriority::ERROR, kTag, "%s: %zu bytes that are not a PNG or JPEG picture", name,
             data ? length : 0);
    return false;
  }
  if (length > static_cast<std::size_t>(INT_MAX)) {
    logPrint(LogPriority::ERROR, kTag, "%s: %zu bytes are too many for one picture", name, length);
    return false;
  }
  const int size = static_cast<int>(length);
  const char* formatName = format == Format::PNG ? "PNG" : "JPEG";

  // Check the declared size before the decoder allocates anything for it.
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
    logPrint(LogPriority::ERROR, kTag, "%s: cannot decode the %s picture: %s", name, formatName,
             stbi_failure_reason());
    return false;
  }
  if (width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION) {
    logPrint(LogPriority::ERROR, kTag, "%s: the %s picture's size %d x %d is outside 1 to %d pixels", name,
             formatName, width, height, MAX_DIMENSION);
    return false;
  }

  unsigned char* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
  if (!pixels) {
    logPrint(LogPriority::ERROR, kTag, "%s: cannot decode the %s picture: %s", name, formatName,
             stbi_failure_reason());
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  try {
    m_pixels.assign(pixels, pixels + bytes);
  } catch (const std::bad_alloc&) {
    stbi_image_free(pixels);
    logPrint(LogPriority::ERROR, kTag, "%s: not enough memory for the %d x %d pixels of the %s picture", name,
             width, height, formatName);
    return false;
  }
  stbi_image_free(pixels);
  m_width = width;
  m_height = height;
  m_format = format;
  return true;
}

bool Image::initWithImageFile(const std::string& filename) {
  reset();
  FileUtils* files = FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(filename);
  if (fullPath.empty()) {
    logPrint(LogPriority::ERROR, kTag, "%s: no such file", filename.c_str());
    return false;
  }
  std::vector<unsigned char> bytes;
  const FileUtils::ReadStatus read = files->getDataFromFile(fullPath, MAX_FILE_SIZE, bytes);
  if (read == FileUtils::ReadStatus::TOO_LARGE) {
    logPrint(LogPriority::ERROR, kTag, "%s: the file holds more than the %zu MiB a picture may have",
             filename.c_str(), MAX_FILE_SIZE >> 20);
    return false;
  }
  if (read != FileUtils::ReadStatus::READ || bytes.empty()) {
    logPrint(LogPriority::ERROR, kTag, "%s: the file is empty or cannot be read", filename.c_str());
    return false;
  }
  return decode(bytes.data(), bytes.size(), filename);
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height) {
  reset();
  if (!rgba || width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION) {
    logPrint(LogPriority::ERROR, kTag, "raw pixels of %d x %d are not a valid picture", width, height);
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  m_pixels.assign(rgba, rgba + bytes);
  m_width = width;
  m_height = height;
  m_format = Format::RAW_DATA;
  return true;
}

}  // namespace engine
