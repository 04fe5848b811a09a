/*
 * Turns the live node tree, the stored profile and the session's counters into JSON text.
 * dumpNodeTree walks the nodes recursively, writes the common fields and lets addKindFields add
 * those of particular classes. dumpProfile flattens the stored entries into one object. formatDump
 * joins such parts, already built by its caller, with the frame counts.
 */
#include "host/desktop/driver/DumpWriter.hpp"

#include "engine/progress/ProgressTimer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/Widget.hpp"
#include "host/desktop/driver/EchoText.hpp"
#include "host/desktop/driver/HostHooks.hpp"
#include "host/desktop/driver/Utf8.hpp"

namespace host {

namespace {

Json pair(float a, float b) {
  return Json::array({a, b});
}

// The picture a node shows, as a layout file names it: "frame" (a sprite-frame cache name) or
// "file" (a picture file); nothing when it shows none by name.
void addPicture(Json& out, const std::string& name, engine::ImageSource source) {
  // No name means no key at all, so a reader of the dump can tell this from a picture with a name.
  if (name.empty()) return;
  out[source == engine::ImageSource::SPRITE_FRAME ? "frame" : "file"] = name;
}

// A frame name wins over a file name; a sprite with neither gets no picture key.
void addSpritePicture(Json& out, const engine::Sprite& sprite) {
  if (!sprite.getFrameName().empty())
    addPicture(out, sprite.getFrameName(), engine::ImageSource::SPRITE_FRAME);
  else
    addPicture(out, sprite.getFileName(), engine::ImageSource::FILE);
}

// What only some kinds of node have, in the order of the format.
void addKindFields(Json& out, const engine::Node& node) {
  // The tests are independent, not alternatives: a node that is of several of these kinds gets the
  // fields of each, such as a picture and the widget's switches.
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) addSpritePicture(out, *sprite);
  if (const auto* image = dynamic_cast<const engine::ImageView*>(&node))
    addPicture(out, image->getImageName(), image->getImageSource());
  if (const auto* button = dynamic_cast<const engine::Button*>(&node))
    addPicture(out, button->getShownImage().getName(), button->getShownImage().getSource());
  if (const auto* progress = dynamic_cast<const engine::ProgressTimer*>(&node)) {
    // The picture is that of the inner sprite; the percentage is written even when there is none.
    if (progress->getSprite() != nullptr) addSpritePicture(out, *progress->getSprite());
    out["percentage"] = progress->getPercentage();
  }
  if (const auto* skeleton = dynamic_cast<const engine::SkeletonAnimation*>(&node))
    out["animation"] = skeleton->getCurrentAnimationName();
  if (const auto* widget = dynamic_cast<const engine::Widget*>(&node)) {
    out["enabled"] = widget->isEnabled();
    out["touchEnabled"] = widget->isTouchEnabled();
  }
}

}  // namespace

// Recurses once per level of the tree. Invisible nodes are dumped too, with "visible" false, and
// children come in the order getChildren holds them at the time of the call.
Json dumpNodeTree(const engine::Node& node) {
  Json out;
  out["type"] = node.getTypeName();
  out["name"] = node.getName();
  out["tag"] = node.getTag();
  out["z"] = node.getLocalZOrder();
  out["visible"] = node.isVisible();
  out["position"] = pair(node.getPosition().x, node.getPosition().y);
  out["size"] = pair(node.getContentSize().width, node.getContentSize().height);
  out["scale"] = pair(node.getScaleX(), node.getScaleY());
  out["rotation"] = node.getRotation();
  out["opacity"] = node.getOpacity();
  const engine::Color3B& color = node.getColor();
  out["color"] = Json::array({color.r, color.g, color.b});
  // An empty text from a reader is still an answer and is written as ""; only when no reader
  // answers is the key left out.
  if (std::optional<std::string> text = readNodeText(node)) out["text"] = *text;
  addKindFields(out, node);
  if (!node.getChildren().empty()) {
    Json children = Json::array();
    for (const engine::Node* child : node.getChildren()) children.push_back(dumpNodeTree(*child));
    // Moved, so that a deep tree is not copied again at each level on the way up.
    out["children"] = std::move(children);
  }
  return out;
}

Json dumpProfile(const std::vector<engine::UserDefault::Entry>& entries) {
  // Starts as an object so that an empty profile shows as {} and not as null.
  Json profile = Json::object();
  for (const engine::UserDefault::Entry& e : entries) {
    // JSON holds only UTF-8: a key that is not (stored by an older build) shows escaped.
    const std::string key = isUtf8(e.key) ? e.key : escapeText(e.key);
    // The stored number alone does not tell the kinds apart: a 1 marked as bool shows as true, an
    // unmarked 1 stays 1. If a key comes twice, the later entry replaces the earlier.
    if (e.isBool)
      profile[key] = e.value != 0;
    else
      profile[key] = e.value;
  }
  return profile;
}

// Writes all six keys each time; a part the caller left unset shows as null, or as {} for the
// profile.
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
