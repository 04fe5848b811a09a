/*
 * Turns a node tree, the profile entries and the session's counters into JSON. The tree is walked
 * recursively from parent to children, and the finished parts meet in a DumpContent, which
 * formatDump writes out as text.
 */
#include "host/desktop/DumpWriter.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Node.hpp"
#include "host/desktop/HostHooks.hpp"

namespace host {

std::string nodeTypeName(const engine::Node& node) {
  const char* mangled = typeid(node).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  const std::string prefix = "engine::";
  // Tests the start of the name only: "engine::Sprite" becomes "Sprite", while "engine::" further
  // inside a name stays.
  if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  return name;
}

Json dumpNodeTree(const engine::Node& node) {
  Json out;
  out["type"] = nodeTypeName(node);
  out["name"] = node.getName();
  out["tag"] = node.getTag();
  out["z"] = node.getLocalZOrder();
  out["visible"] = node.isVisible();
  out["position"] = {node.getPosition().x, node.getPosition().y};
  out["size"] = {node.getContentSize().width, node.getContentSize().height};
  out["opacity"] = node.getOpacity();
  if (std::optional<std::string> text = readNodeText(node)) out["text"] = *text;
  if (!node.getChildren().empty()) {
    Json children = Json::array();
    for (const engine::Node* child : node.getChildren()) children.push_back(dumpNodeTree(*child));
    out["children"] = std::move(children);
  }
  return out;
}

Json dumpProfile(const std::vector<engine::UserDefault::Entry>& entries) {
  Json profile = Json::object();
  for (const engine::UserDefault::Entry& e : entries) {
    // Entries hold bools as numbers too, so the flag decides: a value of 1 becomes true for a bool
    // and stays 1 for an integer.
    if (e.isBool)
      profile[e.key] = e.value != 0;
    else
      profile[e.key] = e.value;
  }
  return profile;
}

std::string formatDump(const DumpContent& content) {
  Json out;
  out["frame"] = content.frame;
  out["engineFrames"] = content.engineFrames;
  out["gameState"] = content.gameState;
  out["score"] = content.score;
  out["profile"] = content.profile;
  out["scene"] = content.scene;
  return out.dump(2) + "\n";
}

}  // namespace host
