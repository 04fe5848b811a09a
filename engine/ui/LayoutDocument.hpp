#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Timeline.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {

/// A picture named by a layout file: a sprite frame or a picture file.
struct LayoutImage {
  std::string name;  ///< "" for none
  ImageSource source = ImageSource::FILE;
};

/// One node of a layout file, as read (docs/layout-format.md describes the file).
struct LayoutNodeDesc {
  enum class Type { NODE, SPRITE, PANEL, BUTTON, TEXT, IMAGE_VIEW, SCROLL_VIEW };

  Type type = Type::NODE;
  std::string name;
  int tag = kInvalidTag;
  Vec2 position;
  std::optional<Vec2> percentPosition;  ///< 0–100 of the parent's size
  std::optional<Vec2> anchor;           ///< the type's default when absent
  std::optional<Size> size;
  std::optional<Vec2> percentSize;  ///< 0–100 of the parent's size
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;
  int z = 0;
  bool visible = true;
  uint8_t opacity = 255;
  Color3B color;
  std::optional<bool> touchEnabled;  ///< the type's default when absent
  bool enabled = true;

  // Panels and scroll views.
  std::optional<Color3B> backgroundColor;
  uint8_t backgroundOpacity = 255;
  std::optional<bool> clipping;

  // Buttons.
  LayoutImage normal;
  LayoutImage pressed;
  LayoutImage disabled;
  std::string title;
  std::string titleFont;
  float titleFontSize = 20;
  Color3B titleColor;

  // Texts.
  std::string text;
  std::string font;
  float fontSize = 20;
  Color4B textColor;
  TextHAlignment hAlign = TextHAlignment::LEFT;
  TextVAlignment vAlign = TextVAlignment::TOP;

  // Image views and sprites.
  LayoutImage image;

  // Scroll views.
  ScrollView::Direction direction = ScrollView::Direction::VERTICAL;
  std::optional<Size> innerSize;
  bool scrollBar = true;

  std::vector<LayoutNodeDesc> children;
};

/// A layout file as read: its node tree and its timeline.
struct LayoutDocument {
  /// Largest file read, in bytes.
  static constexpr std::size_t MAX_FILE_SIZE = 8u << 20;
  /// Deepest nesting of nodes, largest number of nodes, and largest frame number accepted.
  static constexpr int MAX_DEPTH = 64;
  static constexpr std::size_t MAX_NODES = 20000;
  static constexpr int MAX_FRAME = 1000000;
  /// Largest font size, and largest text area per side, in design units: a text's picture is
  /// allocated from them.
  static constexpr float MAX_FONT_SIZE = 512;
  static constexpr float MAX_TEXT_AREA = 4096;

  std::string sourceName;
  LayoutNodeDesc root;
  std::shared_ptr<const TimelineData> timeline;  ///< never null; empty when the file has none

  /// Reads a layout from JSON text. Null with a log line naming `sourceName` and the cause (with
  /// the place in the file) when the text is not JSON or not a valid layout.
  [[nodiscard]] static std::shared_ptr<const LayoutDocument> parse(const std::string& text,
                                                                   const std::string& sourceName);
  /// Reads the layout file (looked up through FileUtils). Null with a log line when it is
  /// missing, too large or invalid.
  [[nodiscard]] static std::shared_ptr<const LayoutDocument> load(const std::string& filename);
};

}  // namespace engine
