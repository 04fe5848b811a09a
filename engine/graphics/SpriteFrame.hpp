#pragma once

#include <string>

#include "engine/base/Ref.hpp"
#include "engine/base/Types.hpp"

namespace engine {

class Texture2D;

/// One picture inside a texture: the texture, the rectangle that holds the picture, and how
/// the picture was packed.
///
/// The rectangle is in texture pixels with its origin at the texture's top-left corner and y
/// running down, as sprite sheets write it. Its size is the picture's upright size. A rotated
/// frame was packed turned 90° clockwise: it occupies `rect.size.height` pixels across and
/// `rect.size.width` pixels down from `rect.origin`.
///
/// Sheets may trim transparent borders: the original size is the picture's size before
/// trimming, and the offset is how far the centre of the kept part lies from the centre of the
/// original, in pixels with y up. An untrimmed frame has offset zero and its original size equal
/// to the rectangle's size. The frame holds a reference to its texture.
class SpriteFrame : public Ref {
 public:
  SpriteFrame();
  ~SpriteFrame() override;

  /// A frame of the picture file (loaded through the texture cache) covering `rect`; null with
  /// a log line when the file gives no texture.
  static SpriteFrame* create(const std::string& filename, const Rect& rect);

  /// As create(filename, rect), with packing details.
  static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);

  /// A frame of `texture` covering `rect`; an original size of zero means the rectangle's size.
  /// Null with a log line when the texture is null.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false,
                                        const Vec2& offset = Vec2(), const Size& originalSize = Size());

  /// Sets everything up, as createWithTexture. False with a log line when the texture is null.
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false,
                       const Vec2& offset = Vec2(), const Size& originalSize = Size());

  /// The texture (the frame holds a reference to it).
  Texture2D* getTexture() const { return m_texture; }

  /// Replaces the texture; the frame retains the new one and releases the old one.
  void setTexture(Texture2D* texture);

  /// The picture's rectangle in texture pixels (origin top-left, y down).
  const Rect& getRect() const { return m_rect; }
  void setRect(const Rect& rect) { m_rect = rect; }

  /// Whether the picture is packed turned 90° clockwise.
  bool isRotated() const { return m_rotated; }
  void setRotated(bool rotated) { m_rotated = rotated; }

  /// Offset of the trimmed picture's centre from the original's centre, in pixels (y up).
  const Vec2& getOffset() const { return m_offset; }
  void setOffset(const Vec2& offset) { m_offset = offset; }

  /// Size of the picture before trimming, in pixels.
  const Size& getOriginalSize() const { return m_originalSize; }
  void setOriginalSize(const Size& size) { m_originalSize = size; }

  /// The name the frame was first added under in the sprite-frame cache ("" when it never was),
  /// so what a sprite shows can be told by name.
  const std::string& getName() const { return m_name; }
  void setName(const std::string& name) { m_name = name; }

  /// A new autoreleased frame with the same texture, settings and name.
  SpriteFrame* clone() const;

 private:
  std::string m_name;
  Texture2D* m_texture = nullptr;
  Rect m_rect;
  bool m_rotated = false;
  Vec2 m_offset;
  Size m_originalSize;
};

}  // namespace engine
