#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {
class Ref;
}

/// The mission dialog of a locked head, opened from the shop: the head's picture, its mission
/// text, a close and an OK button, and for some missions an action button (follow the game's
/// Facebook or Instagram page, or go and play).
class missionLayer : public engine::Layer {
 public:
  /// A new dialog for head `headId` (0 to 21), set up and autoreleased, or null when its layout
  /// cannot be loaded.
  static missionLayer* create(int headId);
  /// Stores the head id, fills the texts and builds the dialog.
  bool init(int headId);
  using engine::Layer::init;

  /// Fills `missionTexts` with the 22 mission texts in head-id order.
  void initParam();
  /// Builds the dialog from "missionLayer.csb": entrance frames 0 to 25, the three buttons, the
  /// head's mission text and picture. False when the layout cannot be loaded.
  bool initUI();

  /// Close ("Button_3"), on the touch's end: the click sound, the dialog goes, the shop refreshes.
  void btnCloseTouch(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// OK ("Button_1_0_0"), on the touch's end: the dialog goes, the shop refreshes. No sound.
  void btnOkTouch(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// The action button ("Button_1_0"), on the touch's end. Heads 5 and 6 open the game's
  /// Facebook or Instagram page and unlock the head at once; heads 7 to 21 close the dialog and
  /// the shop, back to the home screen to play; heads 0 to 4 do nothing. No sound.
  void btnMissionTouch(engine::Ref* sender, engine::Widget::TouchEventType type);

  /// The head the dialog shows.
  int dialogHeadId = 0;
  /// The mission texts by head id.
  std::vector<std::string> missionTexts;
};
