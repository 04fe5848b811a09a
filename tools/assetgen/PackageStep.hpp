#pragma once

#include "tools/assetgen/AssetPlacement.hpp"

namespace assetgen {

/// Packs the real pixels of every packaged picture (from the staging folder) into the package
/// "temp/challenge" of the asset folder, under their bare file names, with the build's key, and
/// puts a checker of the same size at each plain path. The same pictures give the same bytes.
/// Packaged pictures missing from the staging folder are left out, named in one warning. False when the
/// package cannot be written.
bool buildPackage(const Destinations& to);

}  // namespace assetgen
