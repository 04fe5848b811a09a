/*
 * Writes a session's input as text, one event a line, and reads such a text back for a replay.
 * RecordingWriter puts down a header, then the events as they come, then an end line with the
 * frame count, so its calls go open, write, finish. parseRecording takes the same lines apart and
 * checks them strictly. Both directions share one table of event names, but the order of the words
 * after a name is coded twice, in formatEvent and in parseRecording, and has to agree.
 */
#include "host/desktop/driver/InputRecording.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "host/desktop/driver/EchoText.hpp"
#include "host/desktop/driver/HostOptions.hpp"
#include "host/desktop/driver/ProfileSeed.hpp"

namespace host {

namespace {

struct KindName {
  InputEvent::Kind kind;
  const char* name;
};
// Read in both directions, so names must be unique and a new kind needs a row here; without one
// formatEvent finds no name to write.
constexpr KindName kKindNames[] = {
    {InputEvent::Kind::TouchBegan, "touch-began"},
    {InputEvent::Kind::TouchMoved, "touch-moved"},
    {InputEvent::Kind::TouchEnded, "touch-ended"},
    {InputEvent::Kind::TouchCancelled, "touch-cancelled"},
    {InputEvent::Kind::KeyPressed, "key-pressed"},
    {InputEvent::Kind::KeyReleased, "key-released"},
    {InputEvent::Kind::Background, "background"},
    {InputEvent::Kind::Foreground, "foreground"},
    {InputEvent::Kind::Callback, "callback"},
    {InputEvent::Kind::ProfileSet, "profile-set"},
    {InputEvent::Kind::ProfileDelete, "profile-delete"},
};

bool isTouch(InputEvent::Kind k) {
  return k == InputEvent::Kind::TouchBegan || k == InputEvent::Kind::TouchMoved ||
         k == InputEvent::Kind::TouchEnded || k == InputEvent::Kind::TouchCancelled;
}

// Nine significant digits are enough for readFloat to get the same float back, so a replay sees
// the recorded coordinates: 0.1f is written 0.100000001.
std::string formatFloat(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

bool readWholeNumber(const std::string& text, long long low, long long high, long long& out) {
  // Eighteen characters at most keep the value within a long long, which matters because atoll
  // does not report overflow.
  if (text.empty() || text.size() > 18) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-' && text.size() > 1)) return false;
  }
  // out is set even when the range test then fails, so use it only after a true result.
  out = std::atoll(text.c_str());
  return out >= low && out <= high;
}

bool readFloat(const std::string& text, float& out) {
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // strtof also accepts "inf" and "nan", which isfinite turns away.
  if (text.empty() || errno == ERANGE || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

// A touch becomes "touch-began 0 270 480" (finger, x, y); keys, callbacks and profile events add
// their name and arguments; background and foreground stand alone. RecordingWriter::write puts the
// frame number in front.
std::string formatEvent(const InputEvent& event) {
  std::string text;
  for (const KindName& k : kKindNames) {
    if (k.kind == event.kind) text = k.name;
  }
  if (isTouch(event.kind)) {
    text += " " + std::to_string(event.id) + " " + formatFloat(event.x) + " " + formatFloat(event.y);
  } else if (event.kind == InputEvent::Kind::KeyPressed || event.kind == InputEvent::Kind::KeyReleased ||
             event.kind == InputEvent::Kind::Callback || event.kind == InputEvent::Kind::ProfileSet ||
             event.kind == InputEvent::Kind::ProfileDelete) {
    text += " " + event.name;
    for (const std::string& a : event.args) text += " " + a;
  }
  return text;
}

// Stops at the first fault and names its line. out is cleared first and filled along the way, so
// after a false result it may hold part of the recording. Frames may repeat but not go down, and
// events of one frame keep their order in the file.
bool parseRecording(const std::string& text, Recording& out, std::string& error) {
  out = Recording();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool sawHeader = false, sawEnd = false;
  auto fail = [&](const std::string& reason) {
    error = "line " + std::to_string(number) + ": " + reason;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Splitting into words would drop a '\r' as white space anyway, but the profile line passes
    // its raw text on.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    if (!sawHeader) {
      if (w.size() != 2 || w[0] != "zephyrline-recording") return fail("not a zephyrline recording");
      if (w[1] != "1") return fail("recording version " + w[1] + " is not known (1 is)");
      sawHeader = true;
      continue;
    }
    if (sawEnd) return fail("nothing may follow the end line");
    if (w[0] == "profile") {
      // Takes the raw rest of the line instead of the split words, to keep white space inside the
      // JSON; 7 is the length of "profile".
      const std::string json = line.substr(line.find("profile") + 7);
      ProfileEntries profile;
      std::string why;
      if (!parseProfileJson(json, profile, why)) return fail("profile: " + why);
      out.profile = std::move(profile);
      continue;
    }
    long long n = 0;
    if (w[0] == "seed" || w[0] == "date" || w[0] == "tall" || w[0] == "end") {
      if (w.size() != 2) return fail(w[0] + " wants one value");
      if (w[0] == "seed") {
        if (w[1] == "none")
          out.seed.reset();
        else if (readWholeNumber(w[1], 0, 253402300799LL, n))
          out.seed = n;
        else
          return fail("bad seed '" + echoText(w[1]) + "'");
      } else if (w[0] == "date") {
        if (w[1] == "none")
          out.date.reset();
        else if (readWholeNumber(w[1], 10101, 99991231, n) && isCalendarDate(static_cast<int>(n)))
          out.date = static_cast<int>(n);
        else
          return fail("bad date '" + echoText(w[1]) + "'");
      } else if (w[0] == "tall") {
        if (w[1] != "0" && w[1] != "1") return fail("tall is 0 or 1");
        out.tall = w[1] == "1";
      } else {
        // The end may equal the last event's frame but not precede it: after an event at 120, "end
        // 119" is refused. Without events "end 0" is accepted.
        const long long last = out.entries.empty() ? 0 : out.entries.back().frame;
        if (!readWholeNumber(w[1], last, 100000000, n))
          return fail("bad frame count '" + echoText(w[1]) + "'");
        out.endFrame = n;
        sawEnd = true;
      }
      continue;
    }
    Recording::Entry entry;
    entry.line = number;
    const long long last = out.entries.empty() ? 1 : out.entries.back().frame;
    if (!readWholeNumber(w[0], 1, 100000000, entry.frame))
      return fail("unknown record '" + echoText(w[0]) + "'");
    if (entry.frame < last) return fail("frame " + w[0] + " comes before frame " + std::to_string(last));
    if (w.size() < 2) return fail("frame " + w[0] + " has no event");
    bool known = false;
    for (const KindName& k : kKindNames) {
      if (w[1] == k.name) {
        entry.event.kind = k.kind;
        known = true;
      }
    }
    if (!known) return fail("unknown event '" + echoText(w[1]) + "'");
    const InputEvent::Kind kind = entry.event.kind;
    if (isTouch(kind)) {
      long long id = 0;
      if (w.size() != 5 || !readWholeNumber(w[2], 0, 1000000, id) || !readFloat(w[3], entry.event.x) ||
          !readFloat(w[4], entry.event.y)) {
        return fail(w[1] + " wants a finger number and two coordinates");
      }
      entry.event.id = static_cast<int>(id);
    } else if (kind == InputEvent::Kind::KeyPressed || kind == InputEvent::Kind::KeyReleased) {
      if (w.size() != 3 || (w[2] != "back" && w[2] != "menu"))
        return fail(w[1] + " wants the key back or menu");
      entry.event.name = w[2];
    } else if (kind == InputEvent::Kind::Callback) {
      if (w.size() < 3) return fail("callback wants a name");
      entry.event.name = w[2];
      entry.event.args.assign(w.begin() + 3, w.end());
    } else if (kind == InputEvent::Kind::ProfileSet) {
      // Filled only to check that the text is a valid value; the event keeps the text itself.
      engine::UserDefault::Entry value;
      if (w.size() != 4 || !parseProfileValue(w[3], value))
        return fail("profile-set wants a key and a value (true, false or a whole number)");
      if (!profileKeyFault(w[2]).empty())
        return fail("profile-set: key '" + echoText(w[2]) + "' " + profileKeyFault(w[2]));
      entry.event.name = w[2];
      entry.event.args = {w[3]};
    } else if (kind == InputEvent::Kind::ProfileDelete) {
      if (w.size() != 3) return fail("profile-delete wants one key");
      if (w[2].find('\0') != std::string::npos)
        return fail("profile-delete: key '" + echoText(w[2]) + "' holds a NUL byte");
      entry.event.name = w[2];
    } else if (w.size() != 2) {
      return fail(w[1] + " takes nothing after it");
    }
    out.entries.push_back(entry);
  }
  if (!sawHeader) {
    number = 1;
    return fail("not a zephyrline recording (empty)");
  }
  // Every session writes its end line last; without it the file was cut short, and a replay
  // of what is left would pass for the whole session.
  if (!sawEnd) return fail("the recording stops here without its end line (cut short)");
  return true;
}

// Closes the file without an end line, so a session that did not reach finish leaves a recording
// that parseRecording refuses as cut short.
RecordingWriter::~RecordingWriter() {
  if (m_file != nullptr) std::fclose(m_file);
}

// Keeps the first failure only. Call it right after the failing operation, while errno still holds
// the reason.
void RecordingWriter::noteFailure() {
  if (m_error.empty()) m_error = "cannot write the recording " + m_path + ": " + std::strerror(errno);
}

bool RecordingWriter::open(const std::string& path, const Recording& header, std::string& error) {
  if (m_file != nullptr) std::fclose(m_file);
  m_path = path;
  m_error.clear();
  m_file = std::fopen(path.c_str(), "w");
  if (m_file == nullptr) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  // The chain stops at the first failure, so errno belongs to that step. The flush is part of it
  // because fprintf may only fill the buffer, and a full disk would then show up later.
  const bool written =
      std::fprintf(m_file, "zephyrline-recording 1\n") >= 0 &&
      std::fprintf(m_file, "seed %s\n", header.seed ? std::to_string(*header.seed).c_str() : "none") >= 0 &&
      std::fprintf(m_file, "date %s\n", header.date ? std::to_string(*header.date).c_str() : "none") >= 0 &&
      std::fprintf(m_file, "tall %d\n", header.tall ? 1 : 0) >= 0 &&
      (!header.profile ||
       std::fprintf(m_file, "profile %s\n", formatProfileJson(*header.profile).c_str()) >= 0) &&
      std::fflush(m_file) == 0;
  if (!written) {
    // A file that takes nothing (a full disk) is refused at once, before the session runs.
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    std::fclose(m_file);
    m_file = nullptr;
    return false;
  }
  return true;
}

// Does nothing when no file is open. Flushing after each event hands it to the system at once, so
// it survives a crash of the program. A failure is only noted here and reported by finish. The
// frame must not go down from call to call, or parseRecording refuses the file.
void RecordingWriter::write(long long frame, const InputEvent& event) {
  if (m_file == nullptr) return;
  if (std::fprintf(m_file, "%lld %s\n", frame, formatEvent(event).c_str()) < 0 || std::fflush(m_file) != 0)
    noteFailure();
}

bool RecordingWriter::finish(long long frames) {
  // A repeated call gives the first one's answer again, from the error that was kept.
  if (m_file == nullptr) return m_error.empty();
  if (std::fprintf(m_file, "end %lld\n", frames) < 0 || std::fflush(m_file) != 0) noteFailure();
  // Closing can fail as well and counts as a failed recording. The pointer is cleared either way,
  // so the destructor does not close the file again.
  if (std::fclose(m_file) != 0) noteFailure();
  m_file = nullptr;
  return m_error.empty();
}

}  // namespace host
