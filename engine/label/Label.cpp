#include "engine/label/Label.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/base/Log.hpp"
#include "engine/font/FontRasterizer.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/platform/FileUtils.hpp"

namespace engine {
namespace {

const char* const kTag = "engine";
constexpr int kMaxFontSize = 2048;
constexpr std::size_t kMaxFontFileSize = 64u << 20;  // bytes; a font file larger is not opened

FontFace* openFont(const std::string& path, float size) {
  FontRasterizer* rasterizer = FontRasterizer::getInstance();
  if (rasterizer == nullptr) {
    static bool reported = false;
    if (!reported) {
      reported = true;
      logPrint(LogPriority::ERROR, kTag, "Label: no font rasteriser installed; labels show nothing");
    }
    return nullptr;
  }
  if (FileUtils::getInstance()->checkFileSize(path, kMaxFontFileSize) == FileUtils::ReadStatus::TOO_LARGE) {
    logPrint(LogPriority::ERROR, kTag, "Label: cannot load font '%s': the file holds more than %zu MiB",
             path.c_str(), kMaxFontFileSize >> 20);
    return nullptr;
  }
  // Sizes beyond any screen would only make huge glyph pictures.
  const int points = std::min(kMaxFontSize, std::max(1, static_cast<int>(std::lround(std::min(size, 1e6f)))));
  return rasterizer->openFont(path, points);
}

// A sans-serif font of the machine for system-font labels: well-known places first, then the
// first TrueType file under the system's font folders.
const std::string& machineFont() {
  static const std::string found = [] {
    const char* const known[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
        "/usr/share/fonts/truetype/clear-sans/ClearSans-Regular.ttf",
        "/System/Library/Fonts/Supplemental/Arial.ttf",
        "C:/Windows/Fonts/arial.ttf",
    };
    std::error_code error;
    for (const char* path : known) {
      if (std::filesystem::is_regular_file(path, error)) return std::string(path);
    }
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
      std::filesystem::recursive_directory_iterator it(
          root, std::filesystem::directory_options::skip_permission_denied, error);
      for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() == ".ttf" || p.extension() == ".TTF") return p.string();
      }
    }
    return std::string();
  }();
  return found;
}

int textWidth(const FontFace* font, const std::string& text) {
  return font->measureWidth(text);
}

// The length of the longest start of `text` of at most `limit` bytes that does not split a UTF-8
// character.
std::size_t characterCut(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = limit;
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back)
    --cut;
  return cut;
}

// A line as the picture can hold it: a line wider than the widest picture keeps only its longest
// start that fits (whole characters), so no glyphs are rendered only to be thrown away. A glyph
// that shows is at least a pixel wide, so no more bytes than the picture has pixels are measured.
std::string fitPictureWidth(const FontFace* font, std::string line) {
  line.resize(characterCut(line, static_cast<std::size_t>(Image::MAX_DIMENSION)));
  if (textWidth(font, line) <= Image::MAX_DIMENSION) return line;
  std::size_t fits = 0, wide = line.size();  // a start of `fits` bytes fits, one of `wide` does not
  while (wide - fits > 1) {
    const std::size_t middle = characterCut(line, fits + (wide - fits) / 2);
    if (middle <= fits) break;
    if (textWidth(font, line.substr(0, middle)) <= Image::MAX_DIMENSION) {
      fits = middle;
    } else {
      wide = middle;
    }
  }
  line.resize(fits);
  return line;
}

// Breaks one paragraph (no '\n') into lines no wider than `maxWidth` between words, adding at most
// `room` lines; spaces inside a line stay as they are, the spaces at a break are dropped. A word
// wider than the width gets a line of its own. Each line is fitted to the picture's width.
//
// A line takes as many words as fit, the words after a break beginning the next. The words that
// fit are found by doubling and then halving their count, so a line costs a few measures of about
// its own length, not one measure per word: a long text in small glyphs stays quick.
void wrapParagraph(const FontFace* font, const std::string& paragraph, int maxWidth, std::size_t room,
                   std::vector<std::string>& lines) {
  const std::size_t stop = lines.size() + room;
  // A paragraph of more bytes than the picture has pixels cannot be one line of it.
  if (maxWidth <= 0 || (paragraph.size() <= static_cast<std::size_t>(Image::MAX_DIMENSION) &&
                        textWidth(font, paragraph) <= maxWidth)) {
    lines.push_back(fitPictureWidth(font, paragraph));
    return;
  }
  // Where each piece (one word with the spaces before it) ends.
  std::vector<std::size_t> ends;
  for (std::size_t end = 0; end < paragraph.size();) {
    while (end < paragraph.size() && paragraph[end] == ' ') ++end;
    while (end < paragraph.size() && paragraph[end] != ' ') ++end;
    ends.push_back(end);
  }
  std::size_t next = 0;   // the first piece not yet on a line
  std::size_t begin = 0;  // where the line being made begins
  while (next < ends.size() && lines.size() < stop) {
    const std::size_t left = ends.size() - next;
    const auto fits = [&](std::size_t count) {
      return textWidth(font, paragraph.substr(begin, ends[next + count - 1] - begin)) <= maxWidth;
    };
    std::size_t taken = 1, tooMany = 2;  // a line holds at least one piece
    while (tooMany <= left && fits(tooMany)) {
      taken = tooMany;
      tooMany = std::min(left + 1, tooMany * 2);
    }
    tooMany = std::min(tooMany, left + 1);
    while (tooMany - taken > 1) {
      const std::size_t middle = taken + (tooMany - taken) / 2;
      if (fits(middle)) {
        taken = middle;
      } else {
        tooMany = middle;
      }
    }
    const std::size_t lineEnd = ends[next + taken - 1];
    lines.push_back(fitPictureWidth(font, paragraph.substr(begin, lineEnd - begin)));
    next += taken;
    begin = lineEnd;
    while (begin < paragraph.size() && paragraph[begin] == ' ') ++begin;  // the spaces at the break
  }
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createObjectWith<Label>([&](Label& label) {
    return label.initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
  });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
  return createObjectWith<Label>([&](Label& label) {
    return label.initWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment);
  });
}

