/*
 * Loads and saves the window's settings as one small JSON object. Reading never changes the file
 * and falls back to the defaults, while writing fills a partial file first and renames it only
 * once it is complete.
 */
#include "host/desktop/driver/DesktopSettings.hpp"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"

namespace host {

namespace {
constexpr const char* kFileName = "desktop.json";
constexpr const char* kTag = "host";
constexpr std::size_t kMaxFileBytes = 64 * 1024;  // a settings file is a few bytes
}  // namespace

DesktopSettings readDesktopSettings(const std::string& dataDir) {
  DesktopSettings settings;
  const std::string path = dataDir + kFileName;
  std::ifstream in(path, std::ios::binary);
  if (!in) return settings;
  // Reading may go one byte past the limit, to 65537, so that the size test below can tell a file
  // that is too long from one of exactly 65536 bytes.
  std::string text;
  char c = 0;
  while (text.size() <= kMaxFileBytes && in.get(c)) text += c;
  // With exceptions off, malformed or empty text gives a discarded value, which is not an object
  // and so fails the test below.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (text.size() > kMaxFileBytes || !json.is_object() ||
      (json.contains("fullscreen") && !json["fullscreen"].is_boolean())) {
    engine::logPrint(engine::LogPriority::WARN, kTag,
                     "DesktopSettings.cpp: %s is not a settings file; left as it is", path.c_str());
    return settings;
  }
  // A missing key gives false; a value of the wrong type would throw here, which is why it was
  // ruled out above.
  settings.fullscreen = json.value("fullscreen", false);
  return settings;
}

bool writeDesktopSettings(const std::string& dataDir, const DesktopSettings& settings) {
  const std::string path = dataDir + kFileName, partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"fullscreen", settings.fullscreen}}.dump() << "\n";
    // Pushes buffered bytes out so that a full disk shows in the stream's state before it is
    // tested.
    out.flush();
    if (!out) {
      std::remove(partial.c_str());
      engine::logPrint(engine::LogPriority::WARN, kTag, "DesktopSettings.cpp: cannot write %s",
                       partial.c_str());
      return false;
    }
  }
  // The block above has closed the stream by now, so the whole content is in the partial file
  // before it takes the final name.
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    engine::logPrint(engine::LogPriority::WARN, kTag, "DesktopSettings.cpp: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace host
