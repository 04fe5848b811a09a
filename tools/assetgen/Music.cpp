#include "tools/assetgen/Music.hpp"

#include <cstdio>

namespace assetgen {

bool makeMusic(const std::string&, const std::string&, const std::string&, const std::string&) {
  std::fprintf(stderr, "zl_assetgen: music is not made yet\n");
  return false;
}

}  // namespace assetgen
