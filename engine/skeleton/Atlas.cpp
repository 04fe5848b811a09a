/*
 * Parses the text of a texture atlas into pages, regions and a name index, and refuses the whole
 * atlas at the first error. load() fetches the text and hands it to parse(), which runs an
 * AtlasReader over it line by line. Blank lines, indentation and colons decide whether a line
 * names a page, names a region or sets a property of either. A region is gathered in m_region and
 * enters the atlas when finishRegion() has checked it, which happens at the next name, at a blank
 * line or at the end of the text. The name index is filled last, from the finished region list.
 */
#include "engine/skeleton/Atlas.hpp"

#include <cstdlib>

#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"

namespace engine {

namespace {

// A carriage return is cut at the end only, which is enough for files with CRLF line ends: a line
// holding just "\r" becomes empty and so counts as blank.
std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// Reads exactly `count` comma-separated whole numbers within ±Atlas::MAX_COORDINATE.
bool parseInts(const std::string& value, int count, int* out) {
  std::size_t pos = 0;
  // For "2, 4" and count 2, the first round must find a comma and the second must not. "2" fails
  // in the first round and "2,4,6" in the second. On failure `out` may already hold the earlier
  // numbers.
  for (int i = 0; i < count; ++i) {
    const std::size_t comma = value.find(',', pos);
    const bool last = i == count - 1;
    if (last != (comma == std::string::npos)) return false;
    const std::string part = trim(value.substr(pos, last ? std::string::npos : comma - pos));
    // Twelve characters hold every number in range. Longer digit strings are refused here, and
    // what strtol still has to cut to fit a long falls outside the range check below.
    if (part.empty() || part.size() > 12) return false;
    char* end = nullptr;
    const long v = std::strtol(part.c_str(), &end, 10);
    if (end == nullptr || *end != '\0' || v < -Atlas::MAX_COORDINATE || v > Atlas::MAX_COORDINATE)
      return false;
    out[i] = static_cast<int>(v);
    pos = comma + 1;
  }
  return true;
}

// Keeps its place in the file with three flags: m_expectPage (the next name is a page),
// m_inPageHeader (properties go to the last page) and m_inRegion (properties go to m_region).
// `error` and `errorLine` mean something only after read() has returned false.
class AtlasReader {
 public:
  AtlasReader(Atlas& atlas, const std::string& source) : m_atlas(atlas) {
    const std::size_t slash = source.find_last_of('/');
    // The slash stays in the folder, so "ui/hero.atlas" gives "ui/" and its page "hero.png"
    // becomes "ui/hero.png". Without a slash the page name is the path.
    m_folder = slash == std::string::npos ? std::string() : source.substr(0, slash + 1);
  }

  bool read(const std::string& text) {
    std::size_t begin = 0;
    while (begin <= text.size()) {
      std::size_t end = text.find('\n', begin);
      if (end == std::string::npos) end = text.size();
      ++m_line;
      if (!line(text.substr(begin, end - begin))) return false;
      begin = end + 1;
    }
    // The text may end without a blank line, so the last region is still open here and would be
    // lost without this call.
    return finishRegion();
  }

  std::string error;
  int errorLine = 0;

 private:
  bool fail(const std::string& what) {
    error = what;
    errorLine = m_line;
    return false;
  }

  bool line(const std::string& raw) {
    const std::string text = trim(raw);
    if (text.empty()) {
      if (!finishRegion()) return false;
      // After a blank line the next name is a page. startPage() clears the flag, so the names
      // after that one are regions.
      m_expectPage = true;
      return true;
    }
    // The indentation has to be read from the raw line, as trim() removed it from `text`. raw[0]
    // exists because `text` is not empty.
    const bool indented = raw[0] == ' ' || raw[0] == '\t';
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
      if (indented) return fail("expected \"key: value\"");
      if (!finishRegion()) return false;
      return m_expectPage ? startPage(text) : startRegion(text);
    }
    const std::string key = trim(text.substr(0, colon));
    const std::string value = trim(text.substr(colon + 1));
    if (m_inRegion) {
      if (!indented) return fail("property \"" + key + "\" outside a region");
      return regionProperty(key, value);
    }
    // A page's own properties follow its name line, unindented (older layout) or indented (newer).
    if (m_inPageHeader) return pageProperty(key, value);
    return fail("property \"" + key + "\" before any page or region");
  }

