#include "engine/label/Label.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/font/FontRasterizer.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/sdlfont/SdlFontRasterizer.hpp"

namespace engine {
namespace {

const std::string kClearSans = "/usr/share/fonts/truetype/clear-sans/ClearSans-Bold.ttf";

class RecordingRenderer : public Renderer {
 public:
  void drawTriangles(const Vertex2D*, std::size_t, const int*, std::size_t, Texture2D*,
                     const AffineTransform&, const BlendFunc&) override {}
  void drawQuads(const Quad2D* quads, std::size_t count, Texture2D* texture, const AffineTransform&,
                 const BlendFunc&) override {
    for (std::size_t i = 0; i < count; ++i) drawn.push_back(quads[i]);
    lastTexture = texture;
  }
  void pushClip(const Rect&, const AffineTransform&) override {}
  void popClip() override {}
  std::vector<Quad2D> drawn;
  Texture2D* lastTexture = nullptr;
};

class LogCapture {
 public:
  LogCapture() {
    setLogSink([this](LogPriority, const std::string&, const std::string& text) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_lines.push_back(text);
    });
  }
  ~LogCapture() { setLogSink({}); }
  std::size_t count(const std::string& word) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (const auto& line : m_lines) n += line.find(word) != std::string::npos;
    return n;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

// Columns of the label's own space (x from its left edge) that hold ink.
void inkColumns(const Label* label, int& first, int& last) {
  const Texture2D* texture = label->getTexture();
  first = -1;
  last = -1;
  if (!texture) return;
  const int origin = static_cast<int>(label->getTextOrigin().x);
  for (int x = 0; x < texture->getPixelsWide(); ++x) {
    for (int y = 0; y < texture->getPixelsHigh(); ++y) {
      if (texture->getPixel(x, y).a > 128) {
        if (first < 0) first = origin + x;
        last = origin + x;
        break;
      }
    }
  }
}

class LabelTest : public ::testing::Test {
 protected:
  AutoreleasePool m_pool;
};

TEST_F(LabelTest, TtfTextSizesItsContentAndDrawsInTheTextColour) {
  Label* label = Label::createWithTTF("Zephyrline!", kClearSans, 30);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->hasFont());
  EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  const Size one = label->getContentSize();
  EXPECT_GT(one.width, 60);
  EXPECT_GT(one.height, 25);
  EXPECT_LT(one.height, 60);
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_EQ(label->getStringNumLines(), 1);

  label->setString("Zephyrline! Zephyrline!");
  EXPECT_GT(label->getContentSize().width, one.width * 1.8f);
  EXPECT_FLOAT_EQ(label->getContentSize().height, one.height);

  label->setTextColor(Color4B(255, 0, 0, 255));
  label->setColor(Color3B(128, 255, 255));
  label->setOpacity(128);
  RecordingRenderer renderer;
  label->draw(renderer, AffineTransform::IDENTITY, 255);
  ASSERT_EQ(renderer.drawn.size(), 1u);
  EXPECT_EQ(renderer.lastTexture, label->getTexture());
  EXPECT_EQ(renderer.drawn[0].tl.color, Color4B(128, 0, 0, 128));
  EXPECT_FLOAT_EQ(renderer.drawn[0].tl.position.y, label->getContentSize().height);
  EXPECT_FLOAT_EQ(renderer.drawn[0].bl.position.y, 0);
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndBetweenWordsKeepingSpaces) {
  Label* label = Label::createWithTTF("TAP&\n TO PUSH STRING UP", kClearSans, 40);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringNumLines(), 2);
  const float twoLines = label->getContentSize().height;
  EXPECT_NEAR(twoLines, label->getLineHeight() + label->getLineHeight(), label->getLineHeight() * 0.5f);

  // Trailing spaces count: they push later lines' centring as typed.
  Label* bare = Label::createWithTTF("HOLD", kClearSans, 40);
  Label* spaced = Label::createWithTTF("HOLD        ", kClearSans, 40);
  EXPECT_GT(spaced->getContentSize().width, bare->getContentSize().width + 40);

  Label* wrapped = Label::createWithTTF("one two three four five six", kClearSans, 40, Size(200, 0));
  ASSERT_NE(wrapped, nullptr);
  EXPECT_GE(wrapped->getStringNumLines(), 3);
  EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 200);
  for (const std::string& line : wrapped->getLines()) {
    EXPECT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ') << line;
  }
}

