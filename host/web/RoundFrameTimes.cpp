/*
 * Reduces the recorded frame times to one line of text, leaving the record itself for `clear` to
 * empty.
 */
#include "host/web/RoundFrameTimes.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace host {

std::string RoundFrameTimes::summary() const {
  if (m_ms.empty()) return "";
  std::vector<double> sorted = m_ms;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(n);
  // An even count takes the mean of the middle two: 10, 12, 16, 40 gives 14, while their mean is
  // 19.5.
  const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  char line[160];
  std::snprintf(line, sizeof line,
                "zephyrline: frames of a round: %zu, mean %.2f ms, median %.2f ms, slowest %.2f ms", n, mean,
                median, sorted.back());
  return line;
}

}  // namespace host