  bool startPage(const std::string& name) {
    if (static_cast<int>(m_atlas.pages.size()) >= Atlas::MAX_PAGES) return fail("too many pages");
    AtlasPage page;
    page.name = name;
    page.path = m_folder + name;
    m_atlas.pages.push_back(page);
    m_expectPage = false;
    m_inPageHeader = true;
    return true;
  }

  bool pageProperty(const std::string& key, const std::string& value) {
    // There is a page to take: m_inPageHeader is set in startPage() alone, after the page was
    // added.
    AtlasPage& page = m_atlas.pages.back();
    if (key == "size") {
      int v[2];
      if (!parseInts(value, 2, v) || v[0] < 0 || v[1] < 0) return fail("page size must be two whole numbers");
      page.width = v[0];
      page.height = v[1];
    } else if (key == "pma") {
      page.premultipliedAlpha = value == "true";
    }
    return true;  // format, filter, repeat, scale: not needed to draw
  }

  bool startRegion(const std::string& name) {
    if (m_atlas.pages.empty()) return fail("region \"" + name + "\" before any page");
    if (static_cast<int>(m_atlas.regions.size()) >= Atlas::MAX_REGIONS) return fail("too many regions");
    m_region = AtlasRegion();
    m_region.name = name;
    // A region belongs to the page named last before it.
    m_region.page = static_cast<int>(m_atlas.pages.size()) - 1;
    m_inRegion = true;
    m_inPageHeader = false;
    m_haveOriginal = false;
    return true;
  }

  bool regionProperty(const std::string& key, const std::string& value) {
    int v[4];
    if (key == "rotate") {
      if (value == "true" || value == "90") {
        m_region.rotated = true;
      } else if (value == "false" || value == "0") {
        m_region.rotated = false;
      } else {
        return fail("unsupported rotation \"" + value + "\"");
      }
    } else if (key == "xy") {
      if (!parseInts(value, 2, v)) return fail("\"xy\" must be two whole numbers");
      m_region.x = v[0];
      m_region.y = v[1];
    } else if (key == "size") {
      if (!parseInts(value, 2, v)) return fail("\"size\" must be two whole numbers");
      m_region.width = v[0];
      m_region.height = v[1];
    } else if (key == "orig") {
      if (!parseInts(value, 2, v)) return fail("\"orig\" must be two whole numbers");
      m_region.originalWidth = v[0];
      m_region.originalHeight = v[1];
      m_haveOriginal = true;
    } else if (key == "offset") {
      if (!parseInts(value, 2, v)) return fail("\"offset\" must be two whole numbers");
      m_region.offsetX = v[0];
      m_region.offsetY = v[1];
    } else if (key == "bounds") {
      // "bounds" joins "xy" and "size" in one line, and "offsets" below joins "offset" and "orig",
      // so both layouts fill the same fields.
      if (!parseInts(value, 4, v)) return fail("\"bounds\" must be four whole numbers");
      m_region.x = v[0];
      m_region.y = v[1];
      m_region.width = v[2];
      m_region.height = v[3];
    } else if (key == "offsets") {
      if (!parseInts(value, 4, v)) return fail("\"offsets\" must be four whole numbers");
      m_region.offsetX = v[0];
      m_region.offsetY = v[1];
      m_region.originalWidth = v[2];
      m_region.originalHeight = v[3];
      m_haveOriginal = true;
    }
    return true;  // index, split, pad: not needed to draw
  }

