#pragma once

#include <jni.h>

#include <string>

namespace host {

/// The JDK's `JNI_CreateJavaVM`, as found in a loaded libjvm.
using CreateJavaVmFunction = decltype(&JNI_CreateJavaVM);

/// The libjvm to load: "<javaHome>/lib/server/libjvm.so" when `javaHome` (the environment's
/// JAVA_HOME) is neither null nor empty, else `builtPath` (the libjvm the program was built
/// against).
std::string javaVmLibraryPath(const char* javaHome, const std::string& builtPath);

/// Loads the libjvm at `path` into the process, where it stays, and finds `JNI_CreateJavaVM` in
/// it. Null when the library cannot be loaded or lacks the function; `error` then holds the
/// loader's reason (its text names the file or the symbol).
CreateJavaVmFunction loadJavaVmLibrary(const std::string& path, std::string& error);

}  // namespace host
