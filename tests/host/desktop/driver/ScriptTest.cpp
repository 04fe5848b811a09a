/*
 * Checks how script text becomes a list of steps, or else one error with its line number and
 * reason. Steps are read line by line, but the parser also remembers whether a finger is down, so
 * a line can be wrong because of the ones before it. Names of callbacks and SDK calls are judged
 * by check functions that the caller passes in, and a null check accepts any name. The error tests
 * look for parts of the message, and also make sure that what it repeats from the script is short
 * and printable.
 */
#include "host/desktop/driver/Script.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

using host::ParsedScript;
using host::ScriptStep;
using Kind = ScriptStep::Kind;

ParsedScript parse(const std::string& text) {
  // Knows one name, so any other callback in a test script is an error.
  return host::parseScript(text, [](const std::string& name) { return name == "rewardFinished"; });
}

TEST(Script, ReadsEveryStepWithItsLine) {
  // The fourteen commands give sixteen steps, since each tap becomes a press and a release with
  // the same line number. The comments, the blank line and the \r\n ending leave no trace in the
  // steps, but they do count as lines.
  const ParsedScript s = parse(
      "# a session\n"
      "\n"
      "wait 30\n"
      "tap 540 960.5   # the middle\n"
      "tap playBtn\r\n"
      "press -10 20\n"
      "move 30 40\n"
      "release\n"
      "press slider\n"
      "release\n"
      "back\n"
      "background\n"
      "foreground\n"
      "screenshot out/a.png\n"
      "dump out/a.json\n"
      "callback rewardFinished ok 2\n");
  ASSERT_TRUE(s.ok) << s.errorLine << ": " << s.error;
  const Kind kinds[] = {Kind::Wait,       Kind::Press,      Kind::Release, Kind::Press,
                        Kind::Release,    Kind::Press,      Kind::Move,    Kind::Release,
                        Kind::Press,      Kind::Release,    Kind::Back,    Kind::Background,
                        Kind::Foreground, Kind::Screenshot, Kind::Dump,    Kind::Callback};
  const int lines[] = {3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Has to stop the test on failure, because the loop indexes both tables by the number of steps
  // parsed.
  ASSERT_EQ(s.steps.size(), std::size(kinds));
  for (std::size_t i = 0; i < s.steps.size(); ++i) {
    EXPECT_EQ(s.steps[i].kind, kinds[i]) << i;
    EXPECT_EQ(s.steps[i].line, lines[i]) << i;
  }
  EXPECT_EQ(s.steps[0].frames, 30);
  EXPECT_EQ(s.steps[1].aim, ScriptStep::Aim::Point);
  EXPECT_FLOAT_EQ(s.steps[1].point.x, 540);
  EXPECT_FLOAT_EQ(s.steps[1].point.y, 960.5f);
  EXPECT_EQ(s.steps[2].aim, ScriptStep::Aim::Finger);  // a tap lifts where it pressed
  EXPECT_EQ(s.steps[3].aim, ScriptStep::Aim::Node);
  EXPECT_EQ(s.steps[3].name, "playBtn");
  // Points left of the origin are accepted; the parser sets no bounds from a screen size.
  EXPECT_FLOAT_EQ(s.steps[5].point.x, -10);
  EXPECT_FLOAT_EQ(s.steps[6].point.y, 40);
  EXPECT_EQ(s.steps[13].name, "out/a.png");
  EXPECT_EQ(s.steps[14].name, "out/a.json");
  EXPECT_EQ(s.steps[15].name, "rewardFinished");
  // Arguments stay text, even those that look like numbers.
  EXPECT_EQ(s.steps[15].args, (std::vector<std::string>{"ok", "2"}));
}

TEST(Script, ProfileStepsCarryTheKeyAndTheValue) {
  // -2147483648 is the lowest value accepted. The value is checked while parsing but kept in args
  // as it was written.
  const ParsedScript s =
      parse("profile set bestScore -2147483648\nprofile set soundOff false\nprofile delete x\n");
  ASSERT_TRUE(s.ok) << s.errorLine << ": " << s.error;
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_EQ(s.steps[0].kind, Kind::ProfileSet);
  EXPECT_EQ(s.steps[0].name, "bestScore");
  EXPECT_EQ(s.steps[0].args, (std::vector<std::string>{"-2147483648"}));
  EXPECT_EQ(s.steps[1].args, (std::vector<std::string>{"false"}));
  EXPECT_EQ(s.steps[2].kind, Kind::ProfileDelete);
  EXPECT_EQ(s.steps[2].name, "x");
  EXPECT_TRUE(s.steps[2].args.empty());
  // A key that is not UTF-8 cannot come in, but may go (from a profile an older build let it into).
  const ParsedScript mend = parse("profile delete best\xff\n");
  ASSERT_TRUE(mend.ok) << mend.error;
  EXPECT_EQ(mend.steps[0].name, "best\xff");
}

TEST(Script, AnEmptyScriptIsFine) {
  const ParsedScript s = parse("# nothing\n\n   \n");
  EXPECT_TRUE(s.ok);
  EXPECT_TRUE(s.steps.empty());
}

struct BadLine {
  // A std::string, so that cases written with the s suffix keep the bytes after a NUL.
  std::string text;
  int line;
  const char* reason;
};

TEST(Script, TheFirstBadLineIsReportedWithItsNumberAndReason) {
  // Some cases need a correct first line to get to the fault they are after: "move 1" follows
  // "press a" because without a finger down it would fail for that reason instead. In the same way
  // "tap 1 2" before "release" shows that a tap leaves no finger down.
  const BadLine cases[] = {
      {"wait 1\njump 3\n", 2, "unknown step 'jump'"},
      {"wait\n", 1, "wait wants one whole number"},
      {"wait -3\n", 1, "wait wants"},
      {"wait 2.5\n", 1, "wait wants"},
      {"wait 1 2\n", 1, "wait wants"},
      {"wait 999999999999\n", 1, "wait wants"},
      {"tap\n", 1, "tap wants X Y"},
      {"tap 1 2 3\n", 1, "tap wants X Y"},
      {"tap 12 y\n", 1, "two numbers"},
      {"tap nan 3\n", 1, "two numbers"},
      {"tap inf 3\n", 1, "two numbers"},
      {"press 1 2\ntap 3 4\n", 2, "while a finger is down"},
      {"press 1 2\npress 3 4\n", 2, "while a finger is down"},
      {"release\n", 1, "release without a finger down"},
      {"tap 1 2\nrelease\n", 2, "release without a finger down"},
      {"move 1 2\n", 1, "move without a finger down"},
      {"press a\nmove 1\n", 2, "move wants two numbers"},
      {"press a\nrelease 1 2 3\n", 2, "release wants X Y (design units) or the path of a node"},
      {"press a\nrelease 1 z\n", 2, "release wants two numbers"},
      {"tap Panel_5//Button_5\n", 1, "tap: node path 'Panel_5//Button_5' has an empty step"},
      {"press Panel_5/\n", 1, "has an empty step"},
      {"tap /Button_5\n", 1, "has an empty step"},
      {"tap @\n", 1, "'@' wants a whole number after '@' (a tag)"},
      {"tap Panel_5/@1.5\n", 1, "'@1.5' wants a whole number"},
      {"tap @99999999999\n", 1, "wants a whole number"},
      {"background 3\n", 1, "takes nothing after it"},
      {"screenshot\n", 1, "screenshot wants one file name"},
      {"dump a b\n", 1, "dump wants one file name"},
      {"callback\n", 1, "callback wants the name"},
      {"wait 1\n\n# x\ncallback gdprDialog 1\n", 4, "unknown platform callback 'gdprDialog'"},
      {"profile\n", 1, "profile wants set KEY VALUE or delete KEY"},
      {"profile get best\n", 1, "profile wants set KEY VALUE or delete KEY"},
      {"profile set best\n", 1, "profile set wants a key and a value"},
      {"profile set best 1 2\n", 1, "profile set wants a key and a value"},
      {"profile set best yes\n", 1,
       "wants true, false or a whole number from -2147483648 to 2147483647, not 'yes'"},
      {"profile set best 2147483648\n", 1, "not '2147483648'"},
      {"profile set best 1.5\n", 1, "not '1.5'"},
      {"profile delete\n", 1, "profile delete wants one key"},
      {"profile delete a b\n", 1, "profile delete wants one key"},
      // A key the store would cut at its NUL byte, or one no dump could show.
      {"profile set a\0b 1\n"s, 1, "profile set: key 'a\\x00b' holds a NUL byte"},
      {"wait 1\nprofile set best\xff 1\n", 2, "profile set: key 'best\\xFF' is not UTF-8"},
      {"profile set \xc0\xaf 1\n", 1, "key '\\xC0\\xAF' is not UTF-8"},
      {"profile delete a\0b\n"s, 1, "profile delete: key 'a\\x00b' holds a NUL byte"},
  };
  for (const BadLine& c : cases) {
    const ParsedScript s = parse(c.text);
    EXPECT_FALSE(s.ok) << c.text;
    EXPECT_EQ(s.errorLine, c.line) << c.text;
    EXPECT_NE(s.error.find(c.reason), std::string::npos) << c.text << " -> " << s.error;
    // Steps read before the bad line are dropped too: "wait 1" followed by "jump 3" gives no
    // steps, so a faulty script cannot be run halfway.
    EXPECT_TRUE(s.steps.empty());
  }
}

TEST(Script, WhatIsEchoedOfABadWordIsPrintableAndAtMostALine) {
  // A single word of 20 MiB, as a binary file given by mistake might hold; the message must not
  // grow with it.
  const std::string huge(20 * 1024 * 1024, 'z');
  // Unprintable bytes are shown as \x and two hex digits, and the backslash itself as \x5C, so an
  // escape cannot be confused with the script's own text. The first literal is split after \x7f
  // because the E of "ELF" is a hex digit and would be taken into the escape.
  const struct {
    std::string text;
    std::string echo;  // what the message shows of the word
  } cases[] = {
      {"\x7f"
       "ELF\x02\x01\n",
       "unknown step '\\x7FELF\\x02\\x01'"},
      {"tap 1 \x1b[31m\n", "not '1 \\x1B[31m'"},
      {"callback back\\slash\n", "callback 'back\\x5Cslash'"},
      {huge + "\n", "unknown step '" + std::string(64, 'z') + "...'"},
      {"callback " + huge + "\n", "callback '" + std::string(64, 'z') + "...'"},
  };
  for (const auto& c : cases) {
    const ParsedScript s = parse(c.text);
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find(c.echo), std::string::npos) << s.error.substr(0, 200);
    // The echo shows at most 64 characters of the word and then "...", which leaves room for the
    // fixed wording around it.
    EXPECT_LT(s.error.size(), 160u);
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or greater
    // than 0x7e.
    for (const char ch : s.error) EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e) << static_cast<int>(ch);
  }
}

