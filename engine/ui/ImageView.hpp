#pragma once

#include <string>

#include "engine/ui/Widget.hpp"
#include "engine/ui/WidgetImage.hpp"

namespace engine {

/// A widget that shows one picture, from a picture file or a sprite frame.
///
/// By default the content size follows the picture (each load sets it to the picture's size).
/// With `setSizeFollowsImage(false)` — what a layout file that gives the image view a size asks
/// for — the widget keeps its content size and the picture is stretched over it. Anchor in the
/// middle by default.
class ImageView : public Widget {
 public:
  /// A new image view without a picture (autoreleased).
  static ImageView* create();
  /// A new image view showing the picture (autoreleased). A picture that cannot be loaded leaves
  /// it empty (log line); the view is still made.
  static ImageView* create(const std::string& name, ImageSource source = ImageSource::FILE);

  bool init() override;
  /// Set-up with a picture (see create).
  bool init(const std::string& name, ImageSource source);

  /// Shows the picture `name` from a file or the sprite-frame cache. False with a log line when
  /// it cannot be loaded; the view is then empty.
  bool loadTexture(const std::string& name, ImageSource source = ImageSource::FILE);
  /// The name of the picture shown ("" when empty) and where it came from.
  const std::string& getImageName() const { return m_image.getName(); }
  ImageSource getImageSource() const { return m_image.getSource(); }
  /// Whether a picture is shown.
  bool hasImage() const { return m_image.isLoaded(); }
  /// The picture's own size (zero when empty).
  Size getImageSize() const { return m_image.getSize(); }

  /// Whether each load sets the content size to the picture's size (true by default).
  void setSizeFollowsImage(bool follows);
  bool isSizeFollowsImage() const { return m_sizeFollowsImage; }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  WidgetImage m_image;
  bool m_sizeFollowsImage = true;
};

}  // namespace engine
