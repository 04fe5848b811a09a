/*
 * Checks reading profile values from JSON or from script words, writing them back as text, and
 * putting them into the UserDefault store. Parsing goes through an entries vector and an error
 * string which the caller owns, and the formatted text is compared with the exact bytes expected.
 * The cases sit at the edges: the 32-bit limits, nesting of 64 and 65 levels, malformed UTF-8 and
 * NUL bytes in keys. The last test changes the process-wide writable path and store instance, so
 * it has to put both back in order.
 */
#include "host/desktop/driver/ProfileSeed.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/platform/FileUtils.hpp"
#include "host/desktop/driver/EchoText.hpp"

namespace {

TEST(ProfileSeed, AFileHoldsBoolsAndWholeNumbersByKey) {
  host::ProfileEntries entries;
  std::string error;
  ASSERT_TRUE(host::parseProfileJson(
      R"({"xinshouguoguan": true, "gold": 2147483647, "low": -2147483648, "soundOff": false})", entries,
      error))
      << error;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "xinshouguoguan");  // in the file's order
  EXPECT_TRUE(entries[0].isBool);
  EXPECT_EQ(entries[0].value, 1);
  EXPECT_FALSE(entries[1].isBool);
  EXPECT_EQ(entries[1].value, 2147483647);
  EXPECT_EQ(entries[2].value, -2147483648);
  EXPECT_EQ(host::formatProfileJson(entries),
            R"({"xinshouguoguan":true,"gold":2147483647,"low":-2147483648,"soundOff":false})");
  // The vector still holds the four entries from above, so this also shows that a successful parse
  // replaces the contents instead of appending to them.
  ASSERT_TRUE(host::parseProfileJson("{}", entries, error));
  EXPECT_TRUE(entries.empty());
}

// A profile whose key "a" holds `levels` arrays one inside the other, or as many objects (the
// innermost holding 1) when `objects`.
std::string nestedProfile(int levels, bool objects = false) {
  // The outer object is not counted in `levels`: 2 gives {"a": [[]]}, and 2 with `objects` gives
  // {"a": {"a": {"a": 1}}}.
  std::string text = "{\"a\": ";
  for (int i = 0; i < levels; ++i) text += objects ? "{\"a\": " : "[";
  if (objects) text += "1";
  for (int i = 0; i < levels; ++i) text += objects ? "}" : "]";
  return text + "}";
}

