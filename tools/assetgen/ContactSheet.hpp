#pragma once

#include <string>

#include "tools/assetgen/AssetPlacement.hpp"

namespace assetgen {

/// Writes `output`, one picture of every head, string texture and UI frame, from the sheets and
/// pictures the pipeline made (real pixels, from the staging folder). False on failure.
bool writeContactSheet(const Destinations& from, const std::string& output);

}  // namespace assetgen
