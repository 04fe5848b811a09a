/*
 * Checks the conversion between UTF-8 and UTF-16, in both directions for well-formed text and
 * separately for malformed input. The tables of cases feed parameterised tests, and each case's
 * name becomes part of the test's name. Malformed input does not fail: it turns into U+FFFD, and
 * the sound text around it is kept.
 */
#include "engine/jni/Utf16.hpp"

#include <gtest/gtest.h>

namespace {

struct RoundTrip {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf16RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Utf16RoundTrip, ConvertsBothWays) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16);
  EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8);
}

// Strings with a NUL inside are built with an explicit length of 3, or they would end at the NUL.
// For U+1F600, subtracting 0x10000 leaves 0xF600; its upper ten bits, 0x3D, give D83D and its
// lower ten, 0x200, give DE00.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16RoundTrip,
    ::testing::Values(RoundTrip{"Empty", "", u""},
                      RoundTrip{"Ascii", "Zephyrline_ANDROID_1.0", u"Zephyrline_ANDROID_1.0"},
                      RoundTrip{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      RoundTrip{"TwoBytes", "caf\xC3\xA9", u"caf\u00E9"},
                      RoundTrip{"ThreeBytes", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
                      // U+1F600 and U+10FFFF lie outside the Basic Multilingual Plane: a pair each.
                      RoundTrip{"Emoji", "x\xF0\x9F\x98\x80y", u"x\xD83D\xDE00y"},
                      RoundTrip{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Malformed {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf8Malformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(Utf8Malformed, BecomesReplacementCharacters) {
  EXPECT_EQ(engine::utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// The number of replacements matters: a cut-off sequence gives one, as do a three-byte overlong
// form and a value above U+10FFFF, while C0 AF gives one for each byte. The literal before "A" is
// split because A would otherwise be read as another hex digit of \x9F.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Utf8Malformed,
    ::testing::Values(Malformed{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                      Malformed{"TruncatedAtEnd", "a\xE4\xB8", u"a\uFFFD"},
                      Malformed{"TruncatedBeforeAscii",
                                "\xF0\x9F"
                                "A",
                                u"\uFFFDA"},
                      Malformed{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Malformed{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD"},
                      // Modified UTF-8 spells U+1F600 as two encoded surrogates; real UTF-8 does not.
                      Malformed{"EncodedSurrogates", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD"},
                      Malformed{"AboveMaximum", "\xF4\x90\x80\x80", u"\uFFFD"},
                      Malformed{"InvalidLead", "\xFF", u"\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16ToUtf8, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(engine::utf16ToUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");
  EXPECT_EQ(engine::utf16ToUtf8(u"\xDE00z"), "\xEF\xBF\xBDz");
  // A high surrogate followed by another high one stands alone and becomes EF BF BD, which is
  // U+FFFD in UTF-8. The second still pairs with DE00.
  EXPECT_EQ(engine::utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

}  // namespace
