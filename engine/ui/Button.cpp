/*
 * Draws a button from up to three pictures and a title. The enabled and highlighted states of the
 * widget pick the look at each draw, and a look without its own picture falls back to a shaded
 * normal one. The title label is made on demand and is drawn by the button itself, which hands it
 * position, colour and opacity every time. Font and colour settings are stored here as well, so
 * they can be set before there is a label.
 */
#include "engine/ui/Button.hpp"

namespace engine {

namespace {
// getTitleText returns a reference, so the case without a label needs a string that outlives the
// call.
const std::string kNoTitle;

// The colour with every channel multiplied by the other's (0–255 each).
Color3B tinted(const Color3B& c, const Color3B& tint) {
  return Color3B(multiply255(c.r, tint.r), multiply255(c.g, tint.g), multiply255(c.b, tint.b));
}
}  // namespace

Button* Button::create() {
  return createObject<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ImageSource source) {
  return createObject<Button>(normal, pressed, disabled, source);
}

Button::Button() = default;

Button::~Button() {
  if (m_title != nullptr) m_title->release();
}

bool Button::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setTouchEnabled(true);
  return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  ImageSource source) {
  if (!init()) return false;
  loadTextures(normal, pressed, disabled, source);
  return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ImageSource source) {
  // Each load runs before the results are combined; chaining the calls with && would skip the
  // later pictures after one failure.
  const bool a = loadTextureNormal(normal, source);
  const bool b = loadTexturePressed(pressed, source);
  const bool c = loadTextureDisabled(disabled, source);
  return a && b && c;
}

bool Button::loadTextureNormal(const std::string& name, ImageSource source) {
  const bool loaded = m_normal.load(name, source, getName());
  followNormalSize();
  return loaded;
}

bool Button::loadTexturePressed(const std::string& name, ImageSource source) {
  return m_pressed.load(name, source, getName());
}

bool Button::loadTextureDisabled(const std::string& name, ImageSource source) {
  return m_disabled.load(name, source, getName());
}

void Button::setSizeFollowsImage(bool follows) {
  m_sizeFollowsImage = follows;
  followNormalSize();
}

void Button::followNormalSize() {
  // After a failed load the button keeps the content size it had.
  if (m_sizeFollowsImage && m_normal.isLoaded()) setContentSize(m_normal.getSize());
}

Button::Look Button::getCurrentLook() const {
  // Disabled is tested first, so a button disabled while highlighted shows the disabled look.
  if (!isEnabled()) return Look::DISABLED;
  if (isHighlighted()) return Look::PRESSED;
  return Look::NORMAL;
}

// Draw makes the same choice of picture with its own switch; a change to the fallback has to be
// made in both.
const WidgetImage& Button::getShownImage() const {
  switch (getCurrentLook()) {
    case Look::DISABLED:
      if (m_disabled.isLoaded()) return m_disabled;
      break;
    case Look::PRESSED:
      if (m_pressed.isLoaded()) return m_pressed;
      break;
    case Look::NORMAL:
      break;
  }
  return m_normal;
}

// Returns null when the label cannot be made; the next call then tries again. The retain is the
// button's own reference, given back in the destructor.
Label* Button::title() {
  if (m_title == nullptr) {
    m_title = Label::createWithSystemFont("", m_titleFontName, m_titleFontSize);
    if (m_title == nullptr) return nullptr;
    m_title->retain();
    m_title->setColor(m_titleColor);
  }
  return m_title;
}

void Button::setTitleText(const std::string& text) {
  // An empty text creates no label, but it does clear an existing one, which draw then skips.
  if (m_title == nullptr && text.empty()) return;
  if (Label* label = title()) label->setString(text);
}

const std::string& Button::getTitleText() const {
  return m_title != nullptr ? m_title->getString() : kNoTitle;
}

void Button::setTitleFontName(const std::string& fontName) {
  m_titleFontName = fontName;
  if (m_title != nullptr) m_title->setSystemFontName(fontName);
}

void Button::setTitleFontSize(float size) {
  m_titleFontSize = size;
  if (m_title != nullptr) m_title->setSystemFontSize(size);
}

float Button::getTitleFontSize() const {
  return m_titleFontSize;
}

void Button::setTitleColor(const Color3B& color) {
  // The label is not touched here because draw sets its colour each time, multiplied by the
  // button's tint.
  m_titleColor = color;
}

Color3B Button::getTitleColor() const {
  return m_titleColor;
}

void Button::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  const Size& size = getContentSize();
  const Color3B tint = getDisplayedColor();
  const uint8_t opacity = getOpacity();
  switch (getCurrentLook()) {
    case Look::DISABLED:
      if (m_disabled.isLoaded()) {
        m_disabled.draw(renderer, world, size, tint, opacity, parentOpacity);
      } else {
        // 128 of 255 roughly halves each channel; the pressed fallback below uses 200, about 78
        // percent.
        m_normal.draw(renderer, world, size, tinted(tint, Color3B(128, 128, 128)), opacity, parentOpacity);
      }
      break;
    case Look::PRESSED:
      if (m_pressed.isLoaded()) {
        m_pressed.draw(renderer, world, size, tint, opacity, parentOpacity);
      } else {
        m_normal.draw(renderer, world, size, tinted(tint, Color3B(200, 200, 200)), opacity, parentOpacity);
      }
      break;
    case Look::NORMAL:
      m_normal.draw(renderer, world, size, tint, opacity, parentOpacity);
      break;
  }
  if (m_title != nullptr && !m_title->getString().empty()) {
    // Centre the title's box on the button.
    const Size box = m_title->getContentSize();
    AffineTransform centre;
    // A 200 × 80 button with a 100 × 20 title gives an offset of (50, 30). A title larger than the
    // button gets a negative offset and sticks out equally on both sides.
    centre.tx = (size.width - box.width) / 2;
    centre.ty = (size.height - box.height) / 2;
    m_title->setColor(tinted(m_titleColor, tint));
    m_title->setOpacity(opacity);
    m_title->draw(renderer, world.after(centre), parentOpacity);
  }
}

}  // namespace engine
