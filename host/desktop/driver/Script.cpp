/*
 * Turns script text into a flat list of steps, or into the line and reason of the first refusal.
 * Each line is split into words, the first word picks a branch, and that branch appends its step
 * only when it found no reason to refuse. Whether a finger is down is carried from line to line,
 * so the order of touch steps is settled here, before anything is played. Names, node paths and
 * profile values are checked by helpers or by the predicates passed in, but stay text in the step.
 */
#include "host/desktop/driver/Script.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "host/desktop/driver/EchoText.hpp"
#include "host/desktop/driver/NodePath.hpp"
#include "host/desktop/driver/ProfileSeed.hpp"

namespace host {

namespace {

// A '#' starts a comment only at the head of a word: "wait 5 #pause" gives two words, while
// "Button#2" stays whole. There is no quoting, so a file name or an argument cannot contain a
// space.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    if (word[0] == '#') break;
    words.push_back(word);
  }
  return words;
}

// The whole word must be used up by strtod, so "12px" is refused while "1e3" gives 1000. Values
// beyond 1e7 either way are refused too, and `out` is written only on success.
bool parseNumber(const std::string& text, float& out) {
  if (text.empty()) return false;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (errno == ERANGE || end == nullptr || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e7)
    return false;
  out = static_cast<float>(value);
  return true;
}

// Only digits pass, so "-1" and "+5" are refused. The limit of nine characters keeps atoll from
// overflowing; "100000000" just fits, and "100000001" fails the last comparison.
bool parseFrames(const std::string& text, long long& out) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  out = std::atoll(text.c_str());
  return out <= 100000000;
}

}  // namespace

