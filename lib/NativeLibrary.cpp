// The game's native library (libzephyrline.so) is made of the game's static modules, linked in
// whole (see CMakeLists.txt beside this file). Its own code is the native entry that the Android
// host calls once it has loaded the library: it makes the game's application object.
#include <jni.h>

#include <memory>

#include "engine/base/Log.hpp"
#include "shell/GameApp.h"

namespace {

/// The one application object of the process.
std::unique_ptr<GameApp> g_gameApp;

}  // namespace

/// The native entry: one debug line under the tag "main", then a new GameApp that replaces (and
/// destroys) the one made before, if any, so exactly one exists.
extern "C" JNIEXPORT void zephyrline_android_app_init(JNIEnv* /*env*/) {
  engine::logPrint(engine::LogPriority::DEBUG, "main", "zephyrline_android_app_init");
  g_gameApp = std::make_unique<GameApp>();
}
