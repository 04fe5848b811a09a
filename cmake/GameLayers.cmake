# The game's targets follow its layers, each depending only on the ones below it:
#
#   game_state  RuntimeParam, the message names, the profile keys, CommUtils   (engine only)
#   platform    the Java bridge, its callbacks, MySdkTool, the privacy bridge  (platform/CMakeLists.txt)
#   layers      the classes of game/ and screens/: the round and every screen
#   shell       GameApp, LogoScene, MainScene: start-up (with the packaged images), and the hooks
#               lower layers call
#
# lib/ (libzephyrline.so) and host/desktop link all four. The folders keep the game's subsystems
# (app/, game/, screens/, platform/); a target takes its files from more than one folder where a
# subsystem's shared types sit below its screens. A new screen's .cpp in game/ or screens/ joins
# `layers` by itself; a new shared helper that everything uses is named in zl_game_state_sources.

set(zl_game_state_sources
    ${PROJECT_SOURCE_DIR}/app/RuntimeParam.cpp
    ${PROJECT_SOURCE_DIR}/game/CommUtils.cpp
    ${PROJECT_SOURCE_DIR}/screens/ProfileKeys.cpp)
add_library(game_state STATIC ${zl_game_state_sources})
target_include_directories(game_state PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(game_state PUBLIC engine_scene engine_audio engine_storage engine_platform engine_base)

file(GLOB zl_layers_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/screens/*.cpp)
list(REMOVE_ITEM zl_layers_sources ${zl_game_state_sources})
add_library(layers STATIC ${zl_layers_sources})
target_include_directories(layers PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(layers PUBLIC game_state platform engine_ui engine_skeleton engine_particle engine_streak
                      engine_progress engine_label engine_sprite engine_actions engine_graphics engine_data
                      engine_scene engine_audio engine_storage engine_platform engine_base)

file(GLOB zl_shell_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp)
list(REMOVE_ITEM zl_shell_sources ${zl_game_state_sources})
add_library(shell STATIC ${zl_shell_sources})
target_include_directories(shell PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shell PUBLIC layers game_state platform package_helper engine_app)

# The layers, bottom to top. Configuring fails when a layer links one above it (or itself
# through another), so the graph stays free of cycles.
set(zl_game_layer_order game_state platform layers shell)
set(zl_below)
foreach(layer ${zl_game_layer_order})
  list(APPEND zl_below ${layer})
  get_target_property(deps ${layer} LINK_LIBRARIES)
  foreach(dep ${deps})
    list(FIND zl_game_layer_order ${dep} dep_index)
    list(FIND zl_below ${dep} below_index)
    if(NOT dep_index EQUAL -1 AND (below_index EQUAL -1 OR dep STREQUAL layer))
      message(FATAL_ERROR "The game's layer ${layer} links ${dep}, which lies above it")
    endif()
  endforeach()
endforeach()
