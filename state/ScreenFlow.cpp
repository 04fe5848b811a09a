/*
 * Keeps one process-wide set of step pointers; each request passes its own pointer and a label to
 * a shared helper, which calls it or, when it is null, logs the label.
 */
#include "state/ScreenFlow.h"

#include "engine/base/Log.hpp"

namespace {

ScreenFlow::Steps g_steps;

void run(ScreenFlow::Step step, const char* what) {
  if (step != nullptr) {
    step();
  } else {
    engine::log("screen flow: no %s step is installed", what);
  }
}

}  // namespace

namespace ScreenFlow {

Steps install(const Steps& steps) {
  const Steps before = g_steps;
  g_steps = steps;
  return before;
}

void gameOver() {
  run(g_steps.gameOver, "game-over");
}

void freshRound() {
  run(g_steps.freshRound, "fresh-round");
}

void missionCheck() {
  run(g_steps.missionCheck, "mission-check");
}

}  // namespace ScreenFlow
