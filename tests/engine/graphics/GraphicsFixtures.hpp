#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Types.hpp"

namespace testfixtures {

/// Encodes `width` × `height` RGBA pixels (rows top to bottom) as a PNG file's bytes with the
/// given number of channels (1 grey, 3 RGB, 4 RGBA; extra channels are dropped).
std::vector<unsigned char> encodePng(const std::vector<engine::Color4B>& pixels, int width, int height,
                                     int channels = 4);

/// Encodes the pixels as a JPEG file's bytes (quality 95, RGB).
std::vector<unsigned char> encodeJpeg(const std::vector<engine::Color4B>& pixels, int width, int height);

/// A picture of one colour.
std::vector<engine::Color4B> filled(int width, int height, engine::Color4B colour);

/// Log lines ("Tag: text") written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return m_lines; }
  /// Whether some line contains every one of the parts.
  bool has(std::initializer_list<const char*> parts) const;
  std::string all() const;

 private:
  std::vector<std::string> m_lines;
};

/// A fresh temporary asset root for FileUtils (search path: the root only); empties the
/// texture and sprite-frame caches before and after each test.
class AssetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes a file under the asset root (folders made as needed).
  void write(const std::string& relative, const std::vector<unsigned char>& bytes);
  void write(const std::string& relative, const std::string& text);
  /// Deletes a file under the asset root.
  void erase(const std::string& relative);
  /// The full path of a file under the asset root.
  std::string full(const std::string& relative) const { return m_root + relative; }

  std::string m_root;  // ends with '/'

 private:
  std::string m_savedRoot;
  std::vector<std::string> m_savedPaths;
};

}  // namespace testfixtures
