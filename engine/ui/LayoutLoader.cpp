/*
 * Turns a parsed layout document into a live node tree or a timeline. A file name is resolved to
 * its full path and looked up in a shared document cache, and the file is read only on a miss. The
 * builder then makes the nodes recursively, setting up each one before its children are added.
 * Percent values need the final sizes, so they are applied once the tree is complete: first the
 * layout pass over the widgets, then the other nodes from a list the builder gathered.
 */
#include "engine/ui/LayoutLoader.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutDocument.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Timeline.hpp"

namespace engine {

namespace {

using Type = LayoutNodeDesc::Type;

// Keyed by full path, so two names that resolve to the same file share one document.
std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>> documents;
  return documents;
}

std::shared_ptr<const LayoutDocument> document(const std::string& filename) {
  const std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
  if (path.empty()) {
    logPrint(LogPriority::ERROR, "engine", "LayoutLoader.cpp: layout \"%s\" not found", filename.c_str());
    return nullptr;
  }
  auto& documents = cache();
  const auto it = documents.find(path);
  if (it != documents.end()) return it->second;
  // Log lines name the file as the game asked for it.
  std::shared_ptr<const LayoutDocument> read = LayoutDocument::load(filename);
  // A failed read is not stored, so the next request tries the file again.
  if (read != nullptr) documents.emplace(path, read);
  return read;
}

// A non-widget node whose percent values are applied once the tree has its sizes.
struct PendingPercent {
  Node* node;
  // Points into the document's own tree, so the document has to outlive the pending list.
  const LayoutNodeDesc* desc;
};

class Builder {
 public:
  explicit Builder(const std::string& source) : m_source(source) {}

  std::vector<PendingPercent> pending;

  // A child that cannot be made is left out with its whole subtree while its siblings are still
  // built. Null comes back only when this node itself fails.
  Node* build(const LayoutNodeDesc& d) {
    Node* node = make(d);
    if (node == nullptr) {
      logPrint(LogPriority::ERROR, "engine", "LayoutLoader.cpp: layout \"%s\": node \"%s\" could not be made",
               m_source.c_str(), d.name.c_str());
      return nullptr;
    }
    applyCommon(d, node);
    auto* scroll = dynamic_cast<ScrollView*>(node);
    for (const LayoutNodeDesc& c : d.children) {
      Node* child = build(c);
      if (child == nullptr) continue;
      // Calling through the ScrollView type makes the lookup of addChild start in that class,
      // whether or not its version overrides the one in Node.
      if (scroll != nullptr) {
        scroll->addChild(child, c.z);
      } else {
        node->addChild(child, c.z);
      }
    }
    return node;
  }

 private:
  // Whether the picture can be had; a log line naming the file and the node when not.
  bool available(const LayoutNodeDesc& d, const LayoutImage& image) {
    // An empty name means the layout asks for no picture, so this is not logged as an error.
    if (image.name.empty()) return false;
    bool found = false;
    if (image.source == ImageSource::SPRITE_FRAME) {
      found = SpriteFrameCache::getInstance()->getSpriteFrameByName(image.name) != nullptr;
    } else {
      // A texture already cached under this name is enough, even when no such file exists.
      found = TextureCache::getInstance()->getTextureForKey(image.name) != nullptr ||
              FileUtils::getInstance()->isFileExist(image.name);
    }
    if (!found) {
      logPrint(LogPriority::ERROR, "engine", "LayoutLoader.cpp: layout \"%s\": node \"%s\": no %s \"%s\"",
               m_source.c_str(), d.name.c_str(),
               image.source == ImageSource::SPRITE_FRAME ? "sprite frame" : "picture file",
               image.name.c_str());
    }
    return found;
  }

  Node* make(const LayoutNodeDesc& d) {
    switch (d.type) {
      case Type::NODE:
        // A plain node is made as a widget, so the layout pass can apply its percent size and
        // position.
        return Widget::create();
      case Type::SPRITE: {
        Sprite* sprite = nullptr;
        if (available(d, d.image)) {
          sprite = d.image.source == ImageSource::SPRITE_FRAME
                       ? Sprite::createWithSpriteFrameName(d.image.name)
                       : Sprite::create(d.image.name);
        }
        // Without its picture the sprite is still made, empty, so its name, tag, position and
        // children stay in the tree.
        return sprite != nullptr ? sprite : Sprite::create();
      }
      case Type::PANEL: {
        Panel* panel = Panel::create();
        if (panel != nullptr) setUpPanel(d, panel, false);
        return panel;
      }
      case Type::SCROLL_VIEW: {
        ScrollView* scroll = ScrollView::create();
        if (scroll == nullptr) return nullptr;
        setUpPanel(d, scroll, true);
        scroll->setDirection(d.direction);
        scroll->setScrollBarEnabled(d.scrollBar);
        return scroll;
      }
      case Type::BUTTON: {
        Button* button = Button::create();
        if (button == nullptr) return nullptr;
        // Set ahead of applyCommon, so the name is already in place while the pictures load.
        button->setName(d.name);
        // Has to come before the pictures load: the size from the layout is to win over the size
        // of the image.
        if (d.size) button->setSizeFollowsImage(false);
        if (available(d, d.normal)) button->loadTextureNormal(d.normal.name, d.normal.source);
        if (available(d, d.pressed)) button->loadTexturePressed(d.pressed.name, d.pressed.source);
        if (available(d, d.disabled)) button->loadTextureDisabled(d.disabled.name, d.disabled.source);
        if (!d.titleFont.empty()) button->setTitleFontName(d.titleFont);
        button->setTitleFontSize(d.titleFontSize);
        button->setTitleColor(d.titleColor);
        if (!d.title.empty()) button->setTitleText(d.title);
        return button;
      }
      case Type::TEXT: {
        // The text comes last, so it is laid out once, in its own area.
        Text* text = Text::create("", d.font, d.fontSize);
        if (text == nullptr) return nullptr;
        text->setTextColor(d.textColor);
        text->setTextHorizontalAlignment(d.hAlign);
        text->setTextVerticalAlignment(d.vAlign);
        if (d.size) text->setTextAreaSize(*d.size);
        text->setString(d.text);
        return text;
      }
      case Type::IMAGE_VIEW: {
        ImageView* image = ImageView::create();
        if (image == nullptr) return nullptr;
        image->setName(d.name);
        if (d.size) image->setSizeFollowsImage(false);
        if (available(d, d.image)) image->loadTexture(d.image.name, d.image.source);
        return image;
      }
    }
    return nullptr;
  }

