# zl_game_modules(OUT): the static libraries the game is made of, in link order: every engine
# module (engine_<folder>), the package reader and its image loader, and the game's own modules
# (game_state, platform, round, screens, shell: cmake/GameLayers.cmake). The game's shared library (lib/) and the desktop program
# (host/desktop/) link the same list. Modules that do not exist yet are left out.
function(zl_game_modules out)
  set(modules)
  file(GLOB engine_children RELATIVE ${PROJECT_SOURCE_DIR}/engine CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/engine/*/CMakeLists.txt)
  list(SORT engine_children)
  foreach(child ${engine_children})
    get_filename_component(dir ${child} DIRECTORY)
    if(TARGET engine_${dir})
      list(APPEND modules engine_${dir})
    endif()
  endforeach()
  foreach(module package package_helper game_state platform round screens shell)
    if(TARGET ${module})
      list(APPEND modules ${module})
    endif()
  endforeach()
  set(${out} ${modules} PARENT_SCOPE)
endfunction()
