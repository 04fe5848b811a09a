#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class FontFace;
class Texture2D;

/// Horizontal placement of each line of a label inside its width.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
/// Vertical placement of a label's lines inside its height.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// A node that shows text in a TrueType font (rendered by the installed FontRasterizer into a
/// texture of its own, one texture pixel per design unit). Lines are broken at '\n', and, when the label has
/// a width (its dimensions), also between words so that no line is wider; spaces are kept, so runs of spaces
/// line text up as typed. Each line is placed by the horizontal alignment, the block of lines by the vertical
/// alignment.
///
/// The glyphs are white in the texture and drawn in the text colour (white by default),
/// multiplied by the node's displayed colour, with the text colour's alpha times the displayed
/// opacity. The content size is the dimensions when given (a height of 0 takes the text's
/// height), otherwise the size of the text. The anchor point is the centre by default.
///
/// Fonts: a TTF file by asset name or path, or a "system font" name, which is looked up as an
/// asset first and otherwise falls back to a font found on the machine (DejaVu Sans and
/// similar), with one log line per name. Fonts stay loaded as long as the rasteriser is
/// installed; without one installed, labels have no font and show nothing.
class Label : public Node {
 public:
  /// A label in the TTF file (looked up through FileUtils) at `fontSize` design units. Null with
  /// a log line when the font cannot be loaded.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  /// A label in the named system font (see the class comment). Null with a log line only when
  /// no font at all can be found.
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  /// An empty label in the default system font at size 12.
  static Label* create();

  Label();
  ~Label() override;

  /// An empty label in the default system font at size 12.
  bool init() override;
  /// Sets up as createWithTTF does; false with a log line when the font cannot be loaded.
  bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
  /// Sets up as createWithSystemFont does.
  bool initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                          const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

  /// The text shown (UTF-8). The content size follows at once.
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }

  /// Colour and opacity of the glyphs (opaque white by default).
  void setTextColor(const Color4B& color) { m_textColor = color; }
  const Color4B& getTextColor() const { return m_textColor; }

  /// Font size in design units (the height of the font's em square; at most 2048).
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return m_fontSize; }
  /// Switches to the named system font.
  void setSystemFontName(const std::string& font);
  /// The font name or file the label was made with.
  const std::string& getFontName() const { return m_fontName; }

  /// Placement of each line across the width, and of the block of lines in the height (left and
  /// top by default); the text is laid out again at once.
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
  /// Sets the horizontal alignment, or both.
  void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);

  /// Fixed width and height in design units; 0 for either means "as the text needs" (a width
  /// of 0 breaks lines only at '\n').
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return m_dimensions; }
  void setWidth(float width) { setDimensions(width, m_dimensions.height); }

  /// Number of lines shown (0 for an empty text).
  int getStringNumLines() const { return static_cast<int>(m_lines.size()); }
  /// The lines after breaking, as shown.
  const std::vector<std::string>& getLines() const { return m_lines; }
  /// Distance between the tops of two lines, in design units.
  float getLineHeight() const { return m_lineHeight; }
  /// Whether the font could be loaded (a label without one shows nothing).
  bool hasFont() const { return m_font != nullptr; }

  /// The texture holding the rendered lines (null while nothing is shown): as wide as the widest
  /// line and as high as the lines, placed in the content box by the alignments.
  Texture2D* getTexture() const { return m_texture; }
  /// Lower-left corner of the texture's rectangle in the label's own space.
  const Vec2& getTextOrigin() const { return m_blockOrigin; }

  /// Draws the text; nothing when it is empty or transparent.
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  bool initWithFont(const std::string& text, const std::string& font, bool systemFont, float fontSize,
                    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
  bool setFont(const std::string& font, bool systemFont);
  void relayout();

  std::string m_text;
  std::string m_fontName;
  bool m_systemFont = true;
  float m_fontSize = 12;
  FontFace* m_font = nullptr;  // the loaded font, owned by the installed font rasteriser
  Color4B m_textColor{255, 255, 255, 255};
  TextHAlignment m_hAlignment = TextHAlignment::LEFT;
  TextVAlignment m_vAlignment = TextVAlignment::TOP;
  Size m_dimensions;
  std::vector<std::string> m_lines;
  float m_lineHeight = 0;
  Texture2D* m_texture = nullptr;
  Vec2 m_blockOrigin;  // lower-left corner of the texture's block of lines in the content box
};

}  // namespace engine
