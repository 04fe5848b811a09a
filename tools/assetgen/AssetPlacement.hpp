#pragma once

// Where a generated file goes: packaged pictures to the staging folder (the package step takes
// them from there), everything else straight into the build's asset folder.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Picture.hpp"

namespace assetgen {

/// The two folders every step writes into.
struct Destinations {
  std::string assets;  // the build's asset folder
  std::string stage;   // real pixels of the packaged pictures
};

/// The file a picture named `name` (a path below the asset root) is written to.
std::string placeFor(const Destinations& to, const std::string& name);

/// Writes the picture `name` where it belongs; false with a message on failure.
bool placePicture(const Destinations& to, const std::string& name, const Picture& picture);

/// Writes a text file `name` into the asset folder; false with a message on failure.
bool placeText(const Destinations& to, const std::string& name, const std::string& text);

/// Reads a list file: one "NAME<TAB>PATH" a line. False with a message when it cannot be read
/// or a line has no tab.
bool readNameList(const std::string& path, std::vector<std::pair<std::string, std::string>>& out);

}  // namespace assetgen
