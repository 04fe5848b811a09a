#pragma once

#include <string>

#include "engine/label/Label.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {

/// A widget that shows a string in a TrueType font (a layout file's text). The text is drawn
/// by a label that belongs to the widget; the widget's content size is the label's (the text's
/// size, or the text area when one is set). Anchor in the middle by default. Touch-enabled texts
/// work as buttons made of words.
class Text : public Widget {
 public:
  /// A new empty text in the default font at size 20 (autoreleased).
  static Text* create();
  /// A new text (autoreleased). `fontName` is a TTF asset ("font/ClearSans-Bold.ttf") or a system
  /// font name; a font that cannot be found falls back to a font of the machine (log line).
  static Text* create(const std::string& text, const std::string& fontName, float fontSize);

  Text();
  ~Text() override;

  bool init() override;
  /// Set-up as create(text, fontName, fontSize).
  bool init(const std::string& text, const std::string& fontName, float fontSize);

  /// The string shown (UTF-8); the content size follows at once.
  void setString(const std::string& text);
  const std::string& getString() const;

  /// The font: a TTF asset or a system font name (see create).
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return m_fontName; }
  /// Font size in design units.
  void setFontSize(float size);
  float getFontSize() const;

  /// Colour of the glyphs (opaque white by default); the node's colour and opacity multiply it.
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const;

  /// Placement of the lines inside the text area (left and top by default).
  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const;
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getTextVerticalAlignment() const;

  /// A fixed text area (lines are broken to fit its width); zero for the text's own size.
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const;

  /// The label that draws the text (owned by the widget; not part of the scene graph).
  Label* getLabel() const { return m_label; }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  void followLabelSize();

  Label* m_label = nullptr;  // retained
  std::string m_fontName;
};

}  // namespace engine
