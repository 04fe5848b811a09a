#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

/// The time each game frame of a round took, in milliseconds of the page's clock (the engine's
/// frame: the game's update, the scene's drawing and its WebGL calls), and the line the page
/// prints when the round is over.
class RoundFrameTimes {
 public:
  /// One frame of the round took `ms` milliseconds.
  void add(double ms) { m_ms.push_back(ms); }
  /// Frames recorded since the last `clear`.
  std::size_t count() const { return m_ms.size(); }
  void clear() { m_ms.clear(); }
  /// "zephyrline: frames of a round: N, mean X ms, median Y ms, slowest Z ms" (two decimals);
  /// "" without frames.
  std::string summary() const;

 private:
  std::vector<double> m_ms;
};

}  // namespace host
