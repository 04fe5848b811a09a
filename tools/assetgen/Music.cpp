/*
 * Turns a text score into a loop of music. The score is read into chords, a tune and parts; its
 * notes are laid out three times in a row, written as one MIDI track, rendered to a WAV by
 * fluidsynth and cut down by sox to the middle pass. Time is counted in ticks until the last step,
 * which works out the same span in samples from the tempo. Each stage needs the file of the one
 * before, so the first failure ends the run.
 */
#include "tools/assetgen/Music.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "tools/assetgen/Picture.hpp"
#include "tools/assetgen/Sound.hpp"

namespace assetgen {

namespace {

// Also written into the MIDI header, so the synthesiser reads ticks at the scale used here.
constexpr int kTicksPerBeat = 480;
// The render and the cut both use this rate; if they differed, the sample count would no longer
// match one pass.
constexpr int kSampleRate = 44100;
constexpr int kRepeats = 3;  // rendered three times; the middle pass is the loop

// Times are in ticks from the start of the first pass, not of the note's own pass.
struct Note {
  int tick;
  int length;
  int channel;
  int key;
  int velocity;
};

// A part line has to give all four values, so these defaults do not stand in for a missing one.
struct Part {
  std::string style;  // bass, arp, pad, drums or melody
  int channel = 0;
  int program = 0;
  int velocity = 90;
};

// The chords alone set how long a pass lasts; the tune needs four beats per chord to fill it.
struct Score {
  int tempo = 120;
  std::vector<std::string> chords;           // one a bar
  std::vector<std::pair<int, double>> tune;  // (key or -1 for a rest, beats)
  std::vector<Part> parts;
};

// "C", "F#m", "Bb", "G7": the root's key in octave 3 and whether it is minor.
bool parseChord(const std::string& name, int& root, bool& minor) {
  // Semitones above C. With 48 added, "F#m" gives 48 + 5 + 1 = 54 and minor, and "Bb" gives 48 +
  // 11 - 1 = 58.
  static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                            {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.empty() || steps.count(name[0]) == 0) return false;
  root = 48 + steps.at(name[0]);
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#') root += 1, ++i;
  if (i < name.size() && name[i] == 'b') root -= 1, ++i;
  minor = i < name.size() && name[i] == 'm';
  return true;
}

// "E5", "C#4", "Bb5": the MIDI key; "r" is a rest (-1).
bool parseKey(const std::string& name, int& key) {
  if (name == "r") return key = -1, true;
  int root = 0;
  bool minor = false;
  // The octave digit is cut off and the rest is read as a chord root, so a minor marking has to be
  // refused. An empty name fails here too, before its last character is read.
  if (!parseChord(name.substr(0, name.size() - 1), root, minor) || minor) return false;
  const char octave = name.back();
  if (octave < '0' || octave > '8') return false;
  // The chord's octave is taken out and the note's own put in: "E5" has root 52, so 52 - 48 + 12 *
  // 6 = 76.
  key = root - 48 + 12 * (octave - '0' + 1);
  return true;
}

bool readScore(const std::string& path, Score& score) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "zl_assetgen: cannot read the score %s\n", path.c_str());
    return false;
  }
  std::string line;
  int number = 0;
  // Captures by reference, so a message carries the line number reached at the time of the call.
  auto fail = [&](const char* why) {
    std::fprintf(stderr, "zl_assetgen: %s:%d: %s\n", path.c_str(), number, why);
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string word;
    // Only a # that opens the line's first word marks a comment; the sharps in chords and notes
    // come later in the line.
    if (!(words >> word) || word[0] == '#') continue;
    if (word == "tempo") {
      if (!(words >> score.tempo) || score.tempo < 40 || score.tempo > 240)
        return fail("tempo wants 40 to 240");
    } else if (word == "chords") {
      // Appends, so a long progression or tune can be spread over several lines.
      while (words >> word) {
        int root = 0;
        bool minor = false;
        if (!parseChord(word, root, minor)) return fail("not a chord");
        score.chords.push_back(word);
      }
    } else if (word == "tune") {
      while (words >> word) {
        const std::size_t colon = word.find(':');
        int key = 0;
        if (colon == std::string::npos || !parseKey(word.substr(0, colon), key))
          return fail("a note is KEY:BEATS");
        score.tune.emplace_back(key, std::stod(word.substr(colon + 1)));
      }
    } else if (word == "part") {
      Part part;
      if (!(words >> part.style >> part.channel >> part.program >> part.velocity)) {
        return fail("part wants STYLE CHANNEL PROGRAM VELOCITY");
      }
      score.parts.push_back(part);
    } else {
      return fail("a line starts with tempo, chords, tune or part");
    }
  }
  // The tune may be empty: a melody part then adds no notes, while a pass without chords would
  // have no length.
  if (score.chords.empty() || score.parts.empty()) {
    std::fprintf(stderr, "zl_assetgen: %s has no chords or no parts\n", path.c_str());
    return false;
  }
  return true;
}

