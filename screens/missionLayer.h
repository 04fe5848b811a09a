#pragma once

#include "engine/scene/Layer.hpp"

/// The mission dialog of one head.
class missionLayer : public engine::Layer {
 public:
  /// A new dialog for head `headId` (0 to 21), set up and autoreleased, or null.
  static missionLayer* create(int headId);
  /// Stores the head id and sets the dialog up.
  bool init(int headId);

  /// The head the dialog shows.
  int dialogHeadId = 0;
};
