#pragma once

// Sound effects from recipes. A recipe is a text file of lines:
//   layer: EFFECTS    a layer synthesised by `sox -n` with these effects (synth, fade, ...); a
//                     layer that starts later ends with `pad SECONDS` (silence put in front)
//   master: EFFECTS   effects applied to the mix of the layers (gain, reverb, ...)
// Blank lines and lines starting with '#' are ignored. Layers are mixed, then the master effects
// run, and the result is written as Ogg Vorbis (mono, 44.1 kHz). sox runs in its repeatable
// mode, so noise and dither come out the same every time.

#include <string>
#include <vector>

namespace assetgen {

/// Quotes a string for the shell.
std::string shellQuote(const std::string& text);

/// Runs a shell command; false with the command on standard error when it fails.
bool runCommand(const std::string& command);

/// Makes the sound of `recipe` into `output` (an .ogg file), with scratch files in `work`. False
/// with a message when the recipe is malformed or sox fails.
bool makeSound(const std::string& recipe, const std::string& output, const std::string& work);

}  // namespace assetgen