// The notes of one pass of the score, starting at `start` ticks.
void addPass(const Score& score, int start, std::vector<Note>& notes) {
  const int bar = 4 * kTicksPerBeat, eighth = kTicksPerBeat / 2;
  for (const Part& p : score.parts) {
    if (p.style == "melody") {
      int t = start;
      for (const auto& [key, beats] : score.tune) {
        // Rounds to the nearest tick, so 1.5 beats become 720.
        const int length = static_cast<int>(beats * kTicksPerBeat + 0.5);
        // The note sounds for nine tenths of its length, 432 of a beat's 480 ticks, which parts it
        // from the next. Time still moves on by the full length, for rests as well.
        if (key >= 0) notes.push_back({t, length * 9 / 10, p.channel, key, p.velocity});
        t += length;
      }
      continue;
    }
    for (std::size_t b = 0; b < score.chords.size(); ++b) {
      int root = 0;
      bool minor = false;
      parseChord(score.chords[b], root, minor);
      const int third = root + (minor ? 3 : 4), fifth = root + 7;
      const int t0 = start + static_cast<int>(b) * bar;
      if (p.style == "bass") {
        // For C (48) this plays 36, rest, 36, 43, 36, rest, 48, 43. The lowest root parseChord
        // gives is 47, so no real key is negative and -1 can mean a rest.
        const int pattern[8] = {root - 12, -1, root - 12, root - 5, root - 12, -1, root, root - 5};
        for (int i = 0; i < 8; ++i)
          if (pattern[i] >= 0)
            notes.push_back({t0 + i * eighth, eighth * 9 / 10, p.channel, pattern[i], p.velocity});
      } else if (p.style == "arp") {
        // Up the triad and back: C major gives 60, 64, 67, 72, 67, 64, 60, 55. Every second note
        // is 12 softer.
        const int up[8] = {root + 12,  third + 12, fifth + 12, root + 24,
                           fifth + 12, third + 12, root + 12,  fifth};
        for (int i = 0; i < 8; ++i)
          notes.push_back({t0 + i * eighth, eighth, p.channel, up[i], p.velocity - (i % 2) * 12});
      } else if (p.style == "pad") {
        // Ends 20 ticks before the bar does, so a key shared with the next chord is released
        // before it is struck again.
        for (int key : {root + 12, third + 12, fifth + 12})
          notes.push_back({t0, bar - 20, p.channel, key, p.velocity});
      } else if (p.style == "drums") {
        // Drums ignore the part's channel and use 9, counted from zero, which General MIDI keeps
        // for percussion; there the key picks the instrument.
        for (int i = 0; i < 8; ++i) {
          notes.push_back(
              {t0 + i * eighth, eighth / 2, 9, 42, p.velocity - 30 + (i % 2 == 0 ? 10 : 0)});  // hi-hat
          if (i == 0 || i == 4 || i == 5)
            notes.push_back({t0 + i * eighth, eighth, 9, 36, p.velocity});                           // kick
          if (i == 2 || i == 6) notes.push_back({t0 + i * eighth, eighth, 9, 38, p.velocity - 10});  // snare
        }
        if (b % 4 == 3)
          notes.push_back({t0 + 7 * eighth, eighth, 9, 39, p.velocity - 20});  // a clap into the next phrase
      }
    }
  }
}

// MIDI's variable-length number: seven bits a byte, highest first, with the top bit set on all but
// the last. The loop collects them lowest first and the output reverses them: 480 becomes 0x83
// 0x60.
void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t bytes[5];
  int n = 0;
  bytes[n++] = v & 0x7f;
  while ((v >>= 7) != 0) bytes[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7f));
  while (n > 0) out.push_back(bytes[--n]);
}