TEST_F(LabelTest, AlignmentPlacesLinesInsideTheDimensions) {
  struct Case {
    TextHAlignment alignment;
    int minFirst, maxFirst;  // where the ink starts in a 400-wide box
  };
  const Case cases[] = {
      {TextHAlignment::LEFT, 0, 10}, {TextHAlignment::CENTER, 180, 210}, {TextHAlignment::RIGHT, 370, 400}};
  for (const Case& c : cases) {
    Label* label =
        Label::createWithTTF("I", kClearSans, 40, Size(400, 100), c.alignment, TextVAlignment::TOP);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(400, 100));
    int first = 0, last = 0;
    inkColumns(label, first, last);
    EXPECT_GE(first, c.minFirst) << static_cast<int>(c.alignment);
    EXPECT_LE(first, c.maxFirst) << static_cast<int>(c.alignment);
  }
  // Vertically: the lines' rectangle sits at the bottom, middle or top of the box; the texture
  // holds the lines only, however large the box.
  struct VCase {
    TextVAlignment alignment;
    float expectedBottom;  // of the lines' rectangle, as a fraction of what is left over
  };
  for (const VCase& c : {VCase{TextVAlignment::BOTTOM, 0.0f}, VCase{TextVAlignment::CENTER, 0.5f},
                         VCase{TextVAlignment::TOP, 1.0f}}) {
    Label* label =
        Label::createWithTTF("I", kClearSans, 40, Size(1000, 2000), TextHAlignment::LEFT, c.alignment);
    ASSERT_NE(label, nullptr);
    const float height = static_cast<float>(label->getTexture()->getPixelsHigh());
    EXPECT_LT(label->getTexture()->getPixelsWide(), 100);
    EXPECT_LT(height, 100);
    EXPECT_NEAR(label->getTextOrigin().y, (2000 - height) * c.expectedBottom, 1.0f);
    RecordingRenderer renderer;
    label->draw(renderer, AffineTransform::IDENTITY, 255);
    ASSERT_EQ(renderer.drawn.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.drawn[0].bl.position.y, label->getTextOrigin().y);
    EXPECT_FLOAT_EQ(renderer.drawn[0].tl.position.y, label->getTextOrigin().y + height);
  }
}

TEST_F(LabelTest, SystemFontsFallBackToAFontOfTheMachine) {
  LogCapture capture;
  Label* label = Label::createWithSystemFont("3", "No Such Font Anywhere", 100);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->hasFont());
  EXPECT_GT(label->getContentSize().height, 80);
  Label* again = Label::createWithSystemFont("2", "No Such Font Anywhere", 100);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(capture.count("No Such Font Anywhere"), 1u);

  Label* plain = Label::create();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getContentSize(), Size::ZERO);
  plain->setString("1");
  EXPECT_GT(plain->getContentSize().width, 0);
  plain->setSystemFontSize(48);
  EXPECT_GT(plain->getContentSize().height, 40);
}

// A system font's file that is there but cannot be used stands aside for the machine's font, as
// a missing one does (the text widgets of layouts take their font so): an empty file, bytes that
// are no font, or a file larger than a font may be (refused from its size, unread). A label that
// asks for that file as its TTF font is not made, as with a missing one.
TEST_F(LabelTest, AFontFileThatCannotBeUsedFallsBackAsAMissingOneDoes) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zl-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct FontCase {
    const char* file;
    std::string bytes;
    std::uintmax_t size;  // the file's length, holes after the bytes
  };
  const FontCase cases[] = {
      {"empty.ttf", "", 0},
      {"damaged.ttf", "\x00\x01\x00\x00 no tables follow", 24},
      {"huge.ttf", "\x00\x01\x00\x00", std::uintmax_t{20} << 30},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (dir / c.file).string();
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::filesystem::resize_file(path, c.size);
    LogCapture capture;
    Label* label = Label::createWithSystemFont("12", path, 40);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->hasFont());
    EXPECT_GT(label->getContentSize().height, 30);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(capture.count("cannot use the font"), 1u);
    EXPECT_EQ(Label::createWithTTF("12", path, 40), nullptr);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(LabelTest, MissingFontsAndEmptyTextDrawNothing) {
  LogCapture capture;
  EXPECT_EQ(Label::createWithTTF("x", "font/no-such-font.ttf", 20), nullptr);
  EXPECT_EQ(capture.count("no-such-font.ttf"), 1u);

  Label* label = Label::createWithTTF("", kClearSans, 20);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getTexture(), nullptr);
  EXPECT_EQ(label->getStringNumLines(), 0);
  RecordingRenderer renderer;
  label->draw(renderer, AffineTransform::IDENTITY, 255);
  EXPECT_TRUE(renderer.drawn.empty());
  label->setString("now");
  label->setString("");
  label->draw(renderer, AffineTransform::IDENTITY, 255);
  EXPECT_TRUE(renderer.drawn.empty());
  label->setString("x");
  label->setTextColor(Color4B(255, 255, 255, 0));
  label->draw(renderer, AffineTransform::IDENTITY, 255);
  EXPECT_TRUE(renderer.drawn.empty());
}

