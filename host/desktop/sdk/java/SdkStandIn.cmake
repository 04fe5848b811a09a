# The desktop stand-in for the platform SDK's Java classes, compiled with the JDK at build time
# into one jar. Include this file where the jar is needed (the desktop program, the stand-in's
# tests); the first include defines the target, later ones only set the variables:
#   target   zephyrline_sdk_standin   builds the jar
#   variable ZL_SDK_STANDIN_JAR       its full path
# The host puts the jar on the JVM's class path, sets the system properties documented in
# com/vtkd/sdk/base/DesktopSdk.java and calls com.vtkd.sdk.base.DesktopSdk.start().

set(ZL_SDK_STANDIN_JAR ${CMAKE_BINARY_DIR}/host/desktop/java/zephyrline-sdk.jar)
if(NOT TARGET zephyrline_sdk_standin)
  set(_zl_standin_dir ${CMAKE_CURRENT_LIST_DIR})
  file(GLOB_RECURSE _zl_standin_sources CONFIGURE_DEPENDS ${_zl_standin_dir}/*.java)
  set(_zl_standin_classes ${CMAKE_BINARY_DIR}/host/desktop/java/classes)
  add_custom_command(
    OUTPUT ${ZL_SDK_STANDIN_JAR}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_zl_standin_classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -encoding UTF-8 -d ${_zl_standin_classes} ${_zl_standin_sources}
    COMMAND ${Java_JAR_EXECUTABLE} cf ${ZL_SDK_STANDIN_JAR} -C ${_zl_standin_classes} .
    DEPENDS ${_zl_standin_sources}
    COMMENT "Building the desktop SDK stand-in (zephyrline-sdk.jar)"
    VERBATIM)
  add_custom_target(zephyrline_sdk_standin ALL DEPENDS ${ZL_SDK_STANDIN_JAR})
endif()
