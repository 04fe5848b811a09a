#pragma once

#include <string>

#include "engine/base/Types.hpp"

namespace engine {

class Node;
class Timeline;
struct LayoutDocument;

/// Makes node trees and timelines from layout files (the format is in docs/layout-format.md).
///
/// Files are looked up through FileUtils and read once: the parsed file is kept by its full path
/// and every later load builds a fresh tree from it. Layout files keep the names the game loads
/// ("gameLayer.csb", ...); their content is JSON.
///
/// Faults: a missing or malformed file gives null with a log line naming the file and the cause.
/// A picture or sprite frame that the file names but that cannot be found gives a log line naming
/// the file and the node, and the node is made without that picture, so the rest of the layout
/// still works. Use from the frame thread only.
class LayoutLoader {
 public:
  /// A new tree (autoreleased root) from the file, at the sizes the file gives; percent sizes
  /// and positions are applied against the root's size. Null with a log line on failure.
  static Node* createNode(const std::string& filename);
  /// As above, loaded at `size` ("at the visible size"): the root takes that content size, then
  /// the percent sizes and positions below it are applied.
  static Node* createNode(const std::string& filename, const Size& size);
  /// As above, at the director's visible size.
  static Node* createNodeWithVisibleSize(const std::string& filename);
  /// A new tree built from an already read document (null for a null document); `size` as
  /// above, or none when null.
  static Node* createNode(const LayoutDocument& document, const Size* size = nullptr);

  /// A new timeline action (autoreleased) for the file's timeline, not yet playing: set what to
  /// play with gotoFrameAndPlay and run it on the layout's root. A new action each call. A file
  /// without a timeline gives an empty one. Null with a log line when the file cannot be read.
  static Timeline* createTimeline(const std::string& filename);

  /// Forgets the files read so far (the next load reads the file again).
  static void purgeCache();
};

}  // namespace engine
