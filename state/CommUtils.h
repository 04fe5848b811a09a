#pragma once

#include <string>
#include <vector>

/// Small stateless helpers for numbers, strings and the local date and time. The round's score
/// text (floatToString) and the day count at start-up (getcurrTime_ymd) rely on them; the rest
/// round off the set. The current time comes from engine::clock, so a headless run with a fixed
/// time or date sees that time or date.
class CommUtils {
 public:
  /// The value widened to double and written as a default text stream writes it: general
  /// notation, 6 significant digits ("999999", "1e+06", "0.5").
  static std::string floatToString(float value);

  /// Decimal text, with a minus sign for negative values.
  static std::string intToString(int value);

  /// Reads a decimal integer from the start of the text as a text stream does; 0 when none can
  /// be read.
  static int stringToInt(const std::string& text);

  /// Reads a number from the start of the text as a text stream does; 0 when none can be read.
  static float stringToFloat(const std::string& text);

  /// A copy of text with insert placed once right after the character at index n (after the
  /// first n + 1 characters). A text of n characters or fewer, or a negative n, comes back
  /// unchanged.
  static std::string insertString(const std::string& text, const std::string& insert, int n);

  /// Replaces, at each occurrence of search, the single character where the occurrence starts by
  /// replacement. After each replacement the search goes on after the text just inserted, so a
  /// replacement that contains search is not searched again; an empty search returns the text
  /// unchanged.
  static std::string replaceString(const std::string& text, const std::string& search,
                                   const std::string& replacement);

  /// Prefixes text with pad repeated (width - length) times when text is shorter than width
  /// characters; otherwise returns it unchanged.
  static std::string paddingLeft(const std::string& text, const std::string& pad, int width);

  /// As paddingLeft, appending the pad instead of prefixing it.
  static std::string paddingRight(const std::string& text, const std::string& pad, int width);

  /// A duration in seconds as "MM:SS", or "HH:MM:SS" when the whole hours are not 0; each field
  /// at least 2 digits (an hour count of 100 or more keeps all its digits).
  static std::string getTime(int seconds);

  /// The seconds in text (read as stringToInt does) as whole minutes rounded up, in decimal.
  static std::string convertSecondToMinute(const std::string& seconds);

  /// The local date and time as the 14 digits yyyymmddhhmmss. Writes the year, month, day, hour
  /// and minute and the result to the engine's log.
  static std::string getcurrTime();

  /// Today's local calendar date as the integer yyyymmdd.
  static int getcurrTime_ymd();

  /// The local time of day as the integer hhmmss.
  static int getcurrTime_hms();

  /// The maximal runs of characters of text that are none of the delimiter characters, in
  /// order; empty pieces are never produced.
  static std::vector<std::string> split(const std::string& text, const std::string& delimiters);

  /// value + amount, held at the largest or smallest int instead of wrapping: the profile's
  /// counters and totals stop at the end of the range rather than turning negative.
  static int saturatingAdd(int value, int amount);
};
