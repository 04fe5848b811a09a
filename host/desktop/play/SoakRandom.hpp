#pragma once
// The soak's random draws, all from the one seeded generator, so a seeded soak repeats.

#include <random>

namespace host {

/// A whole number from `low` to `high`, both included.
inline int soakBetween(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

/// True with probability `p`.
inline bool soakChance(std::mt19937& random, double p) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p;
}

}  // namespace host