// A line that cannot be drawn (glyphs of no width) is logged by its start, not as a whole.
TEST_F(LabelTest, ALineThatCannotBeDrawnIsLoggedByItsStart) {
  std::vector<std::string> lines;
  setLogSink([&lines](LogPriority, const std::string&, const std::string& text) { lines.push_back(text); });
  std::string invisible;
  for (int i = 0; i < 100000; ++i) invisible += "\xE2\x80\x8B";  // zero-width spaces
  Label* label = Label::createWithTTF(invisible, kClearSans, 20);
  setLogSink({});
  ASSERT_NE(label, nullptr);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
}

// A rasteriser with square glyphs: every byte of text is 10 wide, a line 10 high, lines 12 apart,
// and each glyph inks its whole cell.
class BlockFont final : public FontFace {
 public:
  int getLineSkip() const override { return 12; }
  int getHeight() const override { return 10; }
  int measureWidth(const std::string& text) const override { return 10 * static_cast<int>(text.size()); }
  bool renderLine(const std::string& text, std::vector<unsigned char>& alpha, int& width,
                  int& height) const override {
    width = measureWidth(text);
    height = 10;
    alpha.assign(static_cast<std::size_t>(width) * 10, 255);
    return true;
  }
};

class BlockRasterizer final : public FontRasterizer {
 public:
  FontFace* openFont(const std::string& path, int pixelSize) override {
    opened.push_back(path + "@" + std::to_string(pixelSize));
    return &m_face;
  }
  std::vector<std::string> opened;

 private:
  BlockFont m_face;
};

