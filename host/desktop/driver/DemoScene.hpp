#pragma once

#include <string>

#include "engine/app/Application.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {
class Label;
class MotionStreak;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

namespace host {

/// The scene the program shows until the game's own scenes exist: a tour of the engine. On a
/// 1080 × 1920 design (fixed height) it holds, by name:
///   "background"  a vertical gradient, deep blue at the top to plum at the bottom
///   "title"       "Zephyrline" in Clear Sans Bold
///   "status"      what the last input did ("Tap anywhere", "Taps: N", "Button: N", "Back key",
///                 "Welcome back"), or what the platform SDK last reported (see showNotice)
///   "tile"        a still, flat-coloured square at the lower left (250, 200, 40)
///   "ring"        a radial progress ring that fills clockwise in 4 s and starts again
///   "ball0".."ball5"  tinted balls bobbing and turning forever
///   "comet"       a small ball circling the ring clockwise every 3 s from 12 o'clock, 230 units
///                 from its centre, with "streak", a light blue motion streak fading behind it
///   "burst"       a burst of sparks at the start and wherever a touch begins
///   "button"      a green ball; a touch that begins on it counts as a button press
/// Everything moves by the frame clock only, so a session replays the same way.
class DemoScene : public engine::Scene {
 public:
  /// A new demo scene (autoreleased), or null.
  static DemoScene* create();
  bool init() override;

  /// Shown when the program returns to the foreground.
  void welcomeBack();

  /// Shows `text` in the status line: what the platform SDK reported ("Reward: finished", ...).
  void showNotice(const std::string& text);

 private:
  void addBurst(const engine::Vec2& at);
  bool onTouchBegan(engine::Touch* touch);
  void tick(float dt);

  engine::Label* m_status = nullptr;
  engine::ProgressTimer* m_ring = nullptr;
  engine::MotionStreak* m_streak = nullptr;
  engine::Sprite* m_comet = nullptr;
  engine::Sprite* m_button = nullptr;
  engine::Vec2 m_ringCentre;
  float m_time = 0;
  int m_taps = 0;
  int m_buttonPresses = 0;
};

/// The application object of the demo: launches the demo scene on a 1080 × 1920 design; stops
/// frames and pauses the music in the background, and starts them again in the foreground.
class DemoApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace host
