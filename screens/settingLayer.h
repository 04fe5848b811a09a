#pragma once

#include "engine/scene/Layer.hpp"

namespace engine {
class Button;
class Ref;
}  // namespace engine

/// The settings screen opened from the home screen: the sound switch, the game's pages
/// (feedback e-mail, Twitter, Facebook, terms of service, privacy policy, the privacy centre),
/// and close. Through the privacy centre the player can have all player data deleted.
class settingLayer : public engine::Layer {
 public:
  /// A new settings screen, set up and autoreleased, or null when "Setting.csb" cannot be read.
  static settingLayer* create();

  /// Connects the privacy centre's delete-data and e-mail requests to DeleteData and
  /// OpenPrivacyEmail (once per process: the slots belong to the game, not to one screen).
  settingLayer();

  /// Loads "Setting.csb", paints its backdrop in the background's colour, shows the sound
  /// switch's state and attaches every button.
  bool init() override;

  /// The sound switch: flips "shengyin" (true is sound off), its look and both volumes.
  void btnSoundTouch(engine::Ref* sender, int type);
  /// Closes the screen.
  void btnCloseTouch(engine::Ref* sender, int type);
  /// The feedback e-mail.
  void btnEmailTouch(engine::Ref* sender, int type);
  /// The Twitter page.
  void btnTwitterTouch(engine::Ref* sender, int type);
  /// The Facebook page; unlocks head 2.
  void btnFacebookTouch(engine::Ref* sender, int type);
  /// The terms of service page.
  void btnTermsTouch(engine::Ref* sender, int type);
  /// The privacy policy page.
  void btnPrivacyTouch(engine::Ref* sender, int type);
  /// The privacy centre.
  void btnPrivacyCentreTouch(engine::Ref* sender, int type);

  /// Deletes every profile key of the player, asks the SDK to forget its own data, and half a
  /// second later ends the application. Called by the privacy centre from its own thread: the
  /// work is handed to the frame thread. The reason is not used.
  static void DeleteData(const char* reason);
  /// Opens the privacy feedback e-mail (from the privacy centre, on its own thread: handed to
  /// the frame thread).
  static void OpenPrivacyEmail(const char* text);

 private:
  void showSoundState(bool soundOff);

  engine::Button* m_soundButton = nullptr;  // owned by the layout tree
};
