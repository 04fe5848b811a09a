#include "engine/base/DecimalText.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool startsWithWord(const char* p, const char* last, const char* word) {
  for (; *word != '\0'; ++p, ++word) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

// Lays the significant digits `digits` (no point) with decimal exponent `exponent` out in fixed and
// in scientific notation and gives the shorter (fixed on a tie), as to_chars does. A whole number
// wider than its digits shows in fixed notation as its exact value, `whole` (without sign).
std::string layOut(bool negative, const std::string& digits, int exponent, const std::string& whole) {
  const int count = static_cast<int>(digits.size());
  std::string fixed;
  if (exponent >= 0) {
    if (exponent + 1 >= count) {
      fixed = whole;
    } else {
      const std::size_t point = static_cast<std::size_t>(exponent) + 1;
      fixed = digits.substr(0, point) + "." + digits.substr(point);
    }
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  scientific += power;
  const std::string& shorter = scientific.size() < fixed.size() ? scientific : fixed;
  return negative ? "-" + shorter : shorter;
}

// The fewest significant digits (up to `maxDigits`) whose text reads back as `value` through
// `readBack`, laid out as to_chars does.
template <class T, class ReadBack>
std::string shortest(T value, int maxDigits, ReadBack readBack) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char text[64];
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (readBack(text) != value && digits < maxDigits) continue;
    // "-d.ddde+xx": the digits without sign and point, and the exponent.
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::string mantissa;
    for (; *p != '\0' && *p != 'e'; ++p) {
      if (*p != '.') mantissa += *p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    char whole[400] = "";
    if (exponent >= 0) std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
    return layOut(negative, mantissa, exponent, whole);
  }
  return text;
}

}  // namespace

std::string shortestDecimal(double value) {
  return shortest(value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string shortestDecimal(float value) {
  return shortest(value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

DecimalTextResult readDecimal(const char* first, const char* last, double& value) {
  // The extent of the number, by the grammar above; strtod then converts exactly that text.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const char* body = p;
  if (startsWithWord(p, last, "infinity")) {
    p += 8;
  } else if (startsWithWord(p, last, "inf")) {
    p += 3;
  } else if (startsWithWord(p, last, "nan")) {
    p += 3;
    // "nan(chars)": letters, digits and underscores in brackets belong to it.
    const char* q = p;
    if (q != last && *q == '(') {
      ++q;
      while (q != last && (isDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
  } else {
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
      const char* fraction = ++p;
      while (p != last && isDigit(*p)) ++p;
      any = any || p != fraction;
      if (!any) p = digits;  // a lone point is no number
    }
    if (!any) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
      const char* exponent = p + 1;
      if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
      const char* expDigits = exponent;
      while (exponent != last && isDigit(*exponent)) ++exponent;
      if (exponent != expDigits) p = exponent;  // "1e" reads as 1, as from_chars does
    }
  }
  if (p == body) return {first, std::errc::invalid_argument};

  // strtod reads the locale's decimal point; the engine never changes the C locale from "C".
  const std::string text(first, p);
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
  // Beyond a double's range: an overflow, or an underflow to zero (a subnormal result is a value).
  if (errno == ERANGE && (std::isinf(v) || v == 0.0)) return {p, std::errc::result_out_of_range};
  value = v;
  return {p, std::errc()};
}

}  // namespace engine
