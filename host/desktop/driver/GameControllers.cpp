/*
 * Follows SDL's controller events: handle opens and closes pads as they come and go and translates
 * two buttons into what they mean to the game. It does nothing until start has succeeded. The list
 * of open pads holds instance ids, not pointers, and each id stands for one open that has to be
 * matched by one close, on removal or in stop.
 */
#include "host/desktop/driver/GameControllers.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.hpp"

namespace host {

namespace {
constexpr const char* kTag = "host";
}  // namespace

GameControllers::~GameControllers() {
  stop();
}

bool GameControllers::start() {
  // SDL counts subsystem starts, so a repeated call must not add one: stop quits just once.
  if (m_started) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::logPrint(engine::LogPriority::WARN, kTag, "GameControllers.cpp: no game controllers: %s",
                     SDL_GetError());
    return false;
  }
  m_started = true;
  return true;
}

void GameControllers::stop() {
  if (!m_started) return;
  // The pads are closed while the subsystem is still running; an id SDL no longer knows gives null
  // and is skipped.
  for (const int id : m_open) {
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
  }
  m_open.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  m_started = false;
}

GameControllers::Meaning GameControllers::handle(const SDL_Event& event) {
  if (!m_started) return Meaning::NONE;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);  // a device index here
      if (pad == nullptr) {
        engine::logPrint(engine::LogPriority::WARN, kTag, "GameControllers.cpp: cannot open a controller: %s",
                         SDL_GetError());
        return Meaning::NONE;
      }
      // The device index can change as pads come and go, while the instance id stays with the pad
      // until it is unplugged, so the id is what gets stored.
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (std::find(m_open.begin(), m_open.end(), id) != m_open.end()) {
        SDL_GameControllerClose(pad);  // already open: the open above only counted it again
      } else {
        m_open.push_back(id);
        const char* name = SDL_GameControllerName(pad);
        engine::logPrint(engine::LogPriority::INFO, kTag, "game controller: %s",
                         name != nullptr ? name : "?");
      }
      return Meaning::NONE;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = std::find(m_open.begin(), m_open.end(), event.cdevice.which);  // an instance id here
      // A pad that was never opened here cannot have held the finger, so its removal means
      // nothing.
      if (it == m_open.end()) return Meaning::NONE;
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(*it)) SDL_GameControllerClose(pad);
      // Button states are not kept, so the finger goes up whether or not this pad was holding it.
      m_open.erase(it);
      // A finger held by that controller is let go.
      return Meaning::FINGER_UP;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      // The event's pad is not looked at: with two pads open, either one's button moves the same
      // finger, and letting go of one lifts it even if the other is still held.
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A)
        return down ? Meaning::FINGER_DOWN : Meaning::FINGER_UP;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
        return down ? Meaning::BACK_DOWN : Meaning::BACK_UP;
      return Meaning::NONE;
    }
    default:
      return Meaning::NONE;
  }
}

}  // namespace host
