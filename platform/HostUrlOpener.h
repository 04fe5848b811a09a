#pragma once

// The phone's way of opening a web address (engine::Application::openUrl): the host activity's
// static `boolean openURL(String)` starts the browser.

/// Installs the host activity as the opener of web addresses, when the running program has that
/// activity class (a phone; the desktop host has its own opener and no activity). True when
/// installed. Called when the SDK hands over its environment.
bool installHostActivityUrlOpener();
