#include "host/desktop/play/GameHooks.hpp"

#include <memory>

#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "host/desktop/driver/HostHooks.hpp"
#include "host/desktop/play/GameBot.hpp"
#include "host/desktop/play/SoakPlayer.hpp"
#include "package/NPKHelper.hpp"
#include "shell/AssetList.h"
#include "shell/GameApp.h"
#include "state/RuntimeParam.h"

namespace host {

void installGameHooks() {
  HostHooks& h = hooks();
  h.createApplication = [] { return std::make_unique<GameApp>(); };
  h.gameState = [] { return Json(static_cast<int>(RuntimeParam::getInstance()->getGameState())); };
  h.score = [] { return Json(RuntimeParam::getInstance()->score); };
  h.botTouch = [](bool wasDown, engine::Vec2& point) {
    const BotTouch touch = botDecide(wasDown);
    point = touch.point;
    return touch.down;
  };
  h.createSoak = [](const HostOptions& options, ScriptTarget& target) {
    return makeSoakPlayer(options, target);
  };
  // As the main scene loads them: the packaged pictures first, so the sheets bind to their pixels
  // (a picture the package lacks is left to the file's own loading), then the sheets that exist.
  h.loadLayoutPictures = [] {
    for (const char* path : AssetList::kPackagedPictures) NPKHelper::AddImage(path);
    for (const AssetList::SheetFile& sheet : AssetList::kSheets) {
      if (engine::FileUtils::getInstance()->isFileExist(sheet.plist))
        (void)engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist, sheet.texture);
    }
  };
}

}  // namespace host
