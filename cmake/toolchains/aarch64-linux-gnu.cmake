# Cross build for 64-bit ARM (Debian arm64, Android's arm64-v8a processor) with Debian's
# crossbuild-essential-arm64; tests run under qemu-aarch64-static. scripts/setup-cross.sh arm64
# installs what it needs; scripts/test-cross.sh arm64 builds and runs the suite.
set(ZL_CROSS_TRIPLET aarch64-linux-gnu)
set(ZL_CROSS_PROCESSOR aarch64)
set(ZL_CROSS_DEBIAN_ARCH arm64)
set(ZL_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
