#pragma once

#include <string>

namespace assetgen {

/// Writes the demo scene's pictures (demo/ball.png, spark, ring, tile) below `root`; false when
/// one cannot be written.
bool writeDemoPictures(const std::string& root);

}  // namespace assetgen
