#pragma once

namespace host {

/// Sends the lines ALSA's library writes to standard error about its own setup (nine of them on
/// a machine without a sound card, before SDL settles for another sound driver) to the engine's
/// log at debug priority instead. Done through the library SDL opens, when it is on the machine;
/// without it nothing changes. Call before the sound starts.
void quietAlsaErrors();

}  // namespace host
