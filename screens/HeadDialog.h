#pragma once

namespace engine {
class Node;
}

/// The set-up the two head dialogs (missionLayer, unlockMissionLayer) share: their layouts have
/// the same shape, a panel "Panel_1" holding the head's picture "Image_2".
namespace HeadDialog {

/// Loads `layoutFile` at the visible size onto `dialog`, plays its entrance frames 0 to
/// `lastEntranceFrame` once, and sets `panel` to its panel "Panel_1" (null, with a log line naming
/// `dialogName`, when the layout has none). False, with nothing added, when the layout cannot be
/// loaded.
bool load(engine::Node* dialog, const char* dialogName, const char* layoutFile, int lastEntranceFrame,
          engine::Node*& panel);

/// Shows head `headId`'s picture from the sprite sheets in the panel's image "Image_2", when the
/// panel has one.
void showHeadPicture(engine::Node* panel, int headId);

}  // namespace HeadDialog
