#pragma once

#include <string>
#include <vector>

#include "engine/storage/UserDefault.hpp"
#include "host/desktop/HostHooks.hpp"

namespace engine {
class Node;
}

namespace host {

/// The type name a dump shows for a node: its dynamic C++ class without the engine's namespace
/// ("Sprite", "LayerGradient", the game's "gameLayer").
std::string nodeTypeName(const engine::Node& node);

/// A node and everything below it, in drawing order:
///   {"type", "name", "tag", "z", "visible", "position": [x, y], "size": [w, h], "opacity",
///    "text" (only where a node text reader answers), "children": [...] (only when it has some)}
Json dumpNodeTree(const engine::Node& node);

/// The profile as a JSON object: each key with its value (true/false for bools, numbers for
/// integers), ordered by key.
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
