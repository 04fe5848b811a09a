#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// SDL's software renderer tints a picture (colour and alpha modulation) pixel by pixel on a slow
/// generic path, several times the cost of its plain blend; a large picture drawn at a constant
/// opacity (the round's full-screen vignette) pays that every frame. TintedCopies keeps such a
/// picture's texels with the tint applied and multiplied by their alpha, and blends them into a
/// memory surface with the very sums SDL's tinted blend does, so the pixels come out the same.
///
/// A copy is made the second frame in a row that the same texels are asked for with the same
/// tint (a fade, whose opacity changes every frame, is never made), and dropped after a frame in
/// which it was not asked for.
class TintedCopies {
 public:
  /// Texels with a tint applied, ready to blend: each RGBA texel's colour is texel × tint ÷ 255,
  /// then × alpha ÷ 255 unless the alpha is full; its alpha is texel × tint ÷ 255 (truncated at
  /// each step, as SDL does).
  struct Copy {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    /// 255 − alpha of the texel, for each of its four bytes: what is left of the pixel below.
    std::vector<std::uint8_t> left;
  };

  /// Reads the texels of the source rectangle as RGBA rows; false when they cannot be read.
  using TexelReader = std::function<bool(std::vector<std::uint8_t>& rgba)>;

  /// The texels `source` (texel rectangle) of the picture whose texture has id `id` at
  /// `generation`, with `tint` applied, or null when there is none (yet): the caller then tints
  /// as usual. `read` gives the texels when the copy is made.
  const Copy* find(std::uint64_t id, std::uint32_t generation, const SDL_Rect& source, const SDL_Color& tint,
                   const TexelReader& read);

  /// Blends `copy` into `target` (32-bit RGBA32 pixels) at `to`, a rectangle of its size, within
  /// `clip`: result = texel + (255 − alpha) × below ÷ 255 in each channel, alpha too.
  static void blend(const Copy& copy, SDL_Surface* target, const SDL_Rect& to, const SDL_Rect& clip);

  /// Ends a frame: the copies not asked for in it are dropped.
  void endFrame();

  /// Copies kept now.
  std::size_t size() const;

 private:
  struct Entry {
    std::uint64_t id = 0;
    std::uint32_t generation = 0;
    SDL_Rect source{};
    SDL_Color tint{};
    unsigned long long lastFrame = 0;
    bool tried = false;  // made once, or found it could not be
    bool made = false;
    Copy copy;
  };

  std::vector<Entry> m_entries;
  unsigned long long m_frame = 1;
};

}  // namespace engine
