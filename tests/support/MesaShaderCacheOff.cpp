// Linked into the test programs that draw with one renderer after another in one process.
//
// These programs keep Mesa's EGL library loaded (the leak suppressions of engine/sdlrender do),
// and then an OpenGL ES context made after a desktop OpenGL one cannot link the programs whose
// shaders Mesa's on-disk shader cache holds from a process that drew with OpenGL ES alone (the
// game with `--renderer opengles2`, the suite's sessions on it): SDL's OpenGL ES renderer then
// draws nothing at all. Mesa's shader cache is kept off here (unless MESA_SHADER_CACHE_DISABLE is
// set already), so SDL's few shaders are compiled afresh in each program.
#include <cstdlib>

namespace {

const bool kMesaShaderCacheOff = [] { return setenv("MESA_SHADER_CACHE_DISABLE", "true", 0) == 0; }();

}  // namespace