// A format-0 MIDI file of the notes.
std::vector<std::uint8_t> midiFile(const Score& score, const std::vector<Note>& notes) {
  struct Event {
    int tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Event> events;
  // Tempo is stored as microseconds per beat in three bytes. 120 gives 500000, and the slowest
  // tempo readScore accepts, 40, gives 1500000, which still fits.
  const std::uint32_t usPerBeat = 60000000u / static_cast<std::uint32_t>(score.tempo);
  events.push_back({0,
                    0,
                    {0xff, 0x51, 0x03, std::uint8_t(usPerBeat >> 16), std::uint8_t(usPerBeat >> 8),
                     std::uint8_t(usPerBeat)}});
  for (const Part& p : score.parts) {
    if (p.style != "drums")
      events.push_back({0, 1, {std::uint8_t(0xc0 | p.channel), std::uint8_t(p.program)}});
  }
  for (const Note& n : notes) {
    events.push_back(
        {n.tick, 3, {std::uint8_t(0x90 | n.channel), std::uint8_t(n.key), std::uint8_t(n.velocity)}});
    // The order value lets a key that ends and restarts on one tick be released first; the other
    // way round, the release would cut off the new note.
    events.push_back({n.tick + n.length, 2, {std::uint8_t(0x80 | n.channel), std::uint8_t(n.key), 0}});
  }
  // Events equal in tick and order keep the order they were added in, so the file's bytes depend
  // only on the score.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<std::uint8_t> track;
  int last = 0;
  for (const Event& e : events) {
    // A track stores the time since the previous event, so the events must already be sorted or
    // the difference would go negative.
    putVarLen(track, static_cast<std::uint32_t>(e.tick - last));
    last = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  putVarLen(track, kTicksPerBeat * 8);  // two bars of silence for the last notes to ring out
  track.insert(track.end(), {0xff, 0x2f, 0x00});
  std::vector<std::uint8_t> file = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, kTicksPerBeat >> 8, kTicksPerBeat & 0xff,
      'M', 'T', 'r', 'k'};
  // The chunk's length goes before its data, highest byte first, so the track has to be complete,
  // end marker included.
  const std::uint32_t size = static_cast<std::uint32_t>(track.size());
  for (int shift : {24, 16, 8, 0}) file.push_back(static_cast<std::uint8_t>(size >> shift));
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace

bool makeMusic(const std::string& scorePath, const std::string& soundfont, const std::string& output,
               const std::string& work) {
  Score score;
  if (!readScore(scorePath, score)) return false;
  const int passTicks = static_cast<int>(score.chords.size()) * 4 * kTicksPerBeat;
  std::vector<Note> notes;
  for (int r = 0; r < kRepeats; ++r) addPass(score, r * passTicks, notes);
  const std::string midi = work + "/score.mid", wav = work + "/render.wav";
  // sox writes straight into the output's folder, so it must exist by then. An output without a
  // folder gives an empty path, which makeDirectories accepts.
  if (!makeDirectories(work) || !makeDirectories(parentOf(output))) return false;
  if (!writeFileIfChanged(midi, midiFile(score, notes))) return false;
  // Floating-point samples (no dither) and no chorus (its sweep does not repeat with the score):
  // the same score renders to the same samples, and every pass to the same sound.
  if (!runCommand("fluidsynth -q -n -i -r " + std::to_string(kSampleRate) +
                  " -C 0 -o audio.file.format=float -o synth.cpu-cores=1 -g 0.6 -F " + shellQuote(wav) + " " +
                  shellQuote(soundfont) + " " + shellQuote(midi))) {
    return false;
  }
  // The middle pass: it begins with the first pass's echoes and ends where the third begins, so
  // its end joins its start without a click.
  const long long beatsPerPass = static_cast<long long>(score.chords.size()) * 4;
  // Multiplies before dividing, so less than one sample is lost. Eight chords at tempo 120 are 32
  // beats: 32 * 60 * 44100 / 120 = 705600 samples, or 16 seconds.
  const long long samples = beatsPerPass * 60 * kSampleRate / score.tempo;
  // trim takes a start and a length, so the same count skips the first pass and keeps the second.
  // The gain then sets the peak to -3 dB.
  return runCommand("sox -V1 -R " + shellQuote(wav) + " -C 4 " + shellQuote(output) + " trim " +
                    std::to_string(samples) + "s " + std::to_string(samples) + "s gain -n -3");
}

}  // namespace assetgen