// Labels measure, break and draw their lines through whatever rasteriser is installed; with none
// they have no font (one log line) and show nothing.
TEST_F(LabelTest, TextGoesThroughTheInstalledRasteriser) {
  {
    auto block = std::make_unique<BlockRasterizer>();
    BlockRasterizer* rasterizer = block.get();
    FontRasterizer::setInstance(std::move(block));
    Label* label = Label::createWithTTF("ab cd", kClearSans, 20.4f, Size(30, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(rasterizer->opened, std::vector<std::string>{kClearSans + "@20"});
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(label->getContentSize(), Size(30, 22));
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 20);
    EXPECT_EQ(label->getTexture()->getPixelsHigh(), 22);
    EXPECT_EQ(label->getTexture()->getPixel(5, 5).a, 255) << "inked by the first line";
    EXPECT_EQ(label->getTexture()->getPixel(5, 11).a, 0) << "between the lines";
  }
  AutoreleasePool::current().clear();
  FontRasterizer::setInstance(nullptr);
  {
    LogCapture capture;
    setLogToStderr(false);
    EXPECT_EQ(Label::createWithTTF("x", kClearSans, 20), nullptr);
    EXPECT_EQ(Label::createWithTTF("y", kClearSans, 20), nullptr);
    setLogToStderr(true);
    EXPECT_EQ(capture.count("no font rasteriser"), 1u);
  }
  FontRasterizer::setInstance(SdlFontRasterizer::create());  // the test program's own again
}

// The block font with counters: bytes measured and lines rendered, to see what a layout costs.
class CountingBlockFont final : public FontFace {
 public:
  int getLineSkip() const override { return 12; }
  int getHeight() const override { return 10; }
  int measureWidth(const std::string& text) const override {
    measuredBytes += text.size();
    return 10 * static_cast<int>(text.size());
  }
  bool renderLine(const std::string& text, std::vector<unsigned char>& alpha, int& width,
                  int& height) const override {
    ++renderedLines;
    width = 10 * static_cast<int>(text.size());
    height = 10;
    alpha.assign(static_cast<std::size_t>(width) * 10, 255);
    return true;
  }
  mutable std::size_t measuredBytes = 0;
  mutable std::size_t renderedLines = 0;
};

class CountingRasterizer final : public FontRasterizer {
 public:
  explicit CountingRasterizer(CountingBlockFont& face) : m_face(face) {}
  FontFace* openFont(const std::string&, int) override { return &m_face; }

 private:
  CountingBlockFont& m_face;
};

class BlockLabelTest : public LabelTest {
 protected:
  void SetUp() override { FontRasterizer::setInstance(std::make_unique<CountingRasterizer>(m_font)); }
  void TearDown() override {
    AutoreleasePool::current().clear();
    FontRasterizer::setInstance(SdlFontRasterizer::create());  // the test program's own again
  }
  CountingBlockFont m_font;
};

// Words go onto a line while it stays within the width (10 a byte here); the spaces at a break go,
// the spaces a paragraph begins with stay, and a word wider than the width has a line of its own.
TEST_F(BlockLabelTest, LinesTakeTheWordsThatFit) {
  struct WrapCase {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const std::vector<WrapCase> cases = {
      {"ab cd", 30, {"ab", "cd"}},
      {"ab cd ef", 55, {"ab cd", "ef"}},
      {"  ab cd ef", 50, {"  ab", "cd ef"}},
      {"ab    cd", 40, {"ab", "cd"}},
      {"abcdefgh ij kl", 50, {"abcdefgh", "ij kl"}},
      {"a b c d e f g h i j k l m", 50, {"a b c", "d e f", "g h i", "j k l", "m"}},
      {"one\ntwo three", 60, {"one", "two", "three"}},
  };
  for (const WrapCase& c : cases) {
    Label* label = Label::createWithTTF(c.text, kClearSans, 10, Size(c.width, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLines(), c.lines) << c.text;
  }
}

// A long text lays out only the lines that begin inside the label's height, or, without one,
// inside the tallest picture; a line is cut to what the widest picture holds. So 100 000 words
// cost about what is shown, not the whole text.
TEST_F(BlockLabelTest, ALongTextIsLaidOutOnlyAsFarAsItShows) {
  std::string words;
  for (int i = 0; i < 100000; ++i) words += i == 0 ? "ab" : " ab";
  std::string paragraphs;
  for (int i = 0; i < 100000; ++i) paragraphs += "ab\n";
  const std::size_t pictureLines = (Image::MAX_DIMENSION + 11) / 12;  // lines beginning in 16384
  struct LongCase {
    const char* what;
    const std::string& text;
    Size area;
    std::size_t lines;
    std::string lastLine;
  };
  const std::vector<LongCase> cases = {
      {"an area 50 high: 5 lines of 3 words", words, Size(100, 50), 5, "ab ab ab"},
      {"paragraphs in that area", paragraphs, Size(100, 50), 5, "ab"},
      {"no height: the picture's height", words, Size(100, 0), pictureLines, "ab ab ab"},
      {"no width: one line the picture's width", words, Size::ZERO, 1, words.substr(0, 1638)},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_font.renderedLines = 0;
    m_font.measuredBytes = 0;
    Label* label = Label::createWithTTF(c.text, kClearSans, 10, c.area);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getLines().size(), c.lines);
    EXPECT_EQ(label->getLines().back(), c.lastLine);
    EXPECT_LE(m_font.renderedLines, c.lines);
    // A few measures of each line shown, and of the line that did not fit.
    EXPECT_LT(m_font.measuredBytes, 40 * (c.lines + 1) * label->getLines().front().size())
        << m_font.measuredBytes;
    if (c.area.height > 0) {
      EXPECT_EQ(label->getContentSize().height, c.area.height);
    }
  }
}

}  // namespace
}  // namespace engine
