/*
 * Compares the engine's number reading and writing with the standard library's from_chars and
 * to_chars, which serve as the reference, so no expected results are written out by hand. Reading
 * runs over a table of texts and checks the stopping point, the error code and the value; writing
 * runs over tables of doubles and floats and checks the text. A new case needs only a new table
 * entry. One separate test checks that reading respects the end of its range.
 */
#include "engine/base/DecimalText.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Each text is read by readDecimal and by the standard library's from_chars (where the library
// has one for doubles, as the desktop's does): both stop at the same character, report the same
// outcome and, when they read a number, the same value to the bit.
const char* const kTexts[] = {
    "0",
    "-0",
    "1",
    "42",
    "-17",
    "3.25",
    "-0.5",
    ".5",
    "5.",
    "-.5",
    "1e3",
    "1E3",
    "2.5e-3",
    "1e+2",
    "1e",
    "1e+",
    "7e-",
    "12abc",
    "1.2.3",
    "0x10",
    "-0x1p3",
    "inf",
    "-INF",
    "Infinity",
    "infinit",
    "nan",
    "NaN(1)",
    "nan(x_2)",
    "nan(",
    "nan()",
    "",
    "-",
    ".",
    "-.",
    "+1",
    " 1",
    "e5",
    "1e400",
    "-1e400",
    "1e-400",
    "4.9e-324",
    "2.2250738585072014e-308",
    "123456789012345678901234567890",
    "0.1",
    "9007199254740993",
    "1,5",
    "3.14159265358979323846264338327950288",
};

class DecimalTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DecimalTextTest, ReadsAsFromChars) {
  const std::string text = GetParam();
  const char* first = text.data();
  const char* last = first + text.size();
  // Both start from the same marker value. from_chars leaves its output untouched when it fails,
  // so for a text such as "-" or "1e400" the later comparison also proves that readDecimal left
  // -123 in place.
  double ours = -123.0, theirs = -123.0;
  const engine::DecimalTextResult got = engine::readDecimal(first, last, ours);
  const std::from_chars_result want = std::from_chars(first, last, theirs);
  // Offsets show how much was consumed: for "12abc" both must stop at 2, and for "1e+" at 1, since
  // an exponent without digits is not part of the number.
  EXPECT_EQ(got.ptr - first, want.ptr - first) << "'" << text << "'";
  EXPECT_EQ(got.ec, want.ec) << "'" << text << "'";
  // NaN has many bit patterns, so only the fact of being NaN is compared.
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours)) << "'" << text << "'";
  } else {
    // Compares bytes because == would accept 0 for "-0"; the sign of zero has to match too.
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0)
        << "'" << text << "': " << ours << " against " << theirs;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalTextTest, ::testing::ValuesIn(kTexts));

TEST(DecimalText, ReadsOnlyWithinTheRange) {
  // The range ends before the text's end: nothing past `last` is read.
  const char text[] = "12345";
  double v = 0;
  // Only "12" lies in the range although more digits follow in memory, so the value must be 12 and
  // the stopping point `last` itself.
  const engine::DecimalTextResult got = engine::readDecimal(text, text + 2, v);
  EXPECT_EQ(got.ptr, text + 2);
  EXPECT_EQ(v, 12.0);
}

}  // namespace

namespace {

// Each value is written by shortestDecimal and by the standard library's to_chars (the desktop's
// has it for floats and doubles): the same text.
const double kDoubles[] = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.1,
                           0.5,
                           1.5,
                           100.0,
                           1e5,
                           123456.0,
                           1234567.0,
                           1e15,
                           1e16,
                           1e17,
                           1e21,
                           1e22,
                           1e23,
                           1.2345678901234568e20,
                           1e-4,
                           1e-5,
                           0.00012345,
                           3.141592653589793,
                           2.2250738585072014e-308,
                           4.9e-324,
                           1.7976931348623157e308,
                           123.456,
                           -98765.4321,
                           HUGE_VAL,
                           -HUGE_VAL,
                           NAN,
                           1.0 / 3.0,
                           2.0 / 3.0,
                           9007199254740993.0,
                           5e-7,
                           0.3};
const float kFloats[] = {0.0f,        1.0f,       0.1f,          -0.25f,          1e5f,     1e7f, 1e8f,
                         16777216.0f, 1e-5f,      3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 0.3f, 1.0f / 3.0f,
                         123.456f,    -98765.43f, 640.0f,        1080.0f,         0.7f};

// Stays a template so that to_chars is called for the value's own type; widening a float to double
// first would change the shortest text.
template <class T>
std::string reference(T value) {
  char buffer[64];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is bounded by the returned end pointer.
  return std::string(buffer, result.ptr);
}

class ShortestDoubleTest : public ::testing::TestWithParam<double> {};
TEST_P(ShortestDoubleTest, WritesAsToChars) {
  EXPECT_EQ(engine::shortestDecimal(GetParam()), reference(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Values, ShortestDoubleTest, ::testing::ValuesIn(kDoubles));

// Floats have their own suite because the type decides what is shortest: 0.1f is written as 0.1,
// but the same value held in a double needs 0.10000000149011612.
class ShortestFloatTest : public ::testing::TestWithParam<float> {};
TEST_P(ShortestFloatTest, WritesAsToChars) {
  EXPECT_EQ(engine::shortestDecimal(GetParam()), reference(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Values, ShortestFloatTest, ::testing::ValuesIn(kFloats));

}  // namespace
