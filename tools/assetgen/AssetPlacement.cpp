/*
 * Turns asset names into output paths, writes pictures and texts there, and reads the
 * tab-separated lists that pair names with paths.
 */
#include "tools/assetgen/AssetPlacement.hpp"

#include <cstdio>
#include <fstream>

#include "shell/AssetList.h"

namespace assetgen {

std::string placeFor(const Destinations& to, const std::string& name) {
  return (AssetList::isPackagedPicture(name.c_str()) ? to.stage : to.assets) + "/" + name;
}

bool placePicture(const Destinations& to, const std::string& name, const Picture& picture) {
  return writePng(placeFor(to, name), picture);
}

bool placeText(const Destinations& to, const std::string& name, const std::string& text) {
  return writeFileIfChanged(to.assets + "/" + name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Pairs are appended to what `out` already holds, and those read before a faulty line stay in it.
bool readNameList(const std::string& path, std::vector<std::pair<std::string, std::string>>& out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "zl_assetgen: cannot read the list %s\n", path.c_str());
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines are counted too, so the message gives the line's true position.
    ++number;
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      std::fprintf(stderr, "zl_assetgen: %s:%d: no tab between name and path\n", path.c_str(), number);
      return false;
    }
    // The first tab splits the line; later ones stay in the path.
    out.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return true;
}

}  // namespace assetgen
