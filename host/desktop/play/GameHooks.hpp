#pragma once

namespace host {

/// Plugs the game into the desktop host (host::hooks()): the application object is the game's
/// GameApp, dumps report RuntimeParam's game state (as its number) and the round's score, the
/// bot (--bot) and the soak (--soak) play, and --show-layout loads the game's packaged pictures
/// and sprite sheets before the layout.
/// Call once, before the session starts.
void installGameHooks();

}  // namespace host
