#!/usr/bin/env bash
# Builds the game for ARCH (arm64 or armhf) with Debian's cross compilers into build-ARCH/, with
# warnings as errors, and runs the whole test suite under qemu's user-mode emulator, the fuzzers'
# seeds included. Then checks the game's native library: a shared object for ARCH whose exported
# C symbols (the JNI entry, the exports the SDK's Java classes call, the bridge's and the package
# reader's functions) are those of the machine's own build of it. Installs what it needs first
# (scripts/setup-cross.sh). Extra arguments go to cmake's configure step, those after "--" to
# ctest (to run part of the suite: -R/-E with a pattern of test names).
#
#   scripts/test-cross.sh arm64|armhf [cmake options] [-- ctest options]
#   ZL_BUILD_DIR         the cross build folder (default build-ARCH)
#   ZL_NATIVE_BUILD_DIR  the machine's own build, whose library is compared (default build)
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:-}
case "$arch" in
  arm64)
    toolchain=aarch64-linux-gnu
    machine="ARM aarch64"
    ;;
  armhf)
    toolchain=arm-linux-gnueabihf
    machine="ARM, EABI5"
    ;;
  *)
    echo "usage: scripts/test-cross.sh arm64|armhf [cmake options] [-- ctest options]" >&2
    exit 2
    ;;
esac
shift
cmake_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  cmake_args+=("$1")
  shift
done
[ $# -gt 0 ] && shift # the "--"
ctest_args=("$@")

java_home=$(scripts/setup-cross.sh "$arch" | tail -n 1)
build_dir=${ZL_BUILD_DIR:-build-$arch}

start=$SECONDS
ZL_BUILD_DIR=$build_dir scripts/build.sh -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$toolchain.cmake" \
  -DZL_TARGET_JAVA_HOME="$java_home" -DZL_WERROR=ON -DZL_FUZZ_SEED_TESTS=ON ${cmake_args[@]+"${cmake_args[@]}"}
echo "test-cross: $arch built in $((SECONDS - start)) s"

# The machine's JAVA_HOME, where one is set, names the machine's JDK, whose libjvm an emulated
# program cannot load when it starts the SDK stand-in: the suite runs without it, and the program
# loads the target's libjvm that the build found.
start=$SECONDS
(cd "$build_dir" && env -u JAVA_HOME ctest --output-on-failure --parallel "$(nproc)" ${ctest_args[@]+"${ctest_args[@]}"})
echo "test-cross: $arch suite ran in $((SECONDS - start)) s under emulation"

# The library the phone loads: built for ARCH, with the exports of the machine's own build. C++
# names are left out of the comparison: their mangling follows each processor's ABI (size_t,
# va_list), and which template instances a compiler keeps out of line differs between targets.
lib="$build_dir/lib/libzephyrline.so"
description=$(file -b "$lib")
case "$description" in
  *"shared object"*"$machine"*) ;;
  *)
    echo "test-cross: $lib is not a shared object for $machine: $description" >&2
    exit 1
    ;;
esac
native=${ZL_NATIVE_BUILD_DIR:-build}
if [ ! -f "$native/CMakeCache.txt" ]; then cmake -S . -B "$native" -G Ninja >/dev/null; fi
cmake --build "$native" --target zephyrline_native
c_exports() {
  nm -D --defined-only "$1" | awk '{print $NF}' | grep -v '^_Z' |
    grep -vxE '_edata|_end|__bss_start|__bss_start__|__bss_end__|_bss_end__|__end__' | sort -u
}
if ! diff <(c_exports "$native/lib/libzephyrline.so") <(c_exports "$lib") >"$build_dir/exports.diff"; then
  echo "test-cross: the exports of $lib differ from those of $native/lib/libzephyrline.so (< native, > $arch):" >&2
  cat "$build_dir/exports.diff" >&2
  exit 1
fi
echo "test-cross: $lib: $description"
echo "test-cross: its $(c_exports "$lib" | wc -l) C exports are those of the native library"
