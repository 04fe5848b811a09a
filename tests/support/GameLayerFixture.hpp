#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.hpp"
#include "engine/base/Types.hpp"
#include "game/gameLayer.h"

namespace engine {
class Scene;
}

namespace game::test {

/// The seed (the fixed time the layer seeds the random generator with) of every test layer.
constexpr long kSeed = 1767225600;

/// A headless director at the game's design resolution (1080 × 1920 shown in a 540 × 960
/// window), a fresh profile, recorded sound, the fixture layouts of tests/fixtures/game and
/// in-memory pictures for the heads, strings, obstacles and burst; each test starts from the
/// initial runtime state and a clean notification centre.
class GameLayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs a fresh scene (the running scene) and returns it.
  engine::Scene* runScene();
  /// A running scene holding a new game layer; fails the test when the layer cannot be set up.
  gameLayer* addGameLayer();
  /// Runs `count` frames of 1/60 s.
  void frames(int count);
  /// Queues a finger down (or up) anywhere on the screen; it is delivered by the next frame.
  void press(int finger = 0);
  void release(int finger = 0);
  /// Presses and runs one frame: the first touch starts the round.
  void startRound();
  /// Takes every obstacle and gate away, so a test can place its own.
  void clearCourse();
  /// The hero flies straight at his height (the vertical step is held off).
  void flyStraight();
  /// Names of the effects played so far.
  std::vector<std::string> effectsPlayed() const;
  /// Number of posts of the message since the test began.
  int posts(const std::string& name) const;
  /// Writes an asset that overrides the fixture of that name (folders made as needed).
  void overrideAsset(const std::string& relative, const std::string& text);
  /// Looks assets up only in the override folder (nothing of the fixtures is found).
  void onlyOverrides();
  /// The text of a fixture file.
  static std::string fixtureText(const std::string& relative);

  engine::RecordingAudioEngine* m_audio = nullptr;
  gameLayer* m_layer = nullptr;
  engine::Scene* m_scene = nullptr;

 private:
  std::string m_dir;
  std::map<std::string, int> m_posts;
};

}  // namespace game::test
