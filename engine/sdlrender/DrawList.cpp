/*
 * Records a frame's draw and clip calls, then replays them to a renderer, leaving out draws that
 * cannot show. Each draw is measured in output pixels as it is recorded, against the clip limit
 * open at that moment, and marked as lying outside it or as covering the whole target. Playback
 * can then start at the last covering draw and skip the outside ones. The order is begin, the
 * recorded calls, then playBack, which empties the list.
 */
#include "engine/sdlrender/DrawList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Texture2D.hpp"

namespace engine {
namespace {

constexpr std::uint32_t kZero = 0;
constexpr std::uint32_t kOne = 1;
constexpr std::uint32_t kSrcAlpha = 0x0302;
constexpr std::uint32_t kOneMinusSrcAlpha = 0x0303;

// A call is left out only when it misses the limit by more than this many pixels: the device rounds
// its limits to whole pixels, and this side of the rounding nothing may be lost.
constexpr float kOutsideMargin = 1.0f;
// Corners this close in output pixels count as lying on one line.
constexpr float kAligned = 1e-3f;

bool contains(const Rect& outer, const Rect& inner) {
  return outer.getMinX() <= inner.getMinX() && outer.getMinY() <= inner.getMinY() &&
         outer.getMaxX() >= inner.getMaxX() && outer.getMaxY() >= inner.getMaxY();
}

// Whether `bounds` misses `limit` widened by the margin (an empty limit is missed by everything).
bool misses(const Rect& bounds, const Rect& limit) {
  // Limits reach 1 pixel further than their edges: with a right edge at 100, a draw starting at
  // 100.5 is kept and one starting at 101 is missed.
  if (limit.size.width <= 0 || limit.size.height <= 0) return true;
  return bounds.getMaxX() <= limit.getMinX() - kOutsideMargin ||
         bounds.getMinX() >= limit.getMaxX() + kOutsideMargin ||
         bounds.getMaxY() <= limit.getMinY() - kOutsideMargin ||
         bounds.getMinY() >= limit.getMaxY() + kOutsideMargin;
}

Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX());
  const float y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX());
  const float y1 = std::min(a.getMaxY(), b.getMaxY());
  // Rectangles that do not overlap give a size of 0 rather than a negative one, and misses() takes
  // that as a limit nothing can be seen through.
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Whether the blend gives the same pixel whatever lies below, for a source at full opacity
// (`opaque`) or at any opacity.
bool replacesBelow(const BlendFunc& blend, bool opaque) {
  if (blend.dst == kZero) return true;
  // At opacity 255 the destination factor is 1 - 1 = 0, and source alpha and one both multiply the
  // source by 1, so nothing of the old pixel remains.
  return opaque && blend.dst == kOneMinusSrcAlpha && (blend.src == kSrcAlpha || blend.src == kOne);
}

}  // namespace

void DrawList::begin(const AffineTransform& view, const Rect& target) {
  m_view = view;
  m_target = target;
  m_measured = true;
  m_calls.clear();
  m_vertices.clear();
  m_quads.clear();
  m_indices.clear();
  // The bottom entry is the target itself and is never popped, so m_limits.back() is valid
  // throughout recording.
  m_limits.assign(1, target);
}

const Vertex2D* DrawList::verticesOf(const Call& call) const {
  // Call::first counts quads for QUADS but single vertices for TRIANGLES. Quads are read as a run
  // of vertices starting at bl, which relies on the layout that drawQuads asserts.
  return call.kind == Kind::QUADS ? &m_quads[call.first].bl : &m_vertices[call.first];
}

