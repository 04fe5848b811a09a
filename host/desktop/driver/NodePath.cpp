/*
 * Turns a slash-separated path into steps and walks a node tree along them. findNodeByPath parses
 * the whole path first, so a malformed one fails before a node is looked at; then the node found
 * by one step becomes the start of the next search. A match is final: the walk does not go back to
 * try another node that also fits an earlier step.
 */
#include "host/desktop/driver/NodePath.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/scene/Node.hpp"
#include "host/desktop/driver/EchoText.hpp"

namespace host {

namespace {

bool matches(const engine::Node& node, const NodePathStep& step) {
  return step.byTag ? node.getTag() == step.tag : node.getName() == step.name;
}

// The first node below `parent` that the step matches, depth first in child order.
engine::Node* findBelow(const engine::Node& parent, const NodePathStep& step) {
  for (engine::Node* child : parent.getChildren()) {
    if (matches(*child, step)) return child;
    if (engine::Node* found = findBelow(*child, step)) return found;
  }
  return nullptr;
}

std::string describe(const NodePathStep& step) {
  return step.byTag ? "tagged " + std::to_string(step.tag) : "named '" + echoText(step.name) + "'";
}

bool parseTag(const std::string& text, int& tag) {
  // Eleven characters hold the longest int, "-2147483648". Longer text is refused even where its
  // value would fit, such as "000000000012".
  if (text.empty() || text.size() > 11) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A minus sign counts only in front of something: "-3" passes, "-" and "3-" do not. This also
    // bars the leading blanks and plus sign that strtoll would take.
    if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-' && text.size() > 1)) return false;
  }
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  tag = static_cast<int>(value);
  return true;
}

}  // namespace

bool parseNodePath(const std::string& text, std::vector<NodePathStep>& steps, std::string& error) {
  steps.clear();
  std::size_t begin = 0;
  for (;;) {
    const std::size_t slash = text.find('/', begin);
    const std::string part =
        text.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
    // A trailing slash ends up here too: after "Panel_5/" the next round begins at the end of the
    // text and gets an empty part. So do an empty path and "a//b".
    if (part.empty()) {
      error = "node path '" + echoText(text) + "' has an empty step";
      steps.clear();
      return false;
    }
    NodePathStep step;
    if (part[0] == '@') {
      step.byTag = true;
      if (!parseTag(part.substr(1), step.tag)) {
        error = "node path '" + echoText(text) + "': '" + echoText(part) +
                "' wants a whole number after '@' (a tag)";
        steps.clear();
        return false;
      }
    } else {
      step.name = part;
    }
    steps.push_back(std::move(step));
    if (slash == std::string::npos) return true;
    begin = slash + 1;
  }
}

engine::Node* findNodeByPath(engine::Node& root, const std::string& path, std::string& error) {
  std::vector<NodePathStep> steps;
  if (!parseNodePath(path, steps, error)) return nullptr;
  // A successful parse leaves at least one step, so steps[0] exists.
  engine::Node* node = matches(root, steps[0]) ? &root : findBelow(root, steps[0]);
  if (node == nullptr) {
    error = "no node " + describe(steps[0]);
    return nullptr;
  }
  std::size_t walked = path.find('/');  // the end of the steps taken so far
  for (std::size_t i = 1; i < steps.size(); ++i) {
    engine::Node* next = findBelow(*node, steps[i]);
    if (next == nullptr) {
      error = "no node " + describe(steps[i]) + " below '" + echoText(path.substr(0, walked)) + "'";
      return nullptr;
    }
    node = next;
    // For "A/B/C", `walked` is 1 and then 3, so a failure at C reports "below 'A/B'".
    walked = path.find('/', walked + 1);
  }
  return node;
}

}  // namespace host
