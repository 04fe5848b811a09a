#pragma once

#include <string>

namespace assetgen {

/// Renders the score `score` with fluidsynth and the General MIDI sound font `soundfont` into a
/// seamless loop `output` (.ogg), with scratch files in `work`. False with a message on failure.
bool makeMusic(const std::string& score, const std::string& soundfont, const std::string& output,
               const std::string& work);

}  // namespace assetgen
