#pragma once
// What the soak of --soak reads of the running scene: the game's layers by their type (as dumps
// name them) and where their widgets are on the screen.

#include <string>
#include <vector>

#include "engine/base/Types.hpp"

namespace engine {
class Node;
}

namespace host {

/// The topmost layer of the type (its class as dumps name it, e.g. "overLayer") among the
/// children of `scene` and their children, where the game's layers lie; the one added last when
/// there are several (notices stack that way). Null when there is none.
engine::Node* findLayer(engine::Node& scene, const std::string& type);

/// The node that the path (as scripts write it, "Panel_1/Panel_2") leads to below `root`, when
/// it and all its ancestors are visible; otherwise null.
engine::Node* findShown(engine::Node& root, const std::string& path);

/// Every node named `name` below `root` that is shown (it and all its ancestors visible), depth
/// first in child order.
std::vector<engine::Node*> findAllShown(engine::Node& root, const std::string& name);

/// Whether the node and all its ancestors are visible.
bool isShown(const engine::Node& node);

/// The node's box on the screen, in design units (its content box through its transforms).
engine::Rect screenBox(const engine::Node& node);

/// The centre of screenBox.
engine::Vec2 screenCentre(const engine::Node& node);

}  // namespace host
