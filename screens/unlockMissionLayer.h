#pragma once

#include "engine/scene/Layer.hpp"

/// The notice that a head has just been unlocked.
class unlockMissionLayer : public engine::Layer {
 public:
  /// A new dialog for head `headId` (0 to 21), set up and autoreleased, or null.
  static unlockMissionLayer* create(int headId);
  /// Stores the head id and sets the dialog up.
  bool init(int headId);

  /// The head the dialog shows.
  int dialogHeadId = 0;
};
