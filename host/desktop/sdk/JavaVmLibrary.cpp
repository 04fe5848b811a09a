#include "host/desktop/sdk/JavaVmLibrary.hpp"

#include <dlfcn.h>

namespace host {

std::string javaVmLibraryPath(const char* javaHome, const std::string& builtPath) {
  if (javaHome == nullptr || javaHome[0] == '\0') return builtPath;
  std::string home = javaHome;
  if (home.back() != '/') home += '/';
  return home + "lib/server/libjvm.so";
}

CreateJavaVmFunction loadJavaVmLibrary(const std::string& path, std::string& error) {
  // As the java launcher loads it: every symbol bound now, and visible to the libraries the VM
  // loads itself. It is never closed: the VM it creates lives as long as the process.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : path + " cannot be loaded";
    return nullptr;
  }
  dlerror();
  void* symbol = dlsym(library, "JNI_CreateJavaVM");
  if (symbol == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : path + " has no JNI_CreateJavaVM";
    dlclose(library);
    return nullptr;
  }
  error.clear();
  return reinterpret_cast<CreateJavaVmFunction>(symbol);
}

}  // namespace host
