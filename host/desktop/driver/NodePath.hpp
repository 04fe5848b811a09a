#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace host {

/// One step of a node path: a node's name, or its tag (written "@N").
struct NodePathStep {
  bool byTag = false;
  std::string name;  ///< the name (steps by name)
  int tag = 0;       ///< the tag (steps by tag)
};

/// Reads a node path as scripts write it: steps separated by '/', each a node name or '@' and a
/// whole number, the tag ("Panel_5/Button_5", "@12", "Panel_5/@3"). False with `error` when a
/// step is empty or a tag is not a whole number.
bool parseNodePath(const std::string& text, std::vector<NodePathStep>& steps, std::string& error);

/// The node a path leads to from `root`: the first step is `root` itself when it matches, else
/// the first match below it, depth first in child order (a child and its whole subtree come
/// before the next child); every later step is the first match below the node the step before
/// found. Null with `error` naming the step that found nothing ("no node named 'Button_5' below
/// 'Panel_5'") or the path's fault.
engine::Node* findNodeByPath(engine::Node& root, const std::string& path, std::string& error);

}  // namespace host
