/*
 * Shows a two-button SDL message box and turns the answer into a bool. Nothing is deleted here;
 * acting on the choice is left to the caller. A box that cannot be shown gives the same false as a
 * cancelled one.
 */
#include "host/desktop/driver/PrivacyCentre.hpp"

#include <SDL.h>

#include "engine/base/Log.hpp"

namespace host {

namespace {
constexpr int kCancel = 0;
constexpr int kDelete = 1;
}  // namespace

// `dataFolder` has to end in its separator, because the file name is appended to it directly in
// the text.
bool askToDeletePlayerData(const std::string& policyAddress, const std::string& dataFolder) {
  // The dialog does not wrap its lines.
  const std::string text =
      "Zephyrline keeps your progress on this computer only: your best and\n"
      "total scores, the rounds and the days you played, the heads you\n"
      "unlocked and the one you wear, the background's colour and the sound\n"
      "setting, in\n" +
      dataFolder +
      "UserDefault.sqlite\n\n"
      "Delete my data removes all of it and closes the game: at the next\n"
      "start you begin as a new player.\n\n"
      "The privacy policy: " +
      policyAddress;
  const SDL_MessageBoxButtonData buttons[] = {
      {0, kDelete, "Delete my data"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.window = SDL_GetKeyboardFocus();  // over the game's window, which the player just used
  box.title = "Privacy centre";
  // SDL gets plain pointers to the text and the buttons, so both must live until the box is
  // answered.
  box.message = text.c_str();
  box.numbuttons = static_cast<int>(SDL_arraysize(buttons));
  box.buttons = buttons;
  int chosen = kCancel;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    engine::logPrint(engine::LogPriority::WARN, "host",
                     "PrivacyCentre.cpp: the privacy centre cannot be shown: %s", SDL_GetError());
    return false;
  }
  // Compared with kDelete exactly, so an answer that is no button's id counts as a cancel.
  return chosen == kDelete;
}

}  // namespace host
