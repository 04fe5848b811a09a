#pragma once

#include <string>

namespace host {

/// The desktop's privacy centre, where a phone shows the platform's privacy web page: a dialog
/// over the window that says what the game keeps and where (`dataFolder`), names the privacy
/// policy (`policyAddress`), and offers "Delete my data" and "Cancel" (Return and Escape cancel).
/// Blocks until the player answers; true when they chose to delete. False, with a log line, when
/// no dialog can be shown.
bool askToDeletePlayerData(const std::string& policyAddress, const std::string& dataFolder);

}  // namespace host
