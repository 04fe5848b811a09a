/*
 * Launching only reports success; entering background or foreground does nothing.
 */
#include "app/GameApp.h"

bool GameApp::applicationDidFinishLaunching() {
  return true;
}

void GameApp::applicationDidEnterBackground() {}

void GameApp::applicationWillEnterForeground() {}
