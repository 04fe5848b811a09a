/*
 * Ignores both arguments, prints a message to stderr and returns false.
 */
#include "tools/assetgen/ContactSheet.hpp"

#include <cstdio>

namespace assetgen {

bool writeContactSheet(const Destinations&, const std::string&) {
  std::fprintf(stderr, "zl_assetgen: the contact sheet is not made yet\n");
  return false;
}

}  // namespace assetgen
