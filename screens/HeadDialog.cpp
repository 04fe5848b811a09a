#include "screens/HeadDialog.h"

#include "engine/base/Log.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Timeline.hpp"
#include "screens/Missions.h"

namespace {

constexpr int kEntranceFirstFrame = 0;

}  // namespace

bool HeadDialog::load(engine::Node* dialog, const char* dialogName, const char* layoutFile,
                      int lastEntranceFrame, engine::Node*& panel) {
  panel = nullptr;
  engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(layoutFile);
  if (root == nullptr) return false;
  dialog->addChild(root);
  if (engine::Timeline* timeline = engine::LayoutLoader::createTimeline(layoutFile)) {
    timeline->gotoFrameAndPlay(kEntranceFirstFrame, lastEntranceFrame, false);
    root->runAction(timeline);
  }
  panel = root->getChildByName("Panel_1");
  if (panel == nullptr) engine::log("%s: \"%s\" has no panel \"Panel_1\"", dialogName, layoutFile);
  return true;
}

void HeadDialog::showHeadPicture(engine::Node* panel, int headId) {
  if (auto* image =
          dynamic_cast<engine::ImageView*>(engine::LayoutHelper::seekWidgetByName(panel, "Image_2"))) {
    image->loadTexture(Missions::headFrameName(headId), engine::ImageSource::SPRITE_FRAME);
  }
}
