#pragma once

namespace engine {

class Scene;

/// A scene that shows what the engine draws, for the desktop program until the game's own scenes
/// exist, and for tests of the drawing: a vertical gradient (the start colour kDemoTop at the top,
/// kDemoBottom at the bottom), the title "Zephyrline" in Clear Sans, three sprites with running
/// actions (spinning, sliding, pulsing), a streak drawn by a point going round a circle, a
/// progress ring that fills clockwise every three seconds, and a particle burst every two
/// seconds. Everything is laid out on the director's visible size and driven by the frame
/// clock, so a given frame always looks the same. Nodes carry names: "background", "title",
/// "spinner", "slider", "pulser", "streak", "ring", "burst".
///
/// Needs no asset files: the pictures are made in memory; the title uses "font/ClearSans-Bold.ttf"
/// from the assets, else the machine's Clear Sans, else a system font. Null when the scene cannot
/// be made.
Scene* createDemoScene();

/// The gradient's colours (red, green, blue).
inline constexpr unsigned char kDemoTop[3] = {76, 174, 224};
inline constexpr unsigned char kDemoBottom[3] = {232, 113, 180};
/// Seconds the ring takes to fill, and between two bursts.
inline constexpr float kDemoRingPeriod = 3.0f;
inline constexpr float kDemoBurstPeriod = 2.0f;

}  // namespace engine
