/*
 * Converts between numbers and text, edits strings and formats times, keeping no state between
 * calls. Results come back as new values and the arguments stay as they were. The duration
 * formatters are built from the number and padding helpers, while each clock function takes one
 * snapshot of the local time, so its fields belong to the same moment.
 */
#include "state/CommUtils.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "engine/base/Log.hpp"
#include "engine/platform/Clock.hpp"

// 1234567 comes out as "1.23457e+06", so large values lose digits.
std::string CommUtils::floatToString(float value) {
  std::ostringstream out;
  out << static_cast<double>(value);
  return out.str();
}

std::string CommUtils::intToString(int value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

int CommUtils::stringToInt(const std::string& text) {
  // A failed read leaves 0 (an out-of-range one the nearest limit), as the stream defines it.
  std::istringstream in(text);
  // Leading spaces are skipped and trailing text is ignored, so " 12ab" gives 12.
  int value = 0;
  in >> value;
  return value;
}

float CommUtils::stringToFloat(const std::string& text) {
  std::istringstream in(text);
  float value = 0.0f;
  in >> value;
  return value;
}

std::string CommUtils::insertString(const std::string& text, const std::string& insert, int n) {
  // The size check keeps n + 1 within the text, where insert would otherwise throw: "abcd" with n
  // = 1 and "-" gives "ab-cd".
  if (n < 0 || text.size() <= static_cast<std::size_t>(n)) return text;
  std::string result = text;
  result.insert(static_cast<std::size_t>(n) + 1, insert);
  return result;
}

std::string CommUtils::replaceString(const std::string& text, const std::string& search,
                                     const std::string& replacement) {
  if (search.empty()) return text;
  std::string result = text;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = result.find(search, from);
    if (at == std::string::npos) break;
    // One character goes, whatever the length of the search string: "abab" with "ab" and "-"
    // becomes "-b-b".
    result.replace(at, 1, replacement);
    // Every found occurrence starts in text not yet touched, which loses at least one character
    // per step, so the loop ends even when the replacement contains the search string.
    from = at + replacement.size();
  }
  return result;
}

namespace {

std::string repeat(const std::string& pad, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += pad;
  return out;
}

}  // namespace

std::string CommUtils::paddingLeft(const std::string& text, const std::string& pad, int width) {
  // The difference must be signed: for 3 characters and width 2 an unsigned one would wrap to a
  // huge count instead of -1.
  const long missing = static_cast<long>(width) - static_cast<long>(text.size());
  if (missing <= 0) return text;
  return repeat(pad, static_cast<int>(missing)) + text;
}

std::string CommUtils::paddingRight(const std::string& text, const std::string& pad, int width) {
  const long missing = static_cast<long>(width) - static_cast<long>(text.size());
  if (missing <= 0) return text;
  return text + repeat(pad, static_cast<int>(missing));
}

// 3725 gives 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "01:02:05"; 65 gives "01:05".
std::string CommUtils::getTime(int seconds) {
  const int hours = seconds / 3600;
  const int minutes = seconds % 3600 / 60;
  const int secs = seconds % 60;
  std::string out;
  if (hours != 0) out = paddingLeft(intToString(hours), "0", 2) + ":";
  out += paddingLeft(intToString(minutes), "0", 2) + ":" + paddingLeft(intToString(secs), "0", 2);
  return out;
}

std::string CommUtils::convertSecondToMinute(const std::string& seconds) {
  const int total = stringToInt(seconds);
  int minutes = total / 60;
  if (total % 60 != 0) ++minutes;
  return intToString(minutes);
}

std::string CommUtils::getcurrTime() {
  const std::tm now = engine::clock::localNow();
  const int year = now.tm_year + 1900;
  const int month = now.tm_mon + 1;
  engine::log("year = %d", year);
  engine::log("month = %d", month);
  engine::log("day = %d", now.tm_mday);
  engine::log("hour = %d", now.tm_hour);
  engine::log("min = %d", now.tm_min);
  char digits[64];
  std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", year, month, now.tm_mday, now.tm_hour,
                now.tm_min, now.tm_sec);
  engine::log("%s", digits);
  return digits;
}

int CommUtils::getcurrTime_ymd() {
  const std::tm now = engine::clock::localNow();
  // Each field has its own decimal places, so comparing two results as integers compares the days,
  // which MainScene::countPlayDay relies on.
  return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

int CommUtils::getcurrTime_hms() {
  const std::tm now = engine::clock::localNow();
  // An integer carries no leading zero: 9 hours, 5 minutes and 7 seconds give 90507.
  return now.tm_hour * 10000 + now.tm_min * 100 + now.tm_sec;
}

// "a,,b;" with the delimiters ",;" gives "a" and "b", because the search for each start skips a
// whole run of delimiters.
std::vector<std::string> CommUtils::split(const std::string& text, const std::string& delimiters) {
  std::vector<std::string> pieces;
  std::size_t start = text.find_first_not_of(delimiters);
  while (start != std::string::npos) {
    const std::size_t end = text.find_first_of(delimiters, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = text.find_first_not_of(delimiters, end);
  }
  return pieces;
}

int CommUtils::saturatingAdd(int value, int amount) {
  // The sum is formed in a wider type, so INT_MAX + 1 is exact and can be compared before
  // narrowing.
  const long long sum = static_cast<long long>(value) + amount;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}
