#pragma once

#include <cstddef>

#include "engine/render/Renderer.hpp"

namespace engine {

/// Blending that SDL's software renderer cannot do itself, done on the pixels: a draw is made
/// into a transparent scratch target, and its pixels are then combined with the output's as GL
/// combines them with the blend's factors.

/// Whether the blend leaves the output as it is where the draw covers nothing (a transparent black
/// source): its destination factor is one, one minus the source alpha or one minus the source
/// colour. Only such blends can be done this way.
bool keepsUncovered(const BlendFunc& blend);

/// `destination` (RGBA8, `pixels` of them) becomes source × source factor + destination ×
/// destination factor, per channel, alpha with the alpha factors, as GL blends (factors by their
/// GL numbers, values 0–255 taken as 0–1, results rounded and held within 0–255). False, and
/// nothing changed, for a factor number GL does not have.
bool blendPixels(const unsigned char* source, unsigned char* destination, std::size_t pixels,
                 const BlendFunc& blend);

}  // namespace engine
