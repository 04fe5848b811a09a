/*
 * Writes a session's input to a file, parses it back and checks which texts the parser refuses. A
 * recording starts with a line giving its name and version; optional lines for seed, date, tall
 * and profile come next, then one line for each event, led by its frame number, and last an end
 * line with the frame count. Frame numbers may repeat but not go back. Each refusal names the line
 * it happened at, which the tests compare along with the reason.
 */
#include "host/desktop/driver/InputRecording.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "host/desktop/driver/ProfileSeed.hpp"

namespace {

using namespace std::string_literals;

using host::InputEvent;
using host::Recording;
using Kind = InputEvent::Kind;

InputEvent touch(Kind kind, int id, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.id = id;
  e.x = x;
  e.y = y;
  return e;
}

// Serves the events that are not touches: the name is the key, the callback or the profile entry,
// and the arguments stay text.
InputEvent named(Kind kind, const std::string& name, std::vector<std::string> args = {}) {
  InputEvent e;
  e.kind = kind;
  e.name = name;
  e.args = std::move(args);
  return e;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(InputRecording, WrittenAndReadBackTheSame) {
  char path[] = "/tmp/zl-recording-XXXXXX";
  // mkstemp creates the file and leaves it open. Only the unique name is wanted, since the writer
  // opens the path itself.
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);

  Recording header;
  header.seed = 1700000000;
  header.date = 20240131;
  header.tall = true;
  header.profile = host::ProfileEntries{{"xinshouguoguan", true, 1}, {"gold coin", false, 300}};
  // Several events share a frame, so their order within it has to survive too. 0.1f, a third and
  // 1e-7f have no exact short decimal form, which shows up any loss of digits in the text. The
  // profile values are written as words, one a number and one a boolean.
  const std::vector<Recording::Entry> entries = {
      {3, touch(Kind::TouchBegan, 0, 540.0f, 960.0f)},
      {3, touch(Kind::TouchMoved, 0, 0.1f, 1.0f / 3.0f)},  // floats come back bit for bit
      {4, touch(Kind::TouchEnded, 2, -12.75f, 1e-7f)},
      {4, touch(Kind::TouchCancelled, 3, 1, 2)},
      {9, named(Kind::KeyPressed, "back")},
      {9, named(Kind::KeyReleased, "back")},
      {12, named(Kind::Background, "")},
      {40, named(Kind::Foreground, "")},
      {41, named(Kind::Callback, "rewardFinished", {"ok", "7"})},
      {41, named(Kind::ProfileSet, "bestScore", {"-12"})},
      {42, named(Kind::ProfileSet, "soundOff", {"true"})},
      {42, named(Kind::ProfileDelete, "bestScore")},
  };
  std::string error;
  {
    // The block ends the writer's life before the file is read, so nothing it wrote can still be
    // held back.
    host::RecordingWriter writer;
    ASSERT_TRUE(writer.open(path, header, error)) << error;
    for (const Recording::Entry& e : entries) writer.write(e.frame, e.event);
    // Later than the last event at frame 42: a session may run on without input, and the replay
    // must know how long.
    writer.finish(50);
  }
  Recording back;
  ASSERT_TRUE(host::parseRecording(slurp(path), back, error)) << error << "\n" << slurp(path);
  EXPECT_EQ(back.seed, header.seed);
  EXPECT_EQ(back.date, header.date);
  EXPECT_TRUE(back.tall);
  ASSERT_TRUE(back.profile.has_value());
  // The entries keep their given order, which is not alphabetical, and a key with a blank in it
  // comes through whole.
  EXPECT_EQ(host::formatProfileJson(*back.profile), R"({"xinshouguoguan":true,"gold coin":300})");
  EXPECT_EQ(back.endFrame, 50);
  // Stops the test on a different count, because the loop indexes both lists.
  ASSERT_EQ(back.entries.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(back.entries[i].frame, entries[i].frame) << i;
    // The plain comparison with its own message prints the event in the recording's notation.
    EXPECT_TRUE(back.entries[i].event == entries[i].event)
        << i << ": " << host::formatEvent(back.entries[i].event);
  }
  unlink(path);
}

TEST(InputRecording, NoneForTheClockReadsAsUnset) {
  Recording r;
  std::string error;
  ASSERT_TRUE(host::parseRecording(
      "zephyrline-recording 1\nseed none\ndate none\ntall 0\n5 background\nend 5\n", r, error))
      << error;
  EXPECT_FALSE(r.seed.has_value());
  EXPECT_FALSE(r.date.has_value());
  // The end may equal the last event's frame, 5 in both; an end of 4 after frame 5 is refused in a
  // later test.
  EXPECT_EQ(r.endFrame, 5);
  EXPECT_FALSE(r.profile.has_value());  // no profile line: the store as the session found it
  ASSERT_EQ(r.entries.size(), 1u);
}

TEST(InputRecording, ACutShortRecordingIsRefusedAtTheLineItStopsAt) {
  // Cut at a line boundary: every line reads, but the end line is missing, so a replay would
  // show only part of the session.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"zephyrline-recording 1\nseed none\ndate none\ntall 0\n5 background\n", "line 5: "},
      {"zephyrline-recording 1\nseed 5\n", "line 2: "},
      {"zephyrline-recording 1\n3 background\n# a comment last\n", "line 3: "},
  };
  for (const auto& c : cases) {
    Recording r;
    std::string error;
    EXPECT_FALSE(host::parseRecording(c.text, r, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_NE(error.find("without its end line"), std::string::npos) << error;
  }
}

TEST(InputRecording, DamagedRecordingsAreRefusedWithTheLine) {
  struct Case {
    // A std::string and not a char pointer, because some cases hold a NUL byte. Their literals end
    // in s, which keeps the bytes after it.
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "line 1: not a zephyrline recording"},
      {"hello\n", "line 1: not a zephyrline recording"},
      {"zephyrline-recording 2\n", "line 1: recording version 2"},
      {"zephyrline-recording 1\nseed x\n", "line 2: bad seed"},
      {"zephyrline-recording 1\ndate 20230230\n", "line 2: bad date"},
      {"zephyrline-recording 1\ntall 2\n", "line 2: tall is 0 or 1"},
      {"zephyrline-recording 1\n5 jump\n", "line 2: unknown event 'jump'"},
      {"zephyrline-recording 1\n5 touch-began 0 1\n", "line 2: touch-began wants"},
      {"zephyrline-recording 1\n5 touch-began 0 1 nan\n", "line 2: touch-began wants"},
      {"zephyrline-recording 1\n5 key-pressed home\n", "line 2: key-pressed wants the key"},
      {"zephyrline-recording 1\n5 background now\n", "line 2: background takes nothing"},
      {"zephyrline-recording 1\n5 background\n3 foreground\n", "line 3: frame 3 comes before frame 5"},
      {"zephyrline-recording 1\n0 background\n", "line 2: unknown record '0'"},
      {"zephyrline-recording 1\n5 background\nend 4\n", "line 3: bad frame count"},
      {"zephyrline-recording 1\nend 4\n5 background\n", "line 3: nothing may follow"},
      {"zephyrline-recording 1\n7\n", "line 2: frame 7 has no event"},
      {"zephyrline-recording 1\nprofile [1]\n", "line 2: profile: wants one JSON object"},
      {"zephyrline-recording 1\nprofile {\"a\": 1.5}\n", "line 2: profile: key 'a'"},
      {"zephyrline-recording 1\nprofile {\"a\": " + std::string(100000, '[') + std::string(100000, ']') +
           "}\n",
       "line 2: profile: values nested more than 64 levels deep"},
      {"zephyrline-recording 1\n5 profile-set a\n", "line 2: profile-set wants a key and a value"},
      {"zephyrline-recording 1\n5 profile-set a maybe\n", "line 2: profile-set wants"},
      {"zephyrline-recording 1\n5 profile-delete\n", "line 2: profile-delete wants one key"},
      {"zephyrline-recording 1\n5 profile-set \xff 1\n", "line 2: profile-set: key '\\xFF' is not UTF-8"},
      {"zephyrline-recording 1\n5 profile-set a\0b 1\n"s,
       "line 2: profile-set: key 'a\\x00b' holds a NUL byte"},
      {"zephyrline-recording 1\n5 profile-delete a\0b\n"s,
       "line 2: profile-delete: key 'a\\x00b' holds a NUL byte"},
      {"zephyrline-recording 1\nprofile {\"a\\u0000b\": 1}\n",
       "line 2: profile: key 'a\\x00b' holds a NUL byte"},
  };
  for (const Case& c : cases) {
    Recording r;
    std::string error;
    // Cut to 80 characters, since one case is more than 200000 characters long.
    EXPECT_FALSE(host::parseRecording(c.text, r, error)) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text.substr(0, 80) << " -> " << error;
  }
}

TEST(InputRecording, AFileThatTakesNothingIsReportedAtOnce) {
  host::RecordingWriter writer;
  std::string error;
  // /dev/full can be opened, but every write to it fails for lack of space. So open has to get the
  // header out to the file itself and check the result, not leave the failure to a later write.
  EXPECT_FALSE(writer.open("/dev/full", Recording(), error));
  EXPECT_NE(error.find("cannot write the recording /dev/full"), std::string::npos) << error;
  EXPECT_FALSE(writer.isOpen());
}

TEST(InputRecording, DamagedWordsAreEchoedPrintableAndCut) {
  Recording r;
  std::string error;
  // The second line is one word of 1048576 letters; the message may quote only the start of it.
  const std::string huge = "zephyrline-recording 1\n" + std::string(1 << 20, 'w') + "\n";
  EXPECT_FALSE(host::parseRecording(huge, r, error));
  EXPECT_LT(error.size(), 120u) << error.substr(0, 200);
  EXPECT_FALSE(host::parseRecording("zephyrline-recording 1\n5 \x01\xff\n", r, error));
  EXPECT_NE(error.find("unknown event '\\x01\\xFF'"), std::string::npos) << error;
}

// Here the file cannot even be created, as its folder does not exist. The writer stays closed, and
// later calls on it must do nothing, so a session can go on without a recording.
TEST(InputRecording, AFileThatCannotBeWrittenIsReported) {
  host::RecordingWriter writer;
  std::string error;
  EXPECT_FALSE(writer.open("/nonexistent-folder/r.txt", Recording(), error));
  EXPECT_NE(error.find("/nonexistent-folder/r.txt"), std::string::npos);
  EXPECT_FALSE(writer.isOpen());
  writer.write(1, InputEvent());  // harmless
  writer.finish(1);
}

}  // namespace
