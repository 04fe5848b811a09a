/*
 * Provides what the graphics tests share: pictures encoded in memory, captured log lines and a
 * temporary asset folder. The encoders cut RGBA pixels down to the wanted channels and let
 * stb_image_write deliver the file through a callback, so no disk access is involved. AssetTest
 * redirects the shared FileUtils to its folder and empties both graphics caches around a test, so
 * that nothing loaded under the same name earlier is found again.
 */
#include "GraphicsFixtures.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"

// Private to this test program, so it cannot clash with a writer linked from elsewhere.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace testfixtures {

namespace fs = std::filesystem;

namespace {

// The encoder may deliver a file in several pieces, so this adds to the end of the vector passed
// as context and never replaces what is there.
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Keeps the first channels of each pixel, which must number 1 to 4. Two pixels at 3 channels give
// 6 bytes, and with 1 channel the red value stands for grey.
std::vector<unsigned char> channelsOf(const std::vector<engine::Color4B>& pixels, int channels) {
  std::vector<unsigned char> raw;
  raw.reserve(pixels.size() * static_cast<size_t>(channels));
  for (const engine::Color4B& p : pixels) {
    const unsigned char all[4] = {p.r, p.g, p.b, p.a};
    raw.insert(raw.end(), all, all + channels);
  }
  return raw;
}

}  // namespace

std::vector<unsigned char> encodePng(const std::vector<engine::Color4B>& pixels, int width, int height,
                                     int channels) {
  const std::vector<unsigned char> raw = channelsOf(pixels, channels);
  std::vector<unsigned char> out;
  // The last argument is the distance between rows in bytes. Rows are packed without padding, so 5
  // RGB pixels take 15.
  stbi_write_png_to_func(append, &out, width, height, channels, raw.data(), width * channels);
  return out;
}

std::vector<unsigned char> encodeJpeg(const std::vector<engine::Color4B>& pixels, int width, int height) {
  const std::vector<unsigned char> raw = channelsOf(pixels, 3);
  std::vector<unsigned char> out;
  stbi_write_jpg_to_func(append, &out, width, height, 3, raw.data(), 95);
  return out;
}

std::vector<engine::Color4B> filled(int width, int height, engine::Color4B colour) {
  // Both factors are widened before multiplying, so a large picture cannot overflow int.
  return std::vector<engine::Color4B>(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
}

LogCapture::LogCapture() {
  engine::setLogToStderr(false);
  // The sink refers to this object, which is why the destructor has to remove it and the class
  // cannot be copied.
  engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& text) {
    m_lines.push_back(tag + ": " + text);
  });
}

LogCapture::~LogCapture() {
  engine::setLogSink({});
  engine::setLogToStderr(true);
}

// The parts may come in any order but must share one line; parts spread over two lines do not
// count. An empty list matches as soon as there is a line at all.
bool LogCapture::has(std::initializer_list<const char*> parts) const {
  for (const std::string& line : m_lines) {
    bool all = true;
    for (const char* part : parts) all = all && line.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

std::string LogCapture::all() const {
  std::string text;
  for (const std::string& line : m_lines) text += line + "\n";
  return text;
}

void AssetTest::SetUp() {
  char pattern[] = "/tmp/zl-graphics-XXXXXX";
  // Fills in the X characters of the array in place, so the name is complete only after this call.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  m_root = std::string(pattern) + "/";
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // Saved before being replaced below, since TearDown needs the old values.
  m_savedRoot = files->getDefaultResourceRootPath();
  m_savedPaths = files->getSearchPaths();
  files->setDefaultResourceRootPath(m_root);
  files->setSearchPaths({""});
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  engine::TextureCache::getInstance()->removeAllTextures();
}

void AssetTest::TearDown() {
  // Cached frames and textures go before the folder they were loaded from is deleted.
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(m_savedRoot);
  files->setSearchPaths(m_savedPaths);
  fs::remove_all(m_root);
}

void AssetTest::write(const std::string& relative, const std::vector<unsigned char>& bytes) {
  const fs::path path = fs::path(m_root) / relative;
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete when the call
  // returns.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void AssetTest::write(const std::string& relative, const std::string& text) {
  // Copies the text byte for byte, with no terminating NUL added.
  write(relative, std::vector<unsigned char>(text.begin(), text.end()));
}

void AssetTest::erase(const std::string& relative) {
  // A file that does not exist is not an error here: fs::remove just returns false.
  fs::remove(fs::path(m_root) / relative);
}

}  // namespace testfixtures
