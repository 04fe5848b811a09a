# Shared part of the cross toolchains for Debian's multiarch cross compilers. The including file
# sets ZL_CROSS_TRIPLET (aarch64-linux-gnu), ZL_CROSS_PROCESSOR (aarch64), ZL_CROSS_DEBIAN_ARCH
# (arm64) and ZL_CROSS_QEMU (qemu-aarch64-static), and may set ZL_CROSS_EMULATOR_OPTIONS (options of
# the emulator, such as -E NAME=VALUE for the emulated programs' environment).
#
# The target's libraries are Debian's :ARCH packages, installed beside the machine's own
# (scripts/setup-cross.sh): headers in /usr/include, libraries and their pkg-config and CMake
# files in /usr/lib/TRIPLET. The target's programs (tests, the asset tools the build runs) run
# under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ZL_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${ZL_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZL_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ZL_CROSS_TRIPLET})
# The emulator runs the programs against the target's multiarch C library (libc6:ARCH, which every
# library above brings), loader included. No "-L /usr/TRIPLET": that takes the loader from the cross
# toolchain's C library while the loader's cache still finds the multiarch libc.so.6, and two
# versions of one C library in a process hang (arm64) or crash (armhf) at the first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZL_CROSS_QEMU} ${ZL_CROSS_EMULATOR_OPTIONS})

# pkg-config reads only the target's files (the machine's own pkg-config program does it).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${ZL_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# Programs come from the machine (javac, sox, rsvg-convert, ...); libraries, headers and packages
# from the target's folders.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The target's JVM: the JDK that scripts/setup-cross.sh unpacked (or ZL_TARGET_JAVA_HOME). The
# machine's own JDK still compiles the Java classes, so JAVA_HOME stays the machine's and only the
# JNI headers and libjvm are taken from here.
if(NOT ZL_TARGET_JAVA_HOME AND DEFINED ENV{ZL_TARGET_JAVA_HOME})
  set(ZL_TARGET_JAVA_HOME $ENV{ZL_TARGET_JAVA_HOME})
endif()
if(NOT ZL_TARGET_JAVA_HOME)
  if(DEFINED ENV{ZL_CROSS_CACHE})
    set(_zl_cross_cache $ENV{ZL_CROSS_CACHE})
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(_zl_cross_cache $ENV{XDG_CACHE_HOME}/zephyrline/cross)
  else()
    set(_zl_cross_cache $ENV{HOME}/.cache/zephyrline/cross)
  endif()
  file(GLOB _zl_jdks ${_zl_cross_cache}/jdk-${ZL_CROSS_DEBIAN_ARCH}-*/usr/lib/jvm/java-17-openjdk-${ZL_CROSS_DEBIAN_ARCH})
  if(_zl_jdks)
    list(SORT _zl_jdks COMPARE NATURAL ORDER DESCENDING)
    list(GET _zl_jdks 0 ZL_TARGET_JAVA_HOME)
  endif()
endif()
if(ZL_TARGET_JAVA_HOME)
  set(ZL_TARGET_JAVA_HOME ${ZL_TARGET_JAVA_HOME} CACHE PATH "JDK of the target architecture (JNI headers, libjvm)")
  set(JAVA_INCLUDE_PATH ${ZL_TARGET_JAVA_HOME}/include CACHE PATH "")
  set(JAVA_INCLUDE_PATH2 ${ZL_TARGET_JAVA_HOME}/include/linux CACHE PATH "")
  set(JAVA_JVM_LIBRARY ${ZL_TARGET_JAVA_HOME}/lib/server/libjvm.so CACHE FILEPATH "")
  set(JAVA_AWT_INCLUDE_PATH ${ZL_TARGET_JAVA_HOME}/include CACHE PATH "")
endif()
