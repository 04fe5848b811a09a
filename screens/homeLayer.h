#pragma once

#include "engine/scene/Layer.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {
class Node;
class Ref;
}  // namespace engine

/// The home screen over the waiting game layer: the best score, the shop button with its
/// new-head marker, the tutorial button and the settings button. It has no start button: the
/// first touch on the game layer beneath starts the round and sends the home screen away.
class homeLayer : public engine::Layer {
 public:
  /// A new home screen, set up and autoreleased, or null when its set-up failed.
  static homeLayer* create();

  /// The buttons work; the game state becomes Home.
  homeLayer();
  /// Unregisters its messages.
  ~homeLayer() override;

  /// Builds the screen, then registers "MSG_REMOVE_HOME" and "MSG_HOME_CHECK_NEWHERO".
  bool init() override;

  /// Builds the screen from "homepage.csb": entrance frames 0 to 139, the three buttons, the
  /// new-head marker and "BEST " with the best score.
  void initUI();

  /// Shows the new-head marker when some head carries its new-flag, hides it otherwise.
  void msgCheckNewHero(engine::Ref* sender);
  /// The round has started: the buttons stop working, the exit frames 139 to 190 play and the
  /// screen removes itself 0.85 s later.
  void msgRemoveHome(engine::Ref* sender);

  /// The shop button, on the touch's end while the buttons work: the click sound, and the shop
  /// opens above the home screen.
  void btnShopTouch(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// The tutorial button, on the touch's end while the buttons work: the buttons stop working, a
  /// fade covers the screen, and 0.5 s later the home screen and the game layer go and the
  /// tutorial starts.
  void btnHelpTouch(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// The settings button, on the touch's end while the buttons work: the click sound, and the
  /// settings screen opens above the home screen.
  void btnSettingTouch(engine::Ref* sender, engine::Widget::TouchEventType type);

  engine::Node* layoutRoot = nullptr;     ///< root of "homepage.csb" (owned by the layer)
  bool buttonsEnabled = true;             ///< the three buttons respond
  engine::Node* newHeadMarker = nullptr;  ///< "Image_1" on the shop button
};