// Takes in every vertex of the call, including those no index names, so the box can be too large
// but not too small for what is drawn. On false, `bounds` is not written and record() leaves the
// call unmeasured.
bool DrawList::pixelBounds(const Call& call, Rect& bounds) const {
  const AffineTransform m = m_view.after(call.world);
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  const Vertex2D* vertices = verticesOf(call);
  for (std::size_t i = 0; i < call.vertexCount; ++i) {
    const Vec2 p = m.apply(vertices[i].position);
    // Tested for each vertex because std::min and std::max would silently pass over a NaN here.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (call.vertexCount == 0) return false;
  bounds = Rect(x0, y0, x1 - x0, y1 - y0);
  return true;
}

bool DrawList::coversTarget(const Call& call) const {
  // A clip that cuts into the target means that even a huge quad leaves some pixels untouched.
  // Triangle calls are not examined for covering at all.
  if (call.kind != Kind::QUADS || !contains(m_limits.back(), m_target)) return false;
  const bool opaqueTexture = call.texture == nullptr || !call.texture->hasAlpha();
  const AffineTransform m = m_view.after(call.world);
  // One quad has to cover the target alone; two halves side by side are not recognised. A quad
  // that fails a test is passed over, as a later one in the same call may still succeed.
  for (std::size_t q = 0; q < call.vertexCount / 4; ++q) {
    const Quad2D& quad = m_quads[call.first + q];
    const Vertex2D* v[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    bool opaque = opaqueTexture;
    // Colours are interpolated between corners, so a single corner below 255 makes part of the
    // quad translucent.
    for (const Vertex2D* corner : v) opaque = opaque && corner->color.a == 255;
    if (!replacesBelow(call.blend, opaque)) continue;
    const Vec2 bl = m.apply(quad.bl.position), br = m.apply(quad.br.position);
    const Vec2 tl = m.apply(quad.tl.position), tr = m.apply(quad.tr.position);
    // Upright (or mirrored): the triangles (bl, br, tl) and (br, tr, tl) then fill the rectangle.
    const bool upright = std::fabs(bl.x - tl.x) <= kAligned && std::fabs(br.x - tr.x) <= kAligned &&
                         std::fabs(bl.y - br.y) <= kAligned && std::fabs(tl.y - tr.y) <= kAligned;
    if (!upright) continue;
    // The min and max sort out mirrored quads, where bl lies to the right of br or above tl.
    const float x0 = std::min(bl.x, br.x), x1 = std::max(bl.x, br.x);
    const float y0 = std::min(bl.y, tl.y), y1 = std::max(bl.y, tl.y);
    // No tolerance here: on a target 800 wide, a quad from -10 to 810 covers, while one ending at
    // 799.5 does not, since the last column would keep older content.
    if (x0 <= m_target.getMinX() && y0 <= m_target.getMinY() && x1 >= m_target.getMaxX() &&
        y1 >= m_target.getMaxY())
      return true;
  }
  return false;
}

// Measuring has to happen now, not at playback, because m_limits.back() is the limit in force only
// at this point of the sequence.
void DrawList::record(Call call) {
  if (m_measured && (call.kind == Kind::TRIANGLES || call.kind == Kind::QUADS)) {
    Rect bounds;
    if (pixelBounds(call, bounds)) {
      call.outside = misses(bounds, m_limits.back());
      call.covers = !call.outside && coversTarget(call);
    }
  }
  m_calls.push_back(call);
}

void DrawList::drawTriangles(const Vertex2D* vertices, std::size_t vertexCount, const int* indices,
                             std::size_t indexCount, Texture2D* texture, const AffineTransform& world,
                             const BlendFunc& blend) {
  if (!vertices || vertexCount == 0) return;
  // Without indices the count is forced to 0, which playBack turns back into a null index pointer
  // for the device.
  if (!indices) indexCount = 0;
  Call call;
  call.kind = Kind::TRIANGLES;
  call.first = m_vertices.size();
  call.vertexCount = vertexCount;
  call.firstIndex = m_indices.size();
  call.indexCount = indexCount;
  call.texture = texture;
  call.world = world;
  call.blend = blend;
  // The geometry is copied, so the caller may reuse its arrays at once. Indices stay relative to
  // this call's own first vertex and need no shifting, since playBack passes the address of that
  // vertex.
  m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
  if (indexCount) m_indices.insert(m_indices.end(), indices, indices + indexCount);
  record(call);
}

void DrawList::drawQuads(const Quad2D* quads, std::size_t count, Texture2D* texture,
                         const AffineTransform& world, const BlendFunc& blend) {
  if (!quads || count == 0) return;
  static_assert(sizeof(Quad2D) == 4 * sizeof(Vertex2D), "a quad is four vertices in a row");
  Call call;
  call.kind = Kind::QUADS;
  call.first = m_quads.size();
  call.vertexCount = count * 4;
  call.texture = texture;
  call.world = world;
  call.blend = blend;
  m_quads.insert(m_quads.end(), quads, quads + count);
  record(call);
}

void DrawList::pushClip(const Rect& rect, const AffineTransform& world) {
  Call call;
  call.kind = Kind::PUSH_CLIP;
  // The call keeps the untransformed rectangle with its transform, and the device works out its
  // own limit from them; the limit computed below serves only the measuring.
  call.clip = rect;
  call.world = world;
  // The limit as the device makes it: the bounding box of the rectangle's corners in pixels,
  // within the limit before it; nothing at all with a corner that is not finite.
  const AffineTransform m = m_view.after(world);
  const Vec2 corners[4] = {
      m.apply(Vec2(rect.getMinX(), rect.getMinY())), m.apply(Vec2(rect.getMaxX(), rect.getMinY())),
      m.apply(Vec2(rect.getMinX(), rect.getMaxY())), m.apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  bool finite = true;
  for (const Vec2& c : corners) {
    finite = finite && std::isfinite(c.x) && std::isfinite(c.y);
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // Limits nest: within a limit from 0 to 800, a clip from 700 to 900 leaves 700 to 800. One entry
  // is pushed even for an empty result, so that popClip stays in step.
  if (m_measured)
    m_limits.push_back(finite ? intersection(m_limits.back(), Rect(x0, y0, x1 - x0, y1 - y0)) : Rect());
  m_calls.push_back(call);
}

void DrawList::popClip() {
  // A pop without a matching push leaves the target's limit in place, but the call is still
  // recorded and reaches the device.
  if (m_measured && m_limits.size() > 1) m_limits.pop_back();
  Call call;
  call.kind = Kind::POP_CLIP;
  m_calls.push_back(call);
}

// With `leaveOut` false every call is replayed in order. In either case the draws counted as kept
// are the sum of covered, outside and drawn.
void DrawList::playBack(Renderer& device, bool leaveOut) {
  m_counts = Counts();
  for (const Call& call : m_calls) {
    if (call.kind == Kind::TRIANGLES || call.kind == Kind::QUADS) ++m_counts.kept;
  }
  // Where the picture starts: the last covering call, with the limits still open there.
  std::size_t start = 0;
  if (leaveOut) {
    for (std::size_t i = m_calls.size(); i-- > 0;) {
      if (m_calls[i].covers) {
        start = i;
        break;
      }
    }
  }
  // Clips pushed before the start and not yet popped must be reopened, or later pops would have
  // nothing to close. For push A, draw, push B, pop, covering quad, the start is 4, only A is
  // reopened and one draw counts as covered.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < start; ++i) {
    const Call& call = m_calls[i];
    if (call.kind == Kind::PUSH_CLIP) {
      open.push_back(i);
    } else if (call.kind == Kind::POP_CLIP) {
      if (!open.empty()) open.pop_back();
    } else {
      ++m_counts.covered;
    }
  }
  for (std::size_t i : open) device.pushClip(m_calls[i].clip, m_calls[i].world);
  for (std::size_t i = start; i < m_calls.size(); ++i) {
    const Call& call = m_calls[i];
    switch (call.kind) {
      case Kind::PUSH_CLIP:
        device.pushClip(call.clip, call.world);
        break;
      case Kind::POP_CLIP:
        device.popClip();
        break;
      case Kind::TRIANGLES:
      case Kind::QUADS:
        if (leaveOut && call.outside) {
          ++m_counts.outside;
          break;
        }
        ++m_counts.drawn;
        if (call.kind == Kind::QUADS) {
          device.drawQuads(&m_quads[call.first], call.vertexCount / 4, call.texture, call.world, call.blend);
        } else {
          device.drawTriangles(&m_vertices[call.first], call.vertexCount,
                               call.indexCount ? &m_indices[call.firstIndex] : nullptr, call.indexCount,
                               call.texture, call.world, call.blend);
        }
        break;
    }
  }
  m_calls.clear();
  m_vertices.clear();
  m_quads.clear();
  m_indices.clear();
  // The view and target stay as they were, so further calls are measured against the same target
  // until the next begin.
  m_limits.assign(1, m_target);
}

}  // namespace engine
