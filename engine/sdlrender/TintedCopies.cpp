/*
 * Caches pictures with their tint already multiplied in and blends them row by row onto a memory
 * surface. A caller asks find, which on first sight only records the request and returns null; the
 * same request in the next frame builds the copy through the caller's reader, ready to be passed
 * to blend. The timing rests on a frame counter, so endFrame has to run once per frame, after that
 * frame's requests.
 */
#include "engine/sdlrender/TintedCopies.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Sixteen bytes, and sixteen of them widened to 16 bits: the compiler's vectors, which it maps to
// the processor's SIMD registers where it has them and to plain integers where not.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));

// out = in + left × out ÷ 255 (truncated) for `count` bytes: left × out is at most 255 × 255, and
// (t + 1 + t ÷ 256) ÷ 256 is t ÷ 255 truncated for every such t, all within 16 bits.
void blendBytes(const std::uint8_t* in, const std::uint8_t* left, std::uint8_t* out, std::size_t count) {
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    Bytes16 texel, share, below;
    std::memcpy(&texel, in + i, 16);
    std::memcpy(&share, left + i, 16);
    std::memcpy(&below, out + i, 16);
    const Words16 t = __builtin_convertvector(share, Words16) * __builtin_convertvector(below, Words16);
    // No byte wraps in this addition: make keeps each colour at or below its alpha a, and the
    // share added is at most 255 − a. The correction matters at exact multiples: t = 255 gives 256
    // >> 8 = 1, where 255 >> 8 gives 0.
    const Bytes16 sum = texel + __builtin_convertvector((t + 1 + (t >> 8)) >> 8, Bytes16);
    std::memcpy(out + i, &sum, 16);
  }
  for (; i < count; ++i) {
    const unsigned t = static_cast<unsigned>(left[i]) * out[i];
    out[i] = static_cast<std::uint8_t>(in[i] + ((t + 1u + (t >> 8)) >> 8));
  }
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The texels with the tint applied and multiplied by their alpha; false when they cannot be read.
bool make(const TintedCopies::TexelReader& read, const SDL_Rect& source, const SDL_Color& tint,
          TintedCopies::Copy& copy) {
  std::vector<std::uint8_t> texels;
  // The loop below walks the texels by pointer without checks, so their size must match exactly;
  // an empty source fails before the reader runs.
  if (source.w <= 0 || source.h <= 0 || !read(texels) ||
      texels.size() != static_cast<std::size_t>(source.w) * static_cast<std::size_t>(source.h) * 4) {
    return false;
  }
  copy.width = source.w;
  copy.height = source.h;
  copy.rgba.resize(static_cast<std::size_t>(source.w) * static_cast<std::size_t>(source.h) * 4);
  copy.left.resize(copy.rgba.size());
  std::uint8_t* out = copy.rgba.data();
  std::uint8_t* left = copy.left.data();
  const std::uint8_t* in = texels.data();
  for (int y = 0; y < source.h; ++y) {
    for (int x = 0; x < source.w; ++x, in += 4, out += 4, left += 4) {
      unsigned r = in[0] * tint.r / 255u;
      unsigned g = in[1] * tint.g / 255u;
      unsigned b = in[2] * tint.b / 255u;
      const unsigned a = in[3] * tint.a / 255u;
      // Red 200 at alpha 128 with a white, opaque tint becomes 200 × 128 ÷ 255 = 100, with 127
      // left for the pixel below.
      if (a < 255) {
        r = r * a / 255u;
        g = g * a / 255u;
        b = b * a / 255u;
      }
      out[0] = static_cast<std::uint8_t>(r);
      out[1] = static_cast<std::uint8_t>(g);
      out[2] = static_cast<std::uint8_t>(b);
      out[3] = static_cast<std::uint8_t>(a);
      for (int c = 0; c < 4; ++c) left[c] = static_cast<std::uint8_t>(255u - a);
    }
  }
  return true;
}

}  // namespace

// A second request within one frame leaves lastFrame equal to m_frame, so it does not count as a
// repeat and builds nothing. The returned pointer refers into m_entries: a later find that adds an
// entry, or endFrame, may invalidate it.
const TintedCopies::Copy* TintedCopies::find(std::uint64_t id, std::uint32_t generation,
                                             const SDL_Rect& source, const SDL_Color& tint,
                                             const TexelReader& read) {
  auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
    return e.id == id && e.generation == generation && sameRect(e.source, source) && sameColor(e.tint, tint);
  });
  if (found == m_entries.end()) {
    Entry entry;
    entry.id = id;
    entry.generation = generation;
    entry.source = source;
    entry.tint = tint;
    entry.lastFrame = m_frame;
    m_entries.push_back(std::move(entry));
    return nullptr;
  }
  // The same tint as in the frame before: it stays, so it is applied once.
  if (!found->tried && found->lastFrame + 1 == m_frame) {
    // Set whatever the outcome, so a failed read is not repeated while the entry lives.
    found->tried = true;
    found->made = make(read, source, tint, found->copy);
  }
  found->lastFrame = m_frame;
  return found->made ? &found->copy : nullptr;
}

void TintedCopies::blend(const Copy& copy, SDL_Surface* target, const SDL_Rect& to, const SDL_Rect& clip) {
  SDL_Rect area{};
  const SDL_Rect bounds{0, 0, target->w, target->h};
  SDL_Rect limit{};
  if (!SDL_IntersectRect(&clip, &bounds, &limit) || !SDL_IntersectRect(&to, &limit, &area)) return;
  auto* base = static_cast<std::uint8_t*>(target->pixels);
  for (int y = area.y; y < area.y + area.h; ++y) {
    // Skips the part of the copy cut off above and to the left: with `to` at (-10, -5), a width of
    // 100 and an area starting at (0, 0), it is (5 × 100 + 10) × 4 = 2040 bytes.
    const std::size_t first =
        (static_cast<std::size_t>(y - to.y) * static_cast<std::size_t>(copy.width) + (area.x - to.x)) * 4;
    const std::uint8_t* in = copy.rgba.data() + first;
    const std::uint8_t* left = copy.left.data() + first;
    std::uint8_t* out = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(target->pitch) +
                        static_cast<std::size_t>(area.x) * 4;
    blendBytes(in, left, out, static_cast<std::size_t>(area.w) * 4);
  }
}

void TintedCopies::endFrame() {
  // Must come before the counter advances; afterwards every entry would look stale and be dropped.
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [this](const Entry& e) { return e.lastFrame < m_frame; }),
                  m_entries.end());
  ++m_frame;
}

// Entries still waiting for their second frame, or whose read failed, are not counted.
std::size_t TintedCopies::size() const {
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.made; }));
}

}  // namespace engine