  // Without a clipping entry in the layout the type decides: scroll views clip, panels do not.
  static void setUpPanel(const LayoutNodeDesc& d, Panel* panel, bool clipsByDefault) {
    if (d.backgroundColor) panel->setBackgroundColor(*d.backgroundColor);
    panel->setBackgroundColorOpacity(d.backgroundOpacity);
    panel->setClippingEnabled(d.clipping.value_or(clipsByDefault));
  }

  // Runs before the node has a parent or children, so percent values can only be stored here, not
  // worked out.
  void applyCommon(const LayoutNodeDesc& d, Node* node) {
    node->setName(d.name);
    node->setTag(d.tag);
    if (d.anchor) node->setAnchorPoint(*d.anchor);
    // Texts size themselves from their text area; sprites from their picture.
    const bool takesSize = d.type != Type::TEXT && d.type != Type::SPRITE;
    if (d.size && takesSize) node->setContentSize(*d.size);
    // The static cast holds because make() returns a ScrollView for this type.
    if (d.type == Type::SCROLL_VIEW && d.innerSize)
      static_cast<ScrollView*>(node)->setInnerContainerSize(*d.innerSize);
    node->setPosition(d.position);
    node->setScale(d.scaleX, d.scaleY);
    node->setRotation(d.rotation);
    node->setVisible(d.visible);
    node->setOpacity(d.opacity);
    node->setColor(d.color);
    if (auto* widget = dynamic_cast<Widget*>(node)) {
      if (d.percentPosition) widget->setPercentPosition(*d.percentPosition);
      if (d.percentSize && takesSize) widget->setPercentSize(*d.percentSize);
      if (d.touchEnabled) widget->setTouchEnabled(*d.touchEnabled);
      widget->setEnabled(d.enabled);
    } else if (d.percentPosition) {
      // Not a widget, so the layout pass will not place it; createNode does so from this list.
      // Until then it has the plain position set above.
      pending.push_back({node, &d});
    }
  }

  // A reference, not a copy: the string passed in must live as long as the builder.
  const std::string& m_source;
};

}  // namespace

Node* LayoutLoader::createNode(const std::string& filename) {
  // Holding the document here keeps the descriptions alive during the build, even if the cache is
  // purged meanwhile.
  std::shared_ptr<const LayoutDocument> doc = document(filename);
  return doc != nullptr ? createNode(*doc, nullptr) : nullptr;
}

Node* LayoutLoader::createNode(const std::string& filename, const Size& size) {
  std::shared_ptr<const LayoutDocument> doc = document(filename);
  return doc != nullptr ? createNode(*doc, &size) : nullptr;
}

Node* LayoutLoader::createNodeWithVisibleSize(const std::string& filename) {
  return createNode(filename, Director::getInstance()->getVisibleSize());
}

// A null size keeps the root size the layout gives. The caller must keep the document alive until
// this returns, since the builder and its pending list refer into it.
Node* LayoutLoader::createNode(const LayoutDocument& doc, const Size* size) {
  Builder builder(doc.sourceName);
  Node* root = builder.build(doc.root);
  if (root == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "LayoutLoader.cpp: layout \"%s\": the root could not be made",
             doc.sourceName.c_str());
    return nullptr;
  }
  // Must precede the layout pass, which takes the percentages of the root's children from this
  // size. The pass starts below the root, so a percent size on the root itself does not replace
  // it.
  if (size != nullptr) root->setContentSize(*size);
  LayoutHelper::doLayout(root);
  // Comes after the layout pass, because a parent that is a percent-sized widget has its final
  // size only then.
  for (const PendingPercent& p : builder.pending) {
    // The root can be in the list too; with no parent to measure against, it keeps its plain
    // position.
    if (p.node->getParent() == nullptr) continue;
    const Size& parent = p.node->getParent()->getContentSize();
    const Vec2& percent = *p.desc->percentPosition;
    // In a 480 by 320 parent, percentages of 50 and 25 give the position 240, 80.
    p.node->setPosition(parent.width * percent.x / 100, parent.height * percent.y / 100);
  }
  return root;
}

Timeline* LayoutLoader::createTimeline(const std::string& filename) {
  std::shared_ptr<const LayoutDocument> doc = document(filename);
  if (doc == nullptr) return nullptr;
  // Uses the same cached document as createNode, so a tree and its timeline need only one read of
  // the file while it stays cached.
  return Timeline::create(doc->timeline, doc->sourceName);
}

// Drops only the cache's own references; a document still held elsewhere lives on. Later requests
// read their files again.
void LayoutLoader::purgeCache() {
  cache().clear();
}

}  // namespace engine
