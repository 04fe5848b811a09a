/*
 * Makes a layout's node tree and its timeline through separate loader calls on the same file name,
 * then runs the timeline as an action on the node.
 */
#include "game/LayoutFrames.h"

#include "engine/scene/Node.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Timeline.hpp"

void playLayoutFrames(engine::Node* node, const char* layoutFile, int firstFrame, int lastFrame) {
  if (engine::Timeline* timeline = engine::LayoutLoader::createTimeline(layoutFile)) {
    timeline->gotoFrameAndPlay(firstFrame, lastFrame, false);
    node->runAction(timeline);
  }
}

engine::Node* addLayoutWithEntrance(engine::Node* parent, const char* layoutFile, int firstFrame,
                                    int lastFrame) {
  engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(layoutFile);
  if (root == nullptr) return nullptr;
  parent->addChild(root);
  // A missing timeline does not undo the load: the root stays under its parent and is still
  // returned.
  playLayoutFrames(root, layoutFile, firstFrame, lastFrame);
  return root;
}
