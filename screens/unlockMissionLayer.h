#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {
class Ref;
}

/// The notice that a head has just been unlocked: the head's picture and its unlock text, with
/// one button that closes it. Several may lie on top of one another; each closes by itself.
class unlockMissionLayer : public engine::Layer {
 public:
  /// A new notice for head `headId` (0 to 21), set up and autoreleased, or null when its layout
  /// cannot be loaded.
  static unlockMissionLayer* create(int headId);
  /// Stores the head id, tells the home screen to check its new-head marker, fills the texts and
  /// builds the notice.
  bool init(int headId);
  using engine::Layer::init;

  /// Fills `unlockTexts` with the 22 unlock texts in head-id order.
  void initParam();
  /// Builds the notice from "unlockMissionLayer.csb": entrance frames 0 to 32, the close button,
  /// the head's unlock text and picture. False when the layout cannot be loaded.
  bool initUI();

  /// The close button ("Button_1_0_0"), on the touch's end: the click sound, then the notice
  /// removes itself.
  void btnCloseTouch(engine::Ref* sender, engine::Widget::TouchEventType type);

  /// The head the notice shows.
  int dialogHeadId = 0;
  /// The unlock texts by head id.
  std::vector<std::string> unlockTexts;
};