ParsedScript parseScript(const std::string& text,
                         const std::function<bool(const std::string&)>& isKnownCallback,
                         const std::function<bool(const std::string&)>& isKnownSdkCall) {
  ParsedScript result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool fingerDown = false;
  // Drops the steps gathered so far, so a refused script never hands over its first half. `number`
  // is captured by reference and therefore names the line being read at the time of the call.
  auto refuse = [&](const std::string& reason) {
    result.ok = false;
    result.errorLine = number;
    result.error = reason;
    result.steps.clear();
    return result;
  };
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so that the number matches the line in
    // the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = splitWords(line);
    if (w.empty()) continue;
    const std::string& verb = w[0];
    const std::size_t argc = w.size() - 1;
    ScriptStep step;
    step.line = number;

    // A point "X Y" or a node path, for the touch steps.
    auto readTarget = [&](ScriptStep& s) -> std::string {
      // One word is a node path, two are a point. The parsed path is used only to check the
      // syntax; the step keeps the text, and `aim` keeps its default, Point, for two numbers.
      if (argc == 1) {
        std::vector<NodePathStep> path;
        std::string error;
        if (!parseNodePath(w[1], path, error)) return verb + ": " + error;
        s.aim = ScriptStep::Aim::Node;
        s.name = w[1];
        return "";
      }
      if (argc != 2) return verb + " wants X Y (design units) or the path of a node";
      if (!parseNumber(w[1], s.point.x) || !parseNumber(w[2], s.point.y)) {
        return verb + " wants two numbers X Y (design units), not '" + echoText(w[1] + " " + w[2]) + "'";
      }
      return "";
    };
    auto noArgs = [&]() { return argc == 0 ? std::string() : verb + " takes nothing after it"; };

    std::string reason;
    if (verb == "wait") {
      step.kind = ScriptStep::Kind::Wait;
      if (argc != 1 || !parseFrames(w[1], step.frames))
        reason = "wait wants one whole number of frames (0 to 100000000)";
      if (reason.empty()) result.steps.push_back(step);
    } else if (verb == "tap" || verb == "press") {
      step.kind = ScriptStep::Kind::Press;
      reason = readTarget(step);
      // A script has a single finger, so a tap is refused as well while a press is being held.
      if (reason.empty() && fingerDown) reason = verb + " while a finger is down (release it first)";
      if (reason.empty()) {
        result.steps.push_back(step);
        // "tap 10 20" becomes a Press at (10, 20) and a Release without a target, which lifts the
        // finger where the press put it, even if the node has moved since. `fingerDown` stays
        // false because the pair is complete.
        if (verb == "tap") {
          ScriptStep lift;
          lift.kind = ScriptStep::Kind::Release;
          lift.aim = ScriptStep::Aim::Finger;
          lift.line = number;
          result.steps.push_back(lift);
        } else {
          fingerDown = true;
        }
      }
    } else if (verb == "move") {
      step.kind = ScriptStep::Kind::Move;
      if (argc != 2 || !parseNumber(w[1], step.point.x) || !parseNumber(w[2], step.point.y)) {
        reason = "move wants two numbers X Y (design units)";
      } else if (!fingerDown) {
        reason = "move without a finger down (press first)";
      }
      if (reason.empty()) result.steps.push_back(step);
    } else if (verb == "release") {
      step.kind = ScriptStep::Kind::Release;
      if (argc == 0)
        step.aim = ScriptStep::Aim::Finger;
      else
        reason = readTarget(step);
      if (reason.empty() && !fingerDown) reason = "release without a finger down (press first)";
      if (reason.empty()) {
        fingerDown = false;
        result.steps.push_back(step);
      }
    } else if (verb == "back" || verb == "background" || verb == "foreground") {
      step.kind = verb == "back"         ? ScriptStep::Kind::Back
                  : verb == "background" ? ScriptStep::Kind::Background
                                         : ScriptStep::Kind::Foreground;
      reason = noArgs();
      if (reason.empty()) result.steps.push_back(step);
    } else if (verb == "screenshot" || verb == "dump") {
      step.kind = verb == "dump" ? ScriptStep::Kind::Dump : ScriptStep::Kind::Screenshot;
      if (argc != 1) {
        reason = verb + " wants one file name";
      } else {
        step.name = w[1];
        result.steps.push_back(step);
      }
    } else if (verb == "callback") {
      step.kind = ScriptStep::Kind::Callback;
      if (argc < 1) {
        reason = "callback wants the name of a platform callback";
      } else if (isKnownCallback && !isKnownCallback(w[1])) {
        reason = "unknown platform callback '" + echoText(w[1]) + "'";
      } else {
        step.name = w[1];
        step.args.assign(w.begin() + 2, w.end());
        result.steps.push_back(step);
      }
    } else if (verb == "sdk") {
      step.kind = ScriptStep::Kind::Sdk;
      if (argc < 1) {
        reason = "sdk wants the name of an SDK call";
      } else if (isKnownSdkCall && !isKnownSdkCall(w[1])) {
        reason = "unknown SDK call '" + echoText(w[1]) + "'";
      } else {
        step.name = w[1];
        step.args.assign(w.begin() + 2, w.end());
        result.steps.push_back(step);
      }
    } else if (verb == "profile") {
      // Receives the parsed value only for the check; the step carries the word itself, which is
      // parsed again when it runs.
      engine::UserDefault::Entry value;
      if (argc >= 1 && w[1] == "set") {
        step.kind = ScriptStep::Kind::ProfileSet;
        if (argc != 3)
          reason = "profile set wants a key and a value";
        else if (!profileKeyFault(w[2]).empty())
          reason = "profile set: key '" + echoText(w[2]) + "' " + profileKeyFault(w[2]);
        else if (!parseProfileValue(w[3], value))
          reason = "profile set wants true, false or a whole number from -2147483648 to 2147483647, not '" +
                   echoText(w[3]) + "'";
      } else if (argc >= 1 && w[1] == "delete") {
        step.kind = ScriptStep::Kind::ProfileDelete;
        if (argc != 2)
          reason = "profile delete wants one key";
        else if (w[2].find('\0') != std::string::npos)  // a key that is not UTF-8 may go, to mend a profile
          reason = "profile delete: key '" + echoText(w[2]) + "' holds a NUL byte";
      } else {
        reason = "profile wants set KEY VALUE or delete KEY";
      }
      // Without a reason, w[2] is sure to exist, since both forms have checked their word count.
      // After "set KEY VALUE" the arguments hold the value; after "delete KEY" the range is empty.
      if (reason.empty()) {
        step.name = w[2];
        step.args.assign(w.begin() + 3, w.end());
        result.steps.push_back(step);
      }
    } else {
      reason = "unknown step '" + echoText(verb) + "'";
    }
    if (!reason.empty()) return refuse(reason);
  }
  // Reached only when every line passed, so an empty script is accepted with no steps.
  result.ok = true;
  return result;
}

}  // namespace host
