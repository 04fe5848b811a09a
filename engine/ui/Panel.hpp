#pragma once

#include "engine/ui/Widget.hpp"

namespace engine {

/// A rectangular container widget: the panels of a layout file. It may fill its content
/// rectangle with a background colour at its own background opacity (times its displayed
/// opacity), and may clip its children's drawing and touches to that rectangle.
///
/// A touch-enabled panel claims the touches that begin on it, so a full-screen touch-enabled
/// panel blocks touches to the layers beneath it. Panels are not touch-enabled by default.
class Panel : public Widget {
 public:
  /// How the background is filled.
  enum class BackgroundType { NONE, SOLID };

  /// A new empty panel (autoreleased): no background, no clipping, size zero.
  static Panel* create();

  /// Fills the background with `color` (switching the background to SOLID).
  void setBackgroundColor(const Color3B& color);
  const Color3B& getBackgroundColor() const { return m_backgroundColor; }
  /// Opacity of the background fill, 0–255 (255 by default); it multiplies the panel's displayed
  /// opacity and does not affect the children.
  void setBackgroundColorOpacity(uint8_t opacity) { m_backgroundOpacity = opacity; }
  uint8_t getBackgroundColorOpacity() const { return m_backgroundOpacity; }
  /// NONE draws no background (the default); SOLID fills it with the background colour.
  void setBackgroundColorType(BackgroundType type) { m_backgroundType = type; }
  BackgroundType getBackgroundColorType() const { return m_backgroundType; }

  /// Limits the children's drawing and touches to the content rectangle (off by default).
  void setClippingEnabled(bool enabled) { m_clipping = enabled; }
  bool isClippingEnabled() const override { return m_clipping; }

  /// Draws the background fill, if any.
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;
  /// Draws the panel and its children, clipped to the content rectangle when clipping is on.
  void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

 private:
  BackgroundType m_backgroundType = BackgroundType::NONE;
  Color3B m_backgroundColor{255, 255, 255};
  uint8_t m_backgroundOpacity = 255;
  bool m_clipping = false;
};

/// The layout editor's name for a panel.
using Layout = Panel;

}  // namespace engine
