#pragma once

#include "engine/scene/Node.hpp"

namespace engine {

/// A plain container for a screen's nodes. Its content size is the director's visible size when
/// it is set up; it ignores its anchor point for positioning (its lower-left corner sits at its
/// position) and its anchor is the centre (used for scaling and rotation only when the anchor is
/// not ignored).
class Layer : public Node {
 public:
  /// A new layer (autoreleased), or null.
  static Layer* create();

  bool init() override;
};

}  // namespace engine
