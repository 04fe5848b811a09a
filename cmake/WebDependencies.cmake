# Libraries of the web build (an emscripten toolchain): the static WebAssembly libraries that
# scripts/web-deps.sh builds from Debian's source packages into ZL_WEB_DEPS_DIR/prefix, under the
# same target names as the desktop's packages (cmake/Dependencies.cmake), so the engine's and the
# game's modules link them unchanged. Header-only libraries (nlohmann-json, stb) and the JNI
# headers the platform bridge is compiled against come from the desktop's Debian packages; no JNI
# call is ever made in a page (the game runs without the SDK there).
set(ZL_WEB_DEPS_DIR "${PROJECT_SOURCE_DIR}/build-web-deps" CACHE PATH "Folder of scripts/web-deps.sh's libraries")
set(_prefix "${ZL_WEB_DEPS_DIR}/prefix")
if(NOT EXISTS "${_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${_prefix}: run scripts/web-deps.sh first")
endif()

# zl_web_library(TARGET INCLUDE_DIRS LIBRARIES...): an imported target over archives of the prefix.
function(zl_web_library target includes)
  set(_libs)
  foreach(_name ${ARGN})
    set(_file "${_prefix}/lib/lib${_name}.a")
    if(NOT EXISTS "${_file}")
      message(FATAL_ERROR "${_file} is missing: run scripts/web-deps.sh")
    endif()
    list(APPEND _libs "${_file}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()

zl_web_library(ZLIB::ZLIB "${_prefix}/include" z)
zl_web_library(PNG::PNG "${_prefix}/include" png16 z)
zl_web_library(SQLite::SQLite3 "${_prefix}/include" sqlite3)
zl_web_library(pugixml::pugixml "${_prefix}/include" pugixml)
zl_web_library(SDL2::SDL2 "${_prefix}/include/SDL2;${_prefix}/include" SDL2)
zl_web_library(PkgConfig::SDL2_TTF "${_prefix}/include/SDL2;${_prefix}/include/freetype2" SDL2_ttf freetype z)
zl_web_library(PkgConfig::SDL2_MIXER "${_prefix}/include/SDL2;${_prefix}/include" SDL2_mixer vorbisfile vorbis ogg)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Header-only libraries, from the desktop's packages (their folders hold nothing but them).
find_path(ZL_NLOHMANN_INCLUDE_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZL_NLOHMANN_INCLUDE_DIR OR NOT STB_INCLUDE_DIR)
  message(FATAL_ERROR "nlohmann-json3-dev and libstb-dev are needed: run scripts/setup.sh")
endif()
# nlohmann/json.hpp lies in /usr/include, which must not be a search path of a WebAssembly build:
# the folder is linked into the build tree instead.
set(_nlohmann "${PROJECT_BINARY_DIR}/web-include/nlohmann")
if(NOT EXISTS "${_nlohmann}")
  file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/web-include")
  file(CREATE_LINK "${ZL_NLOHMANN_INCLUDE_DIR}/nlohmann" "${_nlohmann}" SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                              "${PROJECT_BINARY_DIR}/web-include")

# The JNI headers of the JDK (jni.h and its machine part), for the platform bridge's types.
file(GLOB _jdks /usr/lib/jvm/java-17-openjdk-*/include /usr/lib/jvm/*/include)
find_path(ZL_JNI_INCLUDE_DIR jni.h PATHS $ENV{JAVA_HOME}/include ${_jdks} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZL_JNI_INCLUDE_DIR)
  message(FATAL_ERROR "No jni.h (openjdk-17-jdk-headless): run scripts/setup.sh")
endif()
set(_jni "${PROJECT_BINARY_DIR}/web-include/jni")
if(NOT EXISTS "${_jni}")
  file(MAKE_DIRECTORY "${_jni}")
  file(CREATE_LINK "${ZL_JNI_INCLUDE_DIR}/jni.h" "${_jni}/jni.h" SYMBOLIC)
  file(CREATE_LINK "${ZL_JNI_INCLUDE_DIR}/linux/jni_md.h" "${_jni}/jni_md.h" SYMBOLIC)
endif()
add_library(JNI::JNI INTERFACE IMPORTED GLOBAL)
set_target_properties(JNI::JNI PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_jni}")
