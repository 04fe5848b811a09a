#pragma once

#include <vector>

union SDL_Event;

namespace host {

/// The game controllers of SDL's game controller support that are plugged in: each is opened
/// when SDL reports it (those plugged in before the start too, since SDL reports them first) and
/// closed when it is unplugged. Their buttons mean to the game: the south face button (A on most
/// pads) is the round's finger, Start is the back key.
class GameControllers final {
 public:
  /// What an event means to the game.
  enum class Meaning { NONE, FINGER_DOWN, FINGER_UP, BACK_DOWN, BACK_UP };

  GameControllers() = default;
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  /// Starts SDL's game controller support; false (with a log line) when it cannot be had, and the
  /// window goes on without controllers.
  bool start();
  /// Closes every controller and stops the support (also done by the destructor).
  void stop();
  /// Opens or closes a controller as it comes or goes, and tells what a button means.
  Meaning handle(const SDL_Event& event);
  /// Controllers open now.
  std::size_t count() const { return m_open.size(); }

 private:
  bool m_started = false;
  std::vector<int> m_open;  // SDL's instance ids
};

}  // namespace host
