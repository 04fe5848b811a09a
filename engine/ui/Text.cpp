/*
 * Shows a string through a label that it owns and draws itself. Changes to the text, font,
 * alignment or area go to the label, and followLabelSize then copies the label's size to the
 * widget. The label is made in init, so functions that reach it need init to have succeeded.
 */
#include "engine/ui/Text.hpp"

namespace engine {

Text* Text::create() {
  return createObject<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
  return createObject<Text>(text, fontName, fontSize);
}

Text::Text() = default;

Text::~Text() {
  if (m_label != nullptr) m_label->release();
}

bool Text::init() {
  return init("", "", 20);
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  m_label = Label::createWithSystemFont(text, fontName, fontSize);
  if (m_label == nullptr) return false;
  // The label has no parent node to keep it alive, so the widget holds this reference until its
  // destructor.
  m_label->retain();
  m_fontName = fontName;
  followLabelSize();
  return true;
}

void Text::setString(const std::string& text) {
  m_label->setString(text);
  followLabelSize();
}

const std::string& Text::getString() const {
  return m_label->getString();
}

void Text::setFontName(const std::string& fontName) {
  m_fontName = fontName;
  m_label->setSystemFontName(fontName);
  followLabelSize();
}

void Text::setFontSize(float size) {
  m_label->setSystemFontSize(size);
  followLabelSize();
}

float Text::getFontSize() const {
  return m_label->getSystemFontSize();
}

void Text::setTextColor(const Color4B& color) {
  // Colour doesn't affect the measured size, so the content size is left alone.
  m_label->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
  return m_label->getTextColor();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
  m_label->setHorizontalAlignment(alignment);
  followLabelSize();
}

TextHAlignment Text::getTextHorizontalAlignment() const {
  return m_label->getHorizontalAlignment();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
  m_label->setVerticalAlignment(alignment);
  followLabelSize();
}

TextVAlignment Text::getTextVerticalAlignment() const {
  return m_label->getVerticalAlignment();
}

void Text::setTextAreaSize(const Size& size) {
  m_label->setDimensions(size.width, size.height);
  followLabelSize();
}

const Size& Text::getTextAreaSize() const {
  return m_label->getDimensions();
}

// Replaces a content size set directly on the widget, which therefore lasts only until the next
// such change.
void Text::followLabelSize() {
  setContentSize(m_label->getContentSize());
}

void Text::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  // The label stands outside the scene graph and inherits nothing, so it is given the widget's
  // colour and opacity before each draw.
  m_label->setColor(getDisplayedColor());
  m_label->setOpacity(getOpacity());
  m_label->draw(renderer, world, parentOpacity);
}

}  // namespace engine