TEST(Script, SdkStepsNameACallThatTheCheckKnows) {
  // The second check function passed to parseScript(); it sees the name of the call and not its
  // arguments, so "reward" below needs no entry here.
  const auto known = [](const std::string& name) { return name == "showRewardVideo" || name == "await"; };
  const ParsedScript s =
      host::parseScript("sdk showRewardVideo\nwait 1\nsdk await reward 10 # at most\n", nullptr, known);
  ASSERT_TRUE(s.ok) << s.errorLine << ": " << s.error;
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_EQ(s.steps[0].kind, Kind::Sdk);
  EXPECT_EQ(s.steps[0].name, "showRewardVideo");
  EXPECT_TRUE(s.steps[0].args.empty());
  EXPECT_EQ(s.steps[2].kind, Kind::Sdk);
  EXPECT_EQ(s.steps[2].line, 3);
  // The trailing comment is cut off before the arguments are split.
  EXPECT_EQ(s.steps[2].args, (std::vector<std::string>{"reward", "10"}));

  // Both checks are passed here, so the last case fails even though the SDK check knows the name:
  // each kind of step asks its own check.
  const BadLine cases[] = {
      {"sdk\n", 1, "sdk wants the name of an SDK call"},
      {"wait 1\nsdk showVideo\n", 2, "unknown SDK call 'showVideo'"},
      // An SDK call is not a callback, nor the other way round.
      {"callback showRewardVideo\n", 1, "unknown platform callback 'showRewardVideo'"},
  };
  for (const BadLine& c : cases) {
    const ParsedScript bad = host::parseScript(
        c.text, [](const std::string& name) { return name == "reward"; }, known);
    EXPECT_FALSE(bad.ok) << c.text;
    EXPECT_EQ(bad.errorLine, c.line) << c.text;
    EXPECT_NE(bad.error.find(c.reason), std::string::npos) << c.text << " -> " << bad.error;
  }
  // Without a check every name is taken.
  EXPECT_TRUE(host::parseScript("sdk anything 1\n", nullptr).ok);
}

TEST(Script, WithoutACallbackCheckEveryNameIsTaken) {
  const ParsedScript s = host::parseScript("callback anything 1\n", nullptr);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.steps[0].name, "anything");
}

}  // namespace
