#pragma once
// The soak of --soak: the program plays rounds by itself across every screen and checks the
// player's profile at each game-over screen.

#include <memory>

#include "host/desktop/driver/FrameDriver.hpp"

namespace host {

class ScriptTarget;
struct HostOptions;

/// Makes the soak for `options.soakRounds` rounds, playing through `target` (the session). It
/// mixes the bot's play with random taps and presses anywhere, goes to the background and back
/// at random, visits the shop (taps heads; a locked one opens its mission dialog, which it
/// closes) and the settings (switches the sound, closes), closes unlock notices, resumes paused
/// rounds, and at each game-over screen taps revive, taps elsewhere or lets the ring run out.
/// Before each revive it draws the SDK stand-in's video outcome (finish, abort, none: no video
/// ready, late: after the waiting layer has left) through the stand-in's "video" call; without
/// the stand-in it plays with no videos and says so once. Its random choices come from
/// `options.seed` (repeatable), else from the system.
///
/// At every game-over screen (when it ends, by a replay or a revive) it checks the profile with
/// a SoakLedger and logs, on standard error and flushed, "soak: round R game over: score S,
/// allScore A (frame F)" and "soak: profile {...}" (every value the profile holds then). It also
/// checks that a video watched to the end lets the round go on and one closed early does not,
/// and that the music pauses in the background and comes back only when the sound is on.
/// The first fault is logged as "soak: FAILED at round R: ...", dumped (the scene and the
/// profile) to "soak-failure.json" in the data folder, and ends the session with exit status 1.
/// Its last line is the summary (rounds, game-over screens, frames, time, result).
std::unique_ptr<FrameDriver> makeSoakPlayer(const HostOptions& options, ScriptTarget& target);

}  // namespace host
