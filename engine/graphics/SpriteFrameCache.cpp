/*
 * Turns sprite sheet property lists into frames that can be looked up by name. Loading a file
 * resolves a key for it, stops early when that key is already in m_loadedSheets, reads the sheet,
 * settles which picture goes with it and passes both to addSheet. From there
 * addSpriteFramesWithDictionary parses each frame, checks it against the texture and stores it in
 * m_frames, which holds one reference per name. A fault of the whole sheet fails the load, while a
 * fault of one frame is logged and skips that frame alone.
 */
#include "engine/graphics/SpriteFrameCache.hpp"

#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/base/DecimalText.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/PlistReader.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"

namespace engine {

namespace {

constexpr const char* kTag = "SpriteFrameCache";

// The numbers of a sheet string such as "{{2,4},{25,32}}" or "{-1.5,0}": exactly `count`
// finite decimal numbers separated by braces, commas and spaces; nothing else is allowed.
std::optional<std::vector<double>> parseNumbers(const std::string& text, std::size_t count) {
  std::vector<double> numbers;
  const char* p = text.data();
  const char* last = p + text.size();
  while (p != last) {
    const char c = *p;
    // Separators only split the numbers, so "{{2,4},{25,32}}" comes out as 2, 4, 25, 32 and the
    // count alone tells a rectangle from a point.
    if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
      ++p;
      continue;
    }
    // A word such as "nan" is turned away here by its first letter; the isfinite test below covers
    // a value that is not finite after a sign.
    if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
    if (c == '+') ++p;
    double v = 0;
    const auto result = readDecimal(p, last, v);
    if (result.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    numbers.push_back(v);
    // Goes on at the first character the number did not use: after "25" in "25,32" that is the
    // comma, while in "25px" it is the "p", which fails the text on the next turn.
    p = result.ptr;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// The four numbers are taken in the order x, y, width, height.
std::optional<Rect> parseRect(const Value& value) {
  const auto n = parseNumbers(value.asString(), 4);
  if (!n) return std::nullopt;
  return Rect(static_cast<float>((*n)[0]), static_cast<float>((*n)[1]), static_cast<float>((*n)[2]),
              static_cast<float>((*n)[3]));
}

std::optional<Vec2> parsePoint(const Value& value) {
  const auto n = parseNumbers(value.asString(), 2);
  if (!n) return std::nullopt;
  return Vec2(static_cast<float>((*n)[0]), static_cast<float>((*n)[1]));
}

std::optional<Size> parseSize(const Value& value) {
  const auto n = parseNumbers(value.asString(), 2);
  if (!n) return std::nullopt;
  return Size(static_cast<float>((*n)[0]), static_cast<float>((*n)[1]));
}

// A missing key reads as the shared null value, so callers can test isNull without a lookup of
// their own. The reference otherwise points into the map and is good only while the map lives.
const Value& entry(const ValueMap& map, const char* key) {
  const auto it = map.find(key);
  return it != map.end() ? it->second : Value::Null;
}

// A frame as read from a sheet, before it is checked against the texture.
struct FrameInfo {
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  // Left at its default when the sheet gives no size; initWithTexture then uses the rectangle's
  // size.
  Size originalSize;
  // Further names for the same frame; only format 3 fills them.
  std::vector<std::string> aliases;
};

// Reads one frame's settings in the sheet's format; the failure names the broken setting.
std::optional<FrameInfo> readFrame(const ValueMap& settings, int format, std::string& failure) {
  FrameInfo info;
  if (format == 0) {
    // Only the rectangle is required in format 0, where each number has its own key. This format
    // reads neither rotation nor aliases.
    for (const char* key : {"x", "y", "width", "height"}) {
      if (entry(settings, key).isNull()) {
        failure = std::string("no \"") + key + "\"";
        return std::nullopt;
      }
    }
    info.rect = Rect(entry(settings, "x").asFloat(), entry(settings, "y").asFloat(),
                     entry(settings, "width").asFloat(), entry(settings, "height").asFloat());
    info.offset = Vec2(entry(settings, "offsetX").asFloat(), entry(settings, "offsetY").asFloat());
    // The sign is dropped, so an original width of -32 counts as 32.
    info.originalSize = Size(std::fabs(entry(settings, "originalWidth").asFloat()),
                             std::fabs(entry(settings, "originalHeight").asFloat()));
    return info;
  }

  // Formats 1 and 2 share their key names and format 3 has its own. The caller has already refused
  // formats outside 0 to 3.
  const bool modern = format == 3;
  const char* rectKey = modern ? "textureRect" : "frame";
  const char* offsetKey = modern ? "spriteOffset" : "offset";
  const char* sizeKey = modern ? "spriteSourceSize" : "sourceSize";
  const auto rect = parseRect(entry(settings, rectKey));
  if (!rect) {
    failure = std::string("\"") + rectKey + "\" is not of the form {{x,y},{w,h}}";
    return std::nullopt;
  }
  info.rect = *rect;
  const Value& offsetValue = entry(settings, offsetKey);
  // An absent offset keeps the default, but one that is present and malformed fails the frame. The
  // original size below follows the same rule.
  if (!offsetValue.isNull()) {
    const auto offset = parsePoint(offsetValue);
    if (!offset) {
      failure = std::string("\"") + offsetKey + "\" is not of the form {x,y}";
      return std::nullopt;
    }
    info.offset = *offset;
  }
  const Value& sizeValue = entry(settings, sizeKey);
  if (!sizeValue.isNull()) {
    const auto size = parseSize(sizeValue);
    if (!size) {
      failure = std::string("\"") + sizeKey + "\" is not of the form {w,h}";
      return std::nullopt;
    }
    info.originalSize = Size(std::fabs(size->width), std::fabs(size->height));
  }
  if (format == 2) info.rotated = entry(settings, "rotated").asBool();
  if (modern) {
    info.rotated = entry(settings, "textureRotated").asBool();
    for (const Value& alias : entry(settings, "aliases").asValueVector()) {
      const std::string name = alias.asString();
      if (!name.empty()) info.aliases.push_back(name);
    }
  }
  return info;
}

// Whether the frame's area (turned when rotated) lies inside the texture.
bool fitsTexture(const FrameInfo& info, const Texture2D& texture) {
  const Rect& r = info.rect;
  // Written as "not greater than zero" so that a size that is not a number fails too; such an
  // origin fails the comparisons at the end.
  if (!(r.size.width > 0) || !(r.size.height > 0) || r.origin.x < 0 || r.origin.y < 0) return false;
  // The rectangle keeps the upright size, so the sides swap for a rotated frame. {{2,4},{25,32}}
  // rotated reaches 2 + 32 = 34 across and 4 + 25 = 29 down, which just fits a 34 x 29 texture;
  // upright it would reach 36 down and be refused.
  const double across = info.rotated ? r.size.height : r.size.width;
  const double down = info.rotated ? r.size.width : r.size.height;
  return static_cast<double>(r.origin.x) + across <= texture.getPixelsWide() &&
         static_cast<double>(r.origin.y) + down <= texture.getPixelsHigh();
}

// Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// "menu.plist" gives an empty string.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The sheet's property list; empty, with a log line, when it is missing or malformed.
ValueMap readSheet(const std::string& plist) {
  ValueMap sheet = PlistReader::readValueMapFromFile(plist);
  if (sheet.empty())
    logPrint(LogPriority::ERROR, kTag, "%s: the sprite sheet is missing or malformed", plist.c_str());
  return sheet;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  // Never destroyed, like the texture cache its frames point into.
  static SpriteFrameCache* instance = new SpriteFrameCache();
  return instance;
}

SpriteFrameCache::~SpriteFrameCache() {
  removeSpriteFrames();
}

// Spellings that resolve to the same full path share one key, so the sheet is loaded once. A name
// that does not resolve serves as its own key.
std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
  return fullPath.empty() ? plist : fullPath;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return m_loadedSheets.count(sheetKey(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  const std::string key = sheetKey(plist);
  // For a sheet already loaded the texture name is not looked at, so a second call with another
  // picture changes nothing.
  if (m_loadedSheets.count(key)) return true;
  const ValueMap sheet = readSheet(plist);
  return !sheet.empty() && addSheet(key, plist, sheet, textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  const std::string key = sheetKey(plist);
  if (m_loadedSheets.count(key)) return true;
  const ValueMap sheet = readSheet(plist);
  if (sheet.empty()) return false;
  std::string textureFile = entry(entry(sheet, "metadata").asValueMap(), "textureFileName").asString();
  if (!textureFile.empty()) {
    // The name inside the sheet is relative to the sheet's folder: "menu.png" named in
    // "ui/menu.plist" becomes "ui/menu.png".
    textureFile = folderOf(plist) + textureFile;
  } else {
    const std::size_t dot = plist.find_last_of('.');
    const std::size_t slash = plist.find_last_of('/');
    // A dot counts only after the last slash: "v1.2/menu" has no extension and becomes
    // "v1.2/menu.png", not "v1.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    textureFile = (hasExtension ? plist.substr(0, dot) : plist) + ".png";
  }
  return addSheet(key, plist, sheet, textureFile);
}

bool SpriteFrameCache::addSheet(const std::string& key, const std::string& plist, const ValueMap& sheet,
                                const std::string& textureFile) {
  // Checked before the texture is looked for, so that a broken sheet loads no picture.
  if (entry(sheet, "frames").getType() != Value::Type::MAP) {
    logPrint(LogPriority::ERROR, kTag, "%s: the sprite sheet has no \"frames\" dictionary", plist.c_str());
    return false;
  }
  // The cached texture when the name (or its full path) is there, else the picture file's.
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  if (!texture) {
    logPrint(LogPriority::ERROR, kTag, "%s: no texture from \"%s\"", plist.c_str(), textureFile.c_str());
    return false;
  }
  if (!addSpriteFramesWithDictionary(sheet, texture, plist)) return false;
  // Marked only after success, so a failed sheet can be tried again. A sheet whose frames were all
  // skipped still counts as loaded.
  m_loadedSheets.insert(key);
  return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                                     const std::string& sourceName) {
  const char* source = sourceName.c_str();
  if (!texture) {
    logPrint(LogPriority::ERROR, kTag, "%s: no texture for the sprite sheet", source);
    return false;
  }
  const Value& framesValue = entry(sheet, "frames");
  if (framesValue.getType() != Value::Type::MAP) {
    logPrint(LogPriority::ERROR, kTag, "%s: the sprite sheet has no \"frames\" dictionary", source);
    return false;
  }
  const Value& formatValue = entry(entry(sheet, "metadata").asValueMap(), "format");
  // A sheet that states no format is read as format 0.
  const int format = formatValue.isNull() ? 0 : formatValue.asInt();
  if (format < 0 || format > 3) {
    logPrint(LogPriority::ERROR, kTag, "%s: sprite sheet format %d is not supported", source, format);
    return false;
  }

  for (const auto& [name, settingsValue] : framesValue.asValueMap()) {
    if (settingsValue.getType() != Value::Type::MAP) {
      logPrint(LogPriority::ERROR, kTag, "%s: frame \"%s\" is not a dictionary; skipped", source,
               name.c_str());
      continue;
    }
    std::string failure;
    const std::optional<FrameInfo> info = readFrame(settingsValue.asValueMap(), format, failure);
    if (!info) {
      logPrint(LogPriority::ERROR, kTag, "%s: frame \"%s\": %s; skipped", source, name.c_str(),
               failure.c_str());
      continue;
    }
    if (!fitsTexture(*info, *texture)) {
      logPrint(LogPriority::ERROR, kTag,
               "%s: frame \"%s\" (%g,%g %gx%g%s) is empty or reaches outside the %dx%d texture; skipped",
               source, name.c_str(), info->rect.origin.x, info->rect.origin.y, info->rect.size.width,
               info->rect.size.height, info->rotated ? ", rotated" : "", texture->getPixelsWide(),
               texture->getPixelsHigh());
      continue;
    }
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(texture, info->rect, info->rotated, info->offset, info->originalSize);
    if (!frame) continue;
    // The sheet's own name goes in before the aliases, so a new frame reports that name from
    // getName. Aliases share the same frame object, and each adds a reference: a frame with two
    // aliases is retained three times.
    addSpriteFrame(frame, name);
    for (const std::string& alias : info->aliases) addSpriteFrame(frame, alias);
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  if (frame->getName().empty()) frame->setName(name);
  // Retained before the old entry is released, because both may be the same frame: adding it again
  // under its name must not drop the last reference.
  frame->retain();
  auto [it, inserted] = m_frames.emplace(name, frame);
  if (!inserted) {
    SpriteFrame* old = it->second;
    it->second = frame;
    old->release();
  }
}

// The frame is returned without a reference for the caller, who must retain it to keep it beyond
// its removal from the cache.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  const auto it = m_frames.find(name);
  if (it == m_frames.end()) {
    logPrint(LogPriority::WARN, kTag, "no sprite frame named \"%s\"", name.c_str());
    return nullptr;
  }
  return it->second;
}

// Removes one name only. Aliases of the frame stay, and so does the sheet's loaded mark, so adding
// the sheet file again does not bring the name back.
bool SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  const auto it = m_frames.find(name);
  if (it == m_frames.end()) return false;
  SpriteFrame* frame = it->second;
  m_frames.erase(it);
  frame->release();
  return true;
}

void SpriteFrameCache::removeSpriteFrames() {
  std::unordered_map<std::string, SpriteFrame*> frames;
  // The map is emptied before the first release, so the cache holds no pointer to a frame that is
  // going away. Clearing the marks as well lets the same sheets be loaded again.
  frames.swap(m_frames);
  m_loadedSheets.clear();
  for (auto& item : frames) item.second->release();
}

}  // namespace engine
