#pragma once

#include "engine/scene/Layer.hpp"

namespace engine {

/// A layer filled with one colour: the node's colour and opacity are the fill's RGB and alpha.
/// The fill covers the content rectangle (0, 0) to the content size, which is the visible size
/// unless given.
class LayerColor : public Layer {
 public:
  /// A transparent black layer at the visible size (autoreleased), or null.
  static LayerColor* create();
  /// A layer of the colour (alpha = opacity) at the visible size (autoreleased), or null.
  static LayerColor* create(const Color4B& color);
  /// A layer of the colour (alpha = opacity) and size in design units (autoreleased), or null.
  static LayerColor* create(const Color4B& color, float width, float height);

  /// Transparent black at the visible size.
  bool init() override;
  /// The colour at the visible size.
  virtual bool initWithColor(const Color4B& color);
  /// The colour at the given size.
  virtual bool initWithColor(const Color4B& color, float width, float height);

  /// The fill colour with the node's opacity as alpha.
  Color4B getColor4B() const;

  /// Changes the width of the content size.
  void changeWidth(float width);
  /// Changes the height of the content size.
  void changeHeight(float height);
  /// Changes the content size.
  void changeWidthAndHeight(float width, float height);

  /// Fills the content rectangle with the displayed colour and opacity (drawing lives in
  /// LayerDrawing.cpp).
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;
};

}  // namespace engine
