#pragma once

#include <string>

namespace engine {

class Node;
class Widget;

/// Helpers for trees loaded from layout files.
class LayoutHelper {
 public:
  /// Lays the tree below `node` out again: every widget below it with a percent size or position
  /// takes it from its parent's current content size, parents before children (so a percent-sized
  /// panel passes its new size on). Nodes that are not widgets keep their size and position but
  /// their subtrees are laid out too. Call it after changing a content size; a null node is
  /// ignored.
  static void doLayout(Node* node);

  /// The first widget named `name` in the tree of `root` (the root itself first, then depth first
  /// in child order), or null with a log line. Nodes of that name that are not widgets are passed
  /// over.
  static Widget* seekWidgetByName(Node* root, const std::string& name);

  /// The first widget below `root` (not the root itself) whose tag is `tag`, depth first, or null.
  static Widget* seekWidgetByTag(Node* root, int tag);
};

}  // namespace engine
