#pragma once

#include <string>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class SpriteFrame;
class Texture2D;

/// A node that shows a picture: a rectangle of a texture, drawn at the node's content size with
/// its transform, displayed colour (a tint that multiplies the picture) and displayed opacity.
///
/// A sprite is made from a picture file (through the texture cache), a texture, a sprite frame
/// (or the name of one in the sprite-frame cache), or empty. An empty sprite, or one whose
/// texture has no pixels, draws nothing. The anchor point is the centre by default.
///
/// Frames trimmed by a sprite sheet keep their untrimmed size as the content size; the kept part
/// is drawn where it lies in the untrimmed picture. Rotated frames are drawn upright.
class Sprite : public Node {
 public:
  /// An empty sprite (autoreleased): no texture, size zero, draws nothing.
  static Sprite* create();
  /// The whole picture file (autoreleased); null with a log line when it cannot be loaded.
  static Sprite* create(const std::string& filename);
  /// A rectangle (texture pixels, origin top-left, y down) of the picture file.
  static Sprite* create(const std::string& filename, const Rect& rect);
  /// The whole texture (autoreleased); null when the texture is null.
  static Sprite* createWithTexture(Texture2D* texture);
  /// A rectangle of the texture; `rotated` when it is packed turned 90° clockwise.
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  /// The frame's picture (autoreleased); null with a log line when the frame is null.
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  /// The picture of the frame with that name in the sprite-frame cache; null with a log line
  /// when there is none.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite();
  ~Sprite() override;

  /// Empty: no texture, size zero, anchor in the middle.
  bool init() override;
  /// The whole picture file; false with a log line when it cannot be loaded.
  virtual bool initWithFile(const std::string& filename);
  /// A rectangle of the picture file.
  virtual bool initWithFile(const std::string& filename, const Rect& rect);
  /// The whole texture; false when it is null.
  virtual bool initWithTexture(Texture2D* texture);
  /// A rectangle of the texture.
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  /// The frame's picture; false with a log line when the frame is null.
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  /// The named frame of the sprite-frame cache; false with a log line when there is none.
  virtual bool initWithSpriteFrameName(const std::string& name);

  /// Replaces the texture (retained), keeping the rectangle; a sprite that had no texture takes
  /// the whole new texture. Null leaves the sprite empty.
  virtual void setTexture(Texture2D* texture);
  /// Replaces the texture with the picture file's (through the texture cache), showing all of
  /// it; a log line and no change when it cannot be loaded.
  void setTexture(const std::string& filename);
  /// The texture shown, or null.
  Texture2D* getTexture() const { return m_texture; }

  /// Shows this rectangle of the texture (texture pixels, origin top-left, y down), unrotated and
  /// untrimmed; the content size becomes the rectangle's size.
  void setTextureRect(const Rect& rect);
  /// Shows this rectangle; `rotated` when packed turned 90° clockwise; the content size becomes
  /// `untrimmedSize`.
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  /// The rectangle shown, in texture pixels.
  const Rect& getTextureRect() const { return m_rect; }
  /// Whether the rectangle is packed turned 90° clockwise.
  bool isTextureRectRotated() const { return m_rotated; }

  /// Shows the frame's picture: its texture, rectangle, rotation, trim offset and untrimmed size.
  /// Null is ignored.
  virtual void setSpriteFrame(SpriteFrame* frame);
  /// Shows the named frame of the sprite-frame cache; a log line and no change when there is none.
  void setSpriteFrame(const std::string& name);
  /// A new frame (autoreleased) describing what the sprite shows, or null when it is empty.
  SpriteFrame* getSpriteFrame() const;
  /// Whether the sprite shows that frame's texture and rectangle.
  bool isFrameDisplayed(SpriteFrame* frame) const;

  /// The name of the sprite-frame cache's frame the sprite shows: the name it was made or set
  /// with, or the cache's name of the frame object it was given; "" when it shows no named frame.
  const std::string& getFrameName() const { return m_frameName; }
  /// The picture file the sprite shows (made with `create(file)` or `setTexture(file)`); "" when
  /// its texture came from elsewhere.
  const std::string& getFileName() const { return m_fileName; }

  /// Lower-left corner of the drawn rectangle inside the content size (not zero for trimmed
  /// frames), in design units.
  const Vec2& getOffsetPosition() const { return m_offsetPosition; }

  /// Mirrors the picture left to right (the node's transform is unchanged).
  void setFlippedX(bool flipped);
  bool isFlippedX() const { return m_flippedX; }
  /// Mirrors the picture top to bottom.
  void setFlippedY(bool flipped);
  bool isFlippedY() const { return m_flippedY; }

  /// How the picture combines with what is below (straight alpha by default).
  void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
  const BlendFunc& getBlendFunc() const { return m_blend; }

  /// The quad drawn, in the node's own space, with white corners (the colour is applied when
  /// drawing).
  Quad2D getQuad() const;

  /// Draws the picture with the displayed colour and opacity; nothing when empty.
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  void updateOffsetPosition();

  Texture2D* m_texture = nullptr;
  std::string m_frameName;  // what the sprite shows, by name (see getFrameName, getFileName)
  std::string m_fileName;
  Rect m_rect;
  bool m_rotated = false;
  Vec2 m_unflippedOffset;  // the frame's trim offset, y up
  Vec2 m_offsetPosition;
  bool m_flippedX = false;
  bool m_flippedY = false;
  BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