TEST(ProfileSeed, AnythingElseIsRefusedWithTheKey) {
  const struct {
    // The text is a std::string because the nested profiles are built at run time; `error` is just
    // a part of the message that must appear.
    std::string text;
    std::string error;
  } cases[] = {
      {"", "not JSON"},
      {"{\"a\": 1", "not JSON"},
      {"[1, 2]", "wants one JSON object"},
      {"41", "wants one JSON object"},
      {R"({"a": 1, "b": 1.5})", "key 'b': wants true, false or a whole number"},
      {R"({"a": "41"})", "key 'a'"},
      {R"({"a": null})", "key 'a'"},
      {R"({"a": {"b": 1}})", "key 'a'"},
      {R"({"a": 2147483648})", "key 'a'"},
      {R"({"a": -2147483649})", "key 'a'"},
      {R"({"a": 18446744073709551615})", "key 'a'"},
      // Values nested deeply are refused as they are read; the deepest that is read whole is
      // echoed cut, as every echo is.
      {nestedProfile(64),
       "key 'a': wants true, false or a whole number from -2147483648 to "
       "2147483647, not [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
      {nestedProfile(65), "values nested more than 64 levels deep"},
      {nestedProfile(100000), "values nested more than 64 levels deep"},
      {nestedProfile(100000, true), "values nested more than 64 levels deep"},
      // Cut at the NUL, both would be one key "a".
      {R"({"a\u0000b": 1, "a\u0000c": 2})", "key 'a\\x00b' holds a NUL byte"},
      {"{\"\xff\": 1}", "not JSON"},
  };
  for (const auto& c : cases) {
    // Starts with one entry so that the check for emptiness below means something: a refused text
    // must clear the vector, not leave earlier entries in it.
    host::ProfileEntries entries{{"kept", false, 1}};
    std::string error;
    // The text is cut to 80 characters in failure messages, since some cases are more than 100000
    // characters long.
    EXPECT_FALSE(host::parseProfileJson(c.text, entries, error)) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text.substr(0, 80) << " -> " << error;
    EXPECT_TRUE(entries.empty()) << c.text.substr(0, 80);
  }
}

TEST(ProfileSeed, AKeyIsUtf8WithoutANulByte) {
  using namespace std::string_literals;
  const struct {
    // Has to be a std::string built with the s suffix where the key holds a NUL; from a plain
    // literal, "a\0b" would arrive as "a" and pass.
    std::string key;
    const char* fault;
  } cases[] = {
      {"maxScore", ""},
      {"", ""},
      {"kl\xc3\xa4nge \xe2\x82\xac \xf0\x9f\x8e\x88 \xf4\x8f\xbf\xbf",
       ""},  // two, three and four bytes, U+10FFFF
      {"a\0b"s, "holds a NUL byte"},
      {"\xff", "is not UTF-8"},
      {"best\x80", "is not UTF-8"},  // a continuation byte alone
      {"kl\xc3", "is not UTF-8"},    // cut short
      {"\xe2\x82", "is not UTF-8"},
      {"\xc3\x28", "is not UTF-8"},  // the second byte is no continuation
      {"\xc0\xaf", "is not UTF-8"},  // overlong '/'
      {"\xe0\x80\xaf", "is not UTF-8"},
      {"\xf0\x80\x80\xaf", "is not UTF-8"},
      {"\xed\xa0\x80", "is not UTF-8"},      // a UTF-16 surrogate
      {"\xf4\x90\x80\x80", "is not UTF-8"},  // past U+10FFFF
      {"\xf8\x88\x80\x80\x80", "is not UTF-8"},
  };
  // An empty fault means the key is accepted, and that includes the empty key.
  for (const auto& c : cases) EXPECT_EQ(host::profileKeyFault(c.key), c.fault) << host::escapeText(c.key);
}

TEST(ProfileSeed, ScriptValuesAreTrueFalseOrWholeNumbers) {
  engine::UserDefault::Entry entry;
  ASSERT_TRUE(host::parseProfileValue("true", entry));
  EXPECT_TRUE(entry.isBool);
  EXPECT_EQ(host::formatProfileValue(entry), "true");
  ASSERT_TRUE(host::parseProfileValue("-7", entry));
  EXPECT_FALSE(entry.isBool);
  EXPECT_EQ(entry.value, -7);
  EXPECT_EQ(host::formatProfileValue(entry), "-7");
  // These cover the wrong case, a fraction, an exponent, a plus sign, a sign without digits,
  // 2147483647 + 1, a number far beyond 32 bits and hexadecimal.
  for (const char* bad : {"", "TRUE", "1.0", "1e3", "+3", "-", "2147483648", "99999999999", "0x10"})
    EXPECT_FALSE(host::parseProfileValue(bad, entry)) << bad;
}

TEST(ProfileSeed, ReplacingTheProfileLeavesOnlyTheEntries) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const std::string dir = testing::TempDir() + "zl-profile-seed-" + std::to_string(::getpid()) + "/";
  engine::FileUtils* files = engine::FileUtils::getInstance();
  ASSERT_TRUE(files->createDirectories(dir));
  const std::string oldWritable = files->getWritablePath();
  files->setWritablePath(dir);
  // Done after the path has changed, so that the test works on a newly fetched instance and not on
  // one left from before.
  engine::UserDefault::resetInstance();
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // Two leftovers: "stale" is not among the new entries and must vanish, while "soundOff" is
  // stored as a bool and must come back as the whole number 9.
  store->setIntegerForKey("stale", 5);
  store->setBoolForKey("soundOff", true);
  EXPECT_TRUE(
      host::replaceProfile(*store, {{"soundOff", false, 9}, {"best", false, 41}, {"music", true, 1}}));
  host::ProfileEntries now = store->getAllEntries();
  // The entries went in as soundOff, best, music and are listed here by key, so the expected text
  // does not follow the order of the call.
  EXPECT_EQ(host::formatProfileJson(now), R"({"best":41,"music":true,"soundOff":9})");
  EXPECT_TRUE(host::replaceProfile(*store, {}));
  EXPECT_TRUE(store->getAllEntries().empty());
  // The instance is dropped before the old path returns and the directory is removed, so later
  // tests do not go on with this one.
  engine::UserDefault::resetInstance();
  files->setWritablePath(oldWritable);
  (void)!std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