Label* Label::create() {
  return createObject<Label>();
}

Label::Label() = default;

Label::~Label() {
  if (m_texture) m_texture->release();
}

bool Label::init() {
  return initWithSystemFont("", "", 12, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return initWithFont(text, fontFile, false, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return initWithFont(text, font, true, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::initWithFont(const std::string& text, const std::string& font, bool systemFont, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  m_fontSize = fontSize;
  m_dimensions = dimensions;
  m_hAlignment = hAlignment;
  m_vAlignment = vAlignment;
  m_text = text;
  if (!setFont(font, systemFont)) return false;
  relayout();
  return true;
}

bool Label::setFont(const std::string& font, bool systemFont) {
  FileUtils* files = FileUtils::getInstance();
  std::string path = font.empty() ? std::string() : files->fullPathForFilename(font);
  if (path.empty() && systemFont) {
    if (!font.empty()) path = files->fullPathForFilename(font + ".ttf");
    if (path.empty()) {
      path = machineFont();
      static std::set<std::string> reported;
      if (!font.empty() && reported.insert(font).second) {
        logPrint(LogPriority::INFO, kTag, "Label: no font '%s' among the assets; using %s", font.c_str(),
                 path.empty() ? "none" : path.c_str());
      }
    }
  }
  if (path.empty()) {
    logPrint(LogPriority::ERROR, kTag, "Label: font '%s' not found", font.c_str());
    return false;
  }
  FontFace* loaded = openFont(path, m_fontSize);
  // A system font's file that is there but cannot be used (empty, unreadable, damaged, too large)
  // is as good as missing: the machine's font stands in for it, as for a missing one.
  if (!loaded && systemFont && FontRasterizer::getInstance() != nullptr && path != machineFont() &&
      !machineFont().empty()) {
    static std::set<std::string> reported;
    if (reported.insert(path).second) {
      logPrint(LogPriority::INFO, kTag, "Label: cannot use the font '%s'; using %s", font.c_str(),
               machineFont().c_str());
    }
    loaded = openFont(machineFont(), m_fontSize);
  }
  if (!loaded) return false;
  m_font = loaded;
  m_fontName = font;
  m_systemFont = systemFont;
  return true;
}

void Label::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  relayout();
}

void Label::setSystemFontSize(float size) {
  if (size == m_fontSize) return;
  m_fontSize = size;
  if (!m_fontName.empty() || m_systemFont) setFont(m_fontName, m_systemFont);
  relayout();
}

void Label::setSystemFontName(const std::string& font) {
  if (setFont(font, true)) relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == m_hAlignment) return;
  m_hAlignment = alignment;
  relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
  if (alignment == m_vAlignment) return;
  m_vAlignment = alignment;
  relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  m_hAlignment = hAlignment;
  m_vAlignment = vAlignment;
  relayout();
}

void Label::setDimensions(float width, float height) {
  m_dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
  relayout();
}

void Label::relayout() {
  const FontFace* font = m_font;
  m_lines.clear();
  m_lineHeight = font ? static_cast<float>(font->getLineSkip()) : 0.0f;
  if (!font || m_text.empty()) {
    setContentSize(Size(m_dimensions.width, m_dimensions.height));
    if (m_texture) {
      m_texture->release();
      m_texture = nullptr;
    }
    return;
  }

  // Lines are laid out while they begin inside the label's height (when it has one) and inside
  // the tallest picture, and no wider than the widest one: a long text in a large area costs no
  // more than the area shows.
  const int maxWidth =
      static_cast<int>(std::floor(std::min(m_dimensions.width, static_cast<float>(Image::MAX_DIMENSION))));
  const float room = m_dimensions.height > 0
                         ? std::min(m_dimensions.height, static_cast<float>(Image::MAX_DIMENSION))
                         : static_cast<float>(Image::MAX_DIMENSION);
  const std::size_t maxLines = static_cast<std::size_t>(
      std::max(1.0f, std::ceil(room / static_cast<float>(std::max(1, font->getLineSkip())))));
  std::size_t start = 0;
  while (m_lines.size() < maxLines) {
    const std::size_t end = m_text.find('\n', start);
    wrapParagraph(font, m_text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                  maxWidth, maxLines - m_lines.size(), m_lines);
    if (end == std::string::npos) break;
    start = end + 1;
  }

  std::vector<int> widths;
  int widest = 0;
  for (const std::string& line : m_lines) {
    widths.push_back(textWidth(font, line));
    widest = std::max(widest, widths.back());
  }
  const int lineSkip = font->getLineSkip();
  const int blockHeight = lineSkip * static_cast<int>(m_lines.size() - 1) + font->getHeight();
  const float boxWidth = m_dimensions.width > 0 ? m_dimensions.width : static_cast<float>(widest);
  const float boxHeight = m_dimensions.height > 0 ? m_dimensions.height : static_cast<float>(blockHeight);
  setContentSize(Size(boxWidth, boxHeight));

  // The texture holds only the block of lines; it is placed inside the box by the alignments.
  const int width = std::min(Image::MAX_DIMENSION, std::max(1, widest));
  const int height = std::min(Image::MAX_DIMENSION, std::max(1, blockHeight));
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                    0);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
  float blockLeft = 0, blockBelow = boxHeight - static_cast<float>(height);  // top-aligned
  if (m_hAlignment == TextHAlignment::CENTER) blockLeft = (boxWidth - static_cast<float>(width)) / 2;
  if (m_hAlignment == TextHAlignment::RIGHT) blockLeft = boxWidth - static_cast<float>(width);
  if (m_vAlignment == TextVAlignment::CENTER) blockBelow = (boxHeight - static_cast<float>(height)) / 2;
  if (m_vAlignment == TextVAlignment::BOTTOM) blockBelow = 0;
  m_blockOrigin = Vec2(std::round(blockLeft), std::round(blockBelow));

  std::vector<unsigned char> coverage;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].empty()) continue;
    int lineWidth = 0, lineHeight = 0;
    if (!font->renderLine(m_lines[i], coverage, lineWidth, lineHeight)) continue;
    int left = 0;
    if (m_hAlignment == TextHAlignment::CENTER) left = (width - widths[i]) / 2;
    if (m_hAlignment == TextHAlignment::RIGHT) left = width - widths[i];
    const int lineTop = lineSkip * static_cast<int>(i);
    for (int y = 0; y < lineHeight; ++y) {
      const int ty = lineTop + y;
      if (ty < 0 || ty >= height) continue;
      for (int x = 0; x < lineWidth; ++x) {
        const int tx = left + x;
        if (tx < 0 || tx >= width) continue;
        const unsigned char alpha = coverage[static_cast<std::size_t>(y) * lineWidth + x];
        unsigned char& out = pixels[(static_cast<std::size_t>(ty) * width + tx) * 4 + 3];
        out = std::max(out, alpha);
      }
    }
  }

  if (!m_texture) m_texture = new Texture2D();
  if (!m_texture->initWithData(pixels.data(), width, height)) {
    logPrint(LogPriority::WARN, kTag, "Label: cannot make the picture of '%s'", logExcerpt(m_text).c_str());
    m_texture->release();
    m_texture = nullptr;
  }
}

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (!m_texture || m_lines.empty()) return;
  const uint8_t opacity = multiply255(multiply255(getOpacity(), parentOpacity), m_textColor.a);
  if (opacity == 0) return;
  const Color3B tint = getDisplayedColor();
  const Color4B color(multiply255(m_textColor.r, tint.r), multiply255(m_textColor.g, tint.g),
                      multiply255(m_textColor.b, tint.b), opacity);
  const float x0 = m_blockOrigin.x, y0 = m_blockOrigin.y;
  const float x1 = x0 + static_cast<float>(m_texture->getPixelsWide());
  const float y1 = y0 + static_cast<float>(m_texture->getPixelsHigh());
  Quad2D quad;
  quad.bl = {Vec2(x0, y0), color, Vec2(0, 1)};
  quad.br = {Vec2(x1, y0), color, Vec2(1, 1)};
  quad.tl = {Vec2(x0, y1), color, Vec2(0, 0)};
  quad.tr = {Vec2(x1, y1), color, Vec2(1, 0)};
  renderer.drawQuads(&quad, 1, m_texture, world, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
