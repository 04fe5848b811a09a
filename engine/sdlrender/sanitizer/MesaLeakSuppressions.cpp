// Linked into the programs that draw with OpenGL: the desktop program in sanitizer builds, the
// drawing tests.
//
// Mesa's software GL driver (llvmpipe, with LLVM) keeps some allocations for the life of the
// process, and SDL unloads the driver when it closes GL, after which LeakSanitizer can no longer
// name the library those allocations came from. The driver is kept loaded so that its own
// allocations can be named and set aside; leaks of the program, the engine and SDL are still
// reported. In the window, SDL talks to D-Bus, whose library keeps a buffer until exit: set aside
// too.
#include <dlfcn.h>

// The sanitizer runtime looks the suppressions up under this name.
extern "C" const char*
__lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
  return "leak:swrast_dri.so\n"
         "leak:kms_swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:libLLVM\n"
         "leak:libdbus-1.so\n";
}

namespace {

const bool kMesaKeptLoaded = [] {
  const char* const libraries[] = {"libEGL_mesa.so.0",
                                   "libGLX_mesa.so.0",
                                   "libglapi.so.0",
#ifdef ZL_SWRAST_DRIVER
                                   ZL_SWRAST_DRIVER,
#endif
                                   "/usr/lib/dri/swrast_dri.so",
                                   "/usr/lib64/dri/swrast_dri.so"};
  for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_NODELETE);
  return true;
}();

}  // namespace
