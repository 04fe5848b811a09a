/*
 * Fills the shared host hooks with lambdas that create the application and read the game's state
 * and score at the moment they are called.
 */
#include "host/desktop/GameHooks.hpp"

#include <memory>

#include "app/GameApp.h"
#include "app/RuntimeParam.h"
#include "host/desktop/HostHooks.hpp"

namespace host {

void installGameHooks() {
  HostHooks& h = hooks();
  h.createApplication = [] { return std::make_unique<GameApp>(); };
  h.gameState = [] { return Json(static_cast<int>(RuntimeParam::getInstance()->getGameState())); };
  h.score = [] { return Json(RuntimeParam::getInstance()->score); };
}

}  // namespace host
