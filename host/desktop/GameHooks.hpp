#pragma once

namespace host {

/// Plugs the game into the desktop host (host::hooks()): the application object is the game's
/// GameApp, and dumps report RuntimeParam's game state (as its number) and the round's score.
/// Call once, before the session starts.
void installGameHooks();

}  // namespace host
