#pragma once

#include <string>

#include "engine/label/Label.hpp"
#include "engine/ui/Widget.hpp"
#include "engine/ui/WidgetImage.hpp"

namespace engine {

/// A touch-enabled widget with three looks and an optional title.
///
/// Looks: the normal picture; the pressed picture while a claimed touch is over the button
/// (without one, the normal picture drawn darker); the disabled picture while the button is
/// disabled (without one, the normal picture drawn grey). The pictures come from files or
/// sprite frames and are stretched over the content size. The content size follows the normal
/// picture unless `setSizeFollowsImage(false)` (a layout file that gives the button a size) or
/// no normal picture is loaded. Anchor in the middle by default.
///
/// Title: a text centred on the button, drawn above the picture, in a font file or system font.
class Button : public Widget {
 public:
  /// A new button without pictures (autoreleased), touch-enabled.
  static Button* create();
  /// A new button with its pictures (autoreleased); empty names are skipped. Pictures that cannot
  /// be loaded are left out (log line); the button is still made.
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "", ImageSource source = ImageSource::FILE);

  Button();
  ~Button() override;

  bool init() override;
  /// Set-up as create(normal, pressed, disabled, source).
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
            ImageSource source);

  /// Loads all three pictures (empty names clear that look). False when one could not be loaded.
  bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    ImageSource source = ImageSource::FILE);
  /// Loads one look. False with a log line when the picture cannot be loaded (that look is then
  /// empty).
  bool loadTextureNormal(const std::string& name, ImageSource source = ImageSource::FILE);
  bool loadTexturePressed(const std::string& name, ImageSource source = ImageSource::FILE);
  bool loadTextureDisabled(const std::string& name, ImageSource source = ImageSource::FILE);
  /// The names of the pictures loaded ("" when a look has none).
  const std::string& getNormalImageName() const { return m_normal.getName(); }
  const std::string& getPressedImageName() const { return m_pressed.getName(); }
  const std::string& getDisabledImageName() const { return m_disabled.getName(); }
  /// The normal picture's own size (zero when none).
  Size getNormalImageSize() const { return m_normal.getSize(); }

  /// Whether loading the normal picture sets the content size to its size (true by default).
  void setSizeFollowsImage(bool follows);
  bool isSizeFollowsImage() const { return m_sizeFollowsImage; }

  /// Which look is drawn now.
  enum class Look { NORMAL, PRESSED, DISABLED };
  Look getCurrentLook() const;
  /// The picture drawn for the current look: that look's own, or the normal one when the look
  /// has none (shaded). Its name is "" when the button has no picture.
  const WidgetImage& getShownImage() const;

  /// The title text ("" for none).
  void setTitleText(const std::string& text);
  const std::string& getTitleText() const;
  /// The title's font: a TTF asset or a system font name.
  void setTitleFontName(const std::string& fontName);
  const std::string& getTitleFontName() const { return m_titleFontName; }
  /// The title's font size in design units (20 by default).
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  /// The title's colour (white by default).
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  /// The label that draws the title (owned by the button), or null before a title was set.
  Label* getTitleLabel() const { return m_title; }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  Label* title();
  void followNormalSize();

  WidgetImage m_normal;
  WidgetImage m_pressed;
  WidgetImage m_disabled;
  bool m_sizeFollowsImage = true;
  Label* m_title = nullptr;  // retained; made when a title is first set
  std::string m_titleFontName;
  float m_titleFontSize = 20;
  Color3B m_titleColor{255, 255, 255};
};

}  // namespace engine
