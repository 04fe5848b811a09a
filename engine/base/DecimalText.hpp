#pragma once

#include <string>
#include <system_error>

namespace engine {

/// Where reading a number stopped and why, as std::from_chars reports it.
struct DecimalTextResult {
  const char* ptr;  ///< the first character not read (`first` when nothing was read)
  std::errc ec;     ///< std::errc() when read; invalid_argument when no number starts at `first`;
                    ///< result_out_of_range when it lies beyond a double (the value is left as it was)
};

/// Reads the decimal number at the start of [first, last) into `value`, as std::from_chars reads
/// a double in its general format: an optional '-', digits with an optional point and exponent,
/// or "inf", "infinity" and "nan" (with an optional "(chars)") in any case; no leading space, no
/// '+', no hexadecimal. Independent of the C locale. (The standard library's floating-point
/// from_chars is missing from some of the C++ libraries the game is built with: the web's, the
/// phone's.)
DecimalTextResult readDecimal(const char* first, const char* last, double& value);

/// The shortest text that reads back as exactly `value`, as std::to_chars writes a float or double
/// without a format: the fewest digits that read back, in fixed or scientific notation, whichever
/// is shorter (fixed on a tie); "inf", "-inf", "nan" for the special values.
std::string shortestDecimal(double value);
std::string shortestDecimal(float value);

}  // namespace engine
