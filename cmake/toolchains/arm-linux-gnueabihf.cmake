# Cross build for 32-bit ARM with hardware floating point (Debian armhf: ARMv7-A, VFPv3-D16,
# Thumb-2; the processor of Android's armeabi-v7a) with Debian's crossbuild-essential-armhf; tests
# run under qemu-arm-static. scripts/setup-cross.sh armhf installs what it needs;
# scripts/test-cross.sh armhf builds and runs the suite.
set(ZL_CROSS_TRIPLET arm-linux-gnueabihf)
set(ZL_CROSS_PROCESSOR armv7l)
set(ZL_CROSS_DEBIAN_ARCH armhf)
set(ZL_CROSS_QEMU qemu-arm-static)
# Mesa's llvmpipe compiles its drawing code for the processor, and that code, run by qemu-arm,
# leaves out textured triangles (the same frames come out whole through softpipe, Mesa's
# interpreter, and natively): the emulated programs draw OpenGL with softpipe.
set(ZL_CROSS_EMULATOR_OPTIONS -E GALLIUM_DRIVER=softpipe)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
