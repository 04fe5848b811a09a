#pragma once

#include <cstdio>
#include <string>

#include "engine/app/Application.hpp"

namespace host {

/// The desktop's way of opening a web address for the player (Application::openUrl): in a window
/// the system's default browser (through SDL, which hands the address to the desktop's opener as
/// one argument, no shell between); headless nothing is opened and one line "url: ADDRESS" goes
/// to `log`, so scripts and tests can see what the game asked for. In the window only addresses
/// that isOpenableAddress takes are opened; others are refused with a log line.
engine::Application::UrlOpener makeUrlOpener(bool headless, std::FILE* log);

/// Whether the address is one the window hands to the browser: a web page (http:, https:) or a
/// mail (mailto:), the scheme in any case, with something after it, and no space or control
/// character anywhere (a page's or mail's address is written percent-encoded).
bool isOpenableAddress(const std::string& address);

}  // namespace host
