#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Types.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

/// The draw calls of one frame, kept in their order and then played to a device without the calls
/// that cannot change a pixel:
///
/// - a call whose geometry lies wholly outside the frame's target, or outside the drawing limit
///   in force (pushClip), is left out;
/// - everything before the last opaque call that covers the whole target is left out: a quad
///   whose corners make an upright rectangle holding the target, drawn with no drawing limit
///   smaller than the target, that replaces what is below it (a solid colour or a texture with
///   no translucent texel, every corner at full opacity, straight or premultiplied alpha; or any
///   colour with a blend that ignores the destination).
///
/// The limits themselves are always played (those still open at a covering call before it), so
/// what is drawn is limited as before and every pixel comes out the same.
///
/// Geometry is measured in output pixels through the view given to begin (until the first begin,
/// nothing is left out); a corner that is not a finite number makes its call neither left out nor
/// covering. Textures are only pointed at: they
/// must live until playBack, as they do within one frame's drawing.
class DrawList final : public Renderer {
 public:
  /// What the last playBack did with the calls (pushClip and popClip are not counted).
  struct Counts {
    std::size_t kept = 0;     ///< draw calls recorded
    std::size_t drawn = 0;    ///< played to the device
    std::size_t outside = 0;  ///< left out: outside the target or the drawing limit
    std::size_t covered = 0;  ///< left out: under an opaque call that covers the target
  };

  /// Starts a frame's list, dropping what was kept. `view` maps the world (design units, y up) to
  /// output pixels (y down); `target` is the rectangle of output pixels the frame shows (drawing
  /// outside it is cut off by the device).
  void begin(const AffineTransform& view, const Rect& target);

  /// Plays the calls that can show to `device`, in their order, then drops them. With
  /// `leaveOut` false every call is played (for comparing pictures).
  void playBack(Renderer& device, bool leaveOut = true);

  /// The counts of the last playBack.
  const Counts& getCounts() const { return m_counts; }

  // Renderer: each call is kept, its vertices and indices copied.
  void drawTriangles(const Vertex2D* vertices, std::size_t vertexCount, const int* indices,
                     std::size_t indexCount, Texture2D* texture, const AffineTransform& world,
                     const BlendFunc& blend) override;
  void drawQuads(const Quad2D* quads, std::size_t count, Texture2D* texture, const AffineTransform& world,
                 const BlendFunc& blend) override;
  void pushClip(const Rect& rect, const AffineTransform& world) override;
  void popClip() override;

 private:
  enum class Kind { TRIANGLES, QUADS, PUSH_CLIP, POP_CLIP };
  struct Call {
    Kind kind = Kind::TRIANGLES;
    std::size_t first = 0;        // the first vertex, or quad
    std::size_t vertexCount = 0;  // quads: four a quad
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    Texture2D* texture = nullptr;
    AffineTransform world;
    BlendFunc blend;
    Rect clip;  // PUSH_CLIP: the rectangle in the node's space
    bool outside = false;
    bool covers = false;
  };

  const Vertex2D* verticesOf(const Call& call) const;
  // Output pixels of the vertices' bounding box; false when a corner is not finite.
  bool pixelBounds(const Call& call, Rect& bounds) const;
  bool coversTarget(const Call& call) const;
  void record(Call call);

  AffineTransform m_view;
  Rect m_target;
  std::vector<Call> m_calls;
  bool m_measured = false;  // begin gave the view: until then nothing is left out
  std::vector<Vertex2D> m_vertices;
  std::vector<Quad2D> m_quads;
  std::vector<int> m_indices;
  std::vector<Rect> m_limits;  // drawing limits in output pixels, the target at the bottom
  Counts m_counts;
};

}  // namespace engine
