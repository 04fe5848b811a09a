#pragma once

#include <string>

#include "engine/base/Types.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {

class Renderer;
class Sprite;
class Texture2D;

/// One picture of a widget (an image view's image, a button's normal, pressed or disabled look):
/// a sprite that is not part of the scene graph, drawn by its widget stretched over a given size.
/// Loading goes through the texture cache or the sprite-frame cache.
class WidgetImage {
 public:
  WidgetImage() = default;
  ~WidgetImage();
  WidgetImage(const WidgetImage&) = delete;
  WidgetImage& operator=(const WidgetImage&) = delete;

  /// Shows the picture `name` from `source`. An empty name clears the picture. False with a log
  /// line naming `owner` (the widget) and the picture when it cannot be loaded; the picture is
  /// then cleared.
  bool load(const std::string& name, ImageSource source, const std::string& owner);
  /// Drops the picture.
  void clear();
  /// Whether a picture is shown.
  bool isLoaded() const { return m_sprite != nullptr; }
  /// The name and source it was loaded from ("" when none).
  const std::string& getName() const { return m_name; }
  ImageSource getSource() const { return m_source; }
  /// The picture's own size (the untrimmed frame size, or the texture size), zero when none.
  Size getSize() const;
  /// The texture shown, or null.
  Texture2D* getTexture() const;

  /// Draws the picture stretched over (0, 0)–`size` of the widget's space, tinted by `color`,
  /// with the widget's own `opacity` times `parentOpacity`.
  void draw(Renderer& renderer, const AffineTransform& world, const Size& size, const Color3B& color,
            uint8_t opacity, uint8_t parentOpacity) const;

 private:
  Sprite* m_sprite = nullptr;  // retained
  std::string m_name;
  ImageSource m_source = ImageSource::FILE;
};

}  // namespace engine
