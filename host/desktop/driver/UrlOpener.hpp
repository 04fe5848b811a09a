#pragma once

#include <cstdio>

#include "engine/app/Application.hpp"

namespace host {

/// The desktop's way of opening a web address for the player (Application::openUrl): in a window
/// the system's default browser (through SDL); headless nothing is opened and one line
/// "url: ADDRESS" goes to `log`, so scripts and tests can see what the game asked for.
engine::Application::UrlOpener makeUrlOpener(bool headless, std::FILE* log);

}  // namespace host
