#pragma once

#include <string>
#include <vector>

#include "engine/storage/UserDefault.hpp"
#include "host/desktop/driver/HostHooks.hpp"

namespace engine {
class Node;
}

namespace host {

/// A node and everything below it, in drawing order. Every node has
///   "type"      its class as the game names it (Node::getTypeName: "Sprite", "gameLayer")
///   "name", "tag", "z" (local z order), "visible"
///   "position"  [x, y] of its anchor point in the parent's space; "size" [w, h] (design units)
///   "scale"     [sx, sy]; "rotation" degrees, clockwise
///   "opacity"   0-255 and "color" [r, g, b], its own (not the displayed ones)
/// and, where they apply:
///   "text"      the text it shows (where a node text reader answers: labels, texts, button titles)
///   "frame" or "file"   the picture it shows: a sprite-frame cache name or a picture file (sprites,
///               image views, the look a button shows, a progress timer's sprite); absent when it
///               shows none by name
///   "percentage"  a progress timer's, 0-100
///   "animation"   a skeleton's current animation ("" when none plays)
///   "enabled", "touchEnabled"   a widget's switches
///   "children"  [...], only when it has some
Json dumpNodeTree(const engine::Node& node);

/// The profile as a JSON object: each key with its value (true/false for bools, numbers for
/// integers), ordered by key. A key that is not UTF-8 shows as escapeText writes it.
Json dumpProfile(const std::vector<engine::UserDefault::Entry>& entries);

/// What a session dump is made of.
struct DumpContent {
  long long frame = 0;                  ///< frames the host has run
  unsigned long long engineFrames = 0;  ///< frames the director has run (it stops in the background)
  Json gameState;                       ///< null until the game provides one
  Json score;                           ///< null until the game provides one
  Json profile = Json::object();
  Json scene;  ///< null when no scene runs
};

/// The dump's text: one JSON object {"frame", "engineFrames", "gameState", "score", "profile",
/// "scene"}, indented by two spaces, keys in that order, ending with a newline. Equal content
/// gives equal bytes.
std::string formatDump(const DumpContent& content);

}  // namespace host
