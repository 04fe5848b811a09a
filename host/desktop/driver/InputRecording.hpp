#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/UserDefault.hpp"

namespace host {

/// One piece of input that the host hands to the game before a frame.
struct InputEvent {
  enum class Kind {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    KeyPressed,  ///< `name` is the key: "back" or "menu"
    KeyReleased,
    Background,     ///< the program goes to the background
    Foreground,     ///< the program returns to the foreground
    Callback,       ///< platform callback `name` with `args`
    ProfileSet,     ///< profile key `name` takes the value `args[0]` ("true", "false", a whole number)
    ProfileDelete,  ///< profile key `name` is deleted
  };
  Kind kind = Kind::TouchBegan;
  int id = 0;          ///< finger (touches)
  float x = 0, y = 0;  ///< design units (touches)
  std::string name;
  std::vector<std::string> args;

  bool operator==(const InputEvent& o) const {
    return kind == o.kind && id == o.id && x == o.x && y == o.y && name == o.name && args == o.args;
  }
};

/// The input of a session, frame by frame, with what else a replay needs to reproduce it.
///
/// File format (text, one record a line):
///   zephyrline-recording 1
///   seed N | seed none        the fixed clock of the session
///   date YYYYMMDD | date none the fixed day of the session
///   tall 0 | tall 1           the screen shape
///   profile {JSON}            optional: the profile the session started from (--profile), one
///                             line of JSON as a profile file holds it
///   FRAME EVENT...            input handed over before frame FRAME (1-based), in order:
///                             touch-began|touch-moved|touch-ended|touch-cancelled ID X Y,
///                             key-pressed|key-released KEY, background, foreground,
///                             callback NAME ARGS..., profile-set KEY VALUE,
///                             profile-delete KEY
///   end FRAMES                the session ran FRAMES frames in all
/// Lines starting with '#' are comments. Coordinates are written so that they read back as the
/// same float.
struct Recording {
  struct Entry {
    long long frame = 0;
    InputEvent event;
    int line = 0;  ///< the line of the recording it was read from (0 when not read from one)
  };
  std::optional<long long> seed;
  std::optional<int> date;
  bool tall = false;
  /// The profile the session started from: the one it was seeded with (--profile), else the
  /// store's as the session found it. Unset in a recording made before recordings kept it.
  std::optional<std::vector<engine::UserDefault::Entry>> profile;
  std::vector<Entry> entries;  ///< frames never decrease
  /// Frames of the session (the "end" line; parseRecording refuses a recording without one).
  std::optional<long long> endFrame;
};

/// One event as written after its frame number ("touch-began 0 540 960").
std::string formatEvent(const InputEvent& event);

/// Reads a recording. False with `error` ("line N: reason") when the text is not one, or when it
/// stops without its end line (a recording cut short is damaged: N is the last line it holds).
bool parseRecording(const std::string& text, Recording& out, std::string& error);

/// Writes a recording as the session goes: the header when opened, each event as it happens
/// (flushed, so a session that dies keeps what it had), the end line last.
class RecordingWriter {
 public:
  RecordingWriter() = default;
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  /// Creates (replaces) the file and writes the header. False with `error` when it cannot.
  bool open(const std::string& path, const Recording& header, std::string& error);
  /// Whether a file is open.
  bool isOpen() const { return m_file != nullptr; }
  /// Appends an event handed over before `frame`. A failure to write is kept for finish.
  void write(long long frame, const InputEvent& event);
  /// Writes the end line and closes the file. False when any part of the recording could not be
  /// written (a full disk, ...); getError then says why.
  bool finish(long long frames);
  /// The first failure to write since open ("cannot write the recording PATH: reason"), or "".
  const std::string& getError() const { return m_error; }

 private:
  void noteFailure();

  std::FILE* m_file = nullptr;
  std::string m_path;
  std::string m_error;
};

}  // namespace host
