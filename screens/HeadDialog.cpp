/*
 * Loads a dialog's layout and puts one head's picture into it; load hands back the panel that
 * showHeadPicture then searches.
 */
#include "screens/HeadDialog.h"

#include "engine/base/Log.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "game/LayoutFrames.h"
#include "screens/Missions.h"
#include "state/Heads.h"

namespace {

constexpr int kEntranceFirstFrame = 0;

}  // namespace

bool HeadDialog::load(engine::Node* dialog, const char* dialogName, const char* layoutFile,
                      int lastEntranceFrame, engine::Node*& panel) {
  // Cleared first, so a failed load leaves no old pointer with the caller.
  panel = nullptr;
  engine::Node* root = addLayoutWithEntrance(dialog, layoutFile, kEntranceFirstFrame, lastEntranceFrame);
  if (root == nullptr) return false;
  panel = root->getChildByName("Panel_1");
  if (panel == nullptr) engine::log("%s: \"%s\" has no panel \"Panel_1\"", dialogName, layoutFile);
  // True even without the panel, because the layout is already attached; callers must test panel
  // separately.
  return true;
}

void HeadDialog::showHeadPicture(engine::Node* panel, int headId) {
  if (auto* image =
          dynamic_cast<engine::ImageView*>(engine::LayoutHelper::seekWidgetByName(panel, "Image_2"))) {
    image->loadTexture(Heads::frameName(headId), engine::ImageSource::SPRITE_FRAME);
  }
}