  bool finishRegion() {
    if (!m_inRegion) return true;
    // Cleared before the checks, so that a second call, as with two blank lines in a row, does not
    // add the region again.
    m_inRegion = false;
    AtlasRegion& r = m_region;
    // The default waits until the region is complete because its properties may come in any order.
    if (!m_haveOriginal) {
      r.originalWidth = r.width;
      r.originalHeight = r.height;
    }
    if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.originalWidth < 0 || r.originalHeight < 0) {
      return fail("region \"" + r.name + "\" has a negative position or size");
    }
    // A page that declares no size (0) is not checked against. The packed size counts: a rotated
    // region 40 wide and 80 high at x 200 covers 80 pixels across, and 280 is too far for a page
    // 256 wide. With coordinates limited to 65536 the sums stay well inside an int.
    const AtlasPage& page = m_atlas.pages[static_cast<std::size_t>(r.page)];
    if ((page.width > 0 && r.x + r.packedWidth() > page.width) ||
        (page.height > 0 && r.y + r.packedHeight() > page.height)) {
      return fail("region \"" + r.name + "\" reaches outside its page");
    }
    m_atlas.regions.push_back(r);
    return true;
  }

  Atlas& m_atlas;
  std::string m_folder;
  int m_line = 0;
  bool m_expectPage = true;
  bool m_inPageHeader = false;
  bool m_inRegion = false;
  bool m_haveOriginal = false;
  AtlasRegion m_region;
};

}  // namespace

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
  const auto it = m_index.find(name);
  // The pointer leads into `regions`, so it lasts as long as the atlas does and the list is not
  // changed.
  return it == m_index.end() ? nullptr : &regions[it->second];
}

std::shared_ptr<const Atlas> Atlas::parse(const std::string& text, const std::string& atlasPath) {
  auto atlas = std::make_shared<Atlas>();
  AtlasReader reader(*atlas, atlasPath);
  if (!reader.read(text)) {
    logPrint(LogPriority::ERROR, "engine", "Atlas.cpp: atlas \"%s\" is malformed at line %d: %s",
             atlasPath.c_str(), reader.errorLine, reader.error.c_str());
    return nullptr;
  }
  if (atlas->pages.empty()) {
    logPrint(LogPriority::ERROR, "engine", "Atlas.cpp: atlas \"%s\" has no page", atlasPath.c_str());
    return nullptr;
  }
  // emplace() leaves an existing entry alone, so of several regions with one name the first in the
  // file is found. Positions are stored rather than pointers.
  for (std::size_t i = 0; i < atlas->regions.size(); ++i) atlas->m_index.emplace(atlas->regions[i].name, i);
  return atlas;
}

std::shared_ptr<const Atlas> Atlas::load(const std::string& atlasFile) {
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(atlasFile)) {
    logPrint(LogPriority::ERROR, "engine", "Atlas.cpp: atlas \"%s\" not found", atlasFile.c_str());
    return nullptr;
  }
  std::string text;
  switch (files->getStringFromFile(atlasFile, MAX_FILE_SIZE, text)) {
    case FileUtils::ReadStatus::READ:
      return parse(text, atlasFile);
    case FileUtils::ReadStatus::TOO_LARGE:
      logPrint(LogPriority::ERROR, "engine", "Atlas.cpp: atlas \"%s\" is too large (over %zu bytes)",
               atlasFile.c_str(), MAX_FILE_SIZE);
      return nullptr;
    // The file was there a moment ago but may be gone by now, so both cases share the message
    // below.
    case FileUtils::ReadStatus::MISSING:
    case FileUtils::ReadStatus::UNREADABLE:
      break;
  }
  logPrint(LogPriority::ERROR, "engine", "Atlas.cpp: atlas \"%s\" cannot be read", atlasFile.c_str());
  return nullptr;
}

}  // namespace engine
