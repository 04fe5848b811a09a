#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.hpp"

namespace host {

/// One step of a session script.
struct ScriptStep {
  enum class Kind {
    Wait,        ///< run `frames` frames
    Press,       ///< put the script's finger down at the aim (1 frame)
    Move,        ///< move the finger that is down to `point` (1 frame)
    Release,     ///< lift the finger, where it is or at the aim (1 frame)
    Back,        ///< press and release the back key (1 frame)
    Background,  ///< the program goes to the background (no frame)
    Foreground,  ///< the program returns to the foreground (no frame)
    Screenshot,  ///< write a PNG of what is shown to file `name` (no frame)
    Dump,        ///< write a JSON dump to file `name` (no frame)
    Callback,    ///< deliver the platform callback `name` with `args` (no frame)
    Sdk,         ///< make the call `name` into the platform SDK with `args` (no frame)
    ProfileSet,  ///< store the value `args[0]` ("true", "false", a whole number) under key `name` (no frame)
    ProfileDelete,  ///< delete key `name` from the profile (no frame)
  };
  Kind kind = Kind::Wait;
  /// Line of the script (1-based) the step came from; a `tap` gives a Press and a Release with
  /// the same line.
  int line = 0;
  long long frames = 0;
  /// Where a touch step puts the finger.
  enum class Aim {
    Finger,  ///< where the finger is (a release without a target)
    Point,   ///< at `point`
    Node,    ///< on the centre of the node that the path `name` leads to (see NodePath.hpp)
  };
  Aim aim = Aim::Point;
  /// Design units.
  engine::Vec2 point;
  /// Node path, file name, callback name, SDK call name or profile key.
  std::string name;
  std::vector<std::string> args;
};

/// A script read from text, or the first reason it was refused.
struct ParsedScript {
  bool ok = false;
  std::vector<ScriptStep> steps;
  int errorLine = 0;  ///< 1-based line of the refused step
  std::string error;  ///< why it was refused
};

/// Reads a script: one step a line; blank lines and everything from a word starting with '#' to
/// the end of the line are skipped. Steps:
///   wait N | tap X Y | tap PATH | press X Y | press PATH | move X Y | release |
///   release X Y | release PATH | back | background | foreground | screenshot FILE | dump FILE |
///   callback NAME [ARGS...] | sdk NAME [ARGS...] | profile set KEY VALUE | profile delete KEY
/// A PATH leads to a node by names and tags ("Button_5", "Panel_5/Button_5", "@12"; see
/// parseNodePath); its syntax is checked here, the node is looked up when the step runs.
/// Numbers are checked (frames a whole number up to 100000000, points finite), a finger must be
/// down for `move` and `release` and up for `press` and `tap`, a callback must be one that
/// `isKnownCallback` accepts and an SDK call one that `isKnownSdkCall` accepts (each when
/// given), a profile value true, false or a whole number that the store holds. The first bad line stops the
/// reading.
ParsedScript parseScript(const std::string& text,
                         const std::function<bool(const std::string&)>& isKnownCallback,
                         const std::function<bool(const std::string&)>& isKnownSdkCall = nullptr);

}  // namespace host
