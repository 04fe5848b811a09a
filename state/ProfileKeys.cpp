/*
 * Builds the per-head profile keys by appending the decimal id to a prefix.
 */
#include "state/ProfileKeys.h"

namespace ProfileKeys {

std::string headKey(int id) {
  return headPrefix + std::to_string(id);
}

std::string newheadKey(int id) {
  return newheadPrefix + std::to_string(id);
}

}  // namespace ProfileKeys
