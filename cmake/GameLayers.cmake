# The game's folders are its layers, one CMake target each, each depending only on those below:
#
#   state/    game_state  RuntimeParam, the message names, the profile keys, CommUtils, the heads,
#                         the screen-flow hooks                                       (engine only)
#   platform/ platform    the Java bridge, its callbacks, MySdkTool, the privacy bridge
#   game/     round       the round and the tutorial, and the pieces they are drawn with
#   screens/  screens     every screen around the round
#   shell/    shell       GameApp, LogoScene, MainScene, and which screen follows which
#
# lib/ (libzephyrline.so) and host/desktop link all five. Each folder's CMakeLists.txt makes its
# target; this file checks the order once they all exist: configuring fails when a target links
# one above it, or when a file (or a test of the folder, in tests/<folder>) includes a header
# of a folder above its own.
include(${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cmake)

set(zl_game_layer_targets game_state platform round screens shell)
set(zl_game_layer_folders state platform game screens shell)
zl_check_link_order(${zl_game_layer_targets})
zl_check_include_order(ROOT ${PROJECT_SOURCE_DIR} LAYERS ${zl_game_layer_folders})

# The desktop program's parts: the driver knows no game folder, the SDK host only the state and
# the platform bridge; the play code (hooks, bot, soak) knows them all. The web page knows the
# driver and the play code.
set(zl_host_folders host/desktop/driver host/desktop/sdk host/desktop/play host/web)
set(zl_known_folders ${zl_game_layer_folders} ${zl_host_folders})
foreach(root ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  zl_check_includes(ROOT ${root} FOLDER host/desktop/driver KNOWN ${zl_known_folders} ALLOWED)
  zl_check_includes(ROOT ${root} FOLDER host/desktop/sdk KNOWN ${zl_known_folders}
                    ALLOWED state platform host/desktop/driver)
  zl_check_includes(ROOT ${root} FOLDER host/desktop/play KNOWN ${zl_known_folders}
                    ALLOWED ${zl_game_layer_folders} host/desktop/driver host/desktop/sdk)
  # The web page: the desktop program's driver and play code, no SDK.
  zl_check_includes(ROOT ${root} FOLDER host/web KNOWN ${zl_known_folders}
                    ALLOWED host/desktop/driver host/desktop/play)
endforeach()
