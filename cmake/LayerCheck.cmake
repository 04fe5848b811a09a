# Checks that keep the game's layers in order; configuring fails when one does not hold.

# zl_check_link_order(TARGET...): the targets bottom to top. Fails when one of them links a
# target of the list that lies above it (or itself through another).
function(zl_check_link_order)
  set(order ${ARGN})
  set(below)
  foreach(layer ${order})
    list(APPEND below ${layer})
    get_target_property(deps ${layer} LINK_LIBRARIES)
    foreach(dep ${deps})
      list(FIND order ${dep} dep_index)
      list(FIND below ${dep} below_index)
      if(NOT dep_index EQUAL -1 AND (below_index EQUAL -1 OR dep STREQUAL layer))
        message(FATAL_ERROR "The game's layer ${layer} links ${dep}, which lies above it")
      endif()
    endforeach()
  endforeach()
endfunction()

# zl_check_includes(ROOT DIR FOLDER F KNOWN K... ALLOWED A...): every C and C++ file under
# DIR/F may include, of the folders named in KNOWN, only those in ALLOWED and F itself (as
# `#include "<folder>/...`). Every target sees the whole root as an include path, so the
# linker's order alone would not see a header reached from below.
function(zl_check_includes)
  cmake_parse_arguments(C "" "ROOT;FOLDER" "KNOWN;ALLOWED" ${ARGN})
  if(NOT IS_DIRECTORY ${C_ROOT}/${C_FOLDER})
    return()
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${C_ROOT}/${C_FOLDER}/*.c ${C_ROOT}/${C_FOLDER}/*.cpp
       ${C_ROOT}/${C_FOLDER}/*.h ${C_ROOT}/${C_FOLDER}/*.hpp)
  set(forbidden)
  foreach(known ${C_KNOWN})
    list(FIND C_ALLOWED ${known} allowed_index)
    if(allowed_index EQUAL -1 AND NOT known STREQUAL C_FOLDER)
      list(APPEND forbidden ${known})
    endif()
  endforeach()
  if(NOT forbidden)
    return()
  endif()
  string(REPLACE "/" "\\/" pattern "${forbidden}")
  string(REPLACE ";" "|" pattern "${pattern}")
  foreach(file ${files})
    file(STRINGS ${file} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${pattern})/")
    if(hits)
      list(GET hits 0 first)
      string(STRIP "${first}" first)
      file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${file})
      message(FATAL_ERROR "${shown} (in ${C_FOLDER}/) reaches up a layer: ${first}")
    endif()
  endforeach()
endfunction()

# zl_check_include_order(ROOT DIR LAYERS F...): the folders bottom to top; each, and its tests
# in tests/<folder>, includes only from itself and the folders below it.
function(zl_check_include_order)
  cmake_parse_arguments(C "" "ROOT" "LAYERS" ${ARGN})
  set(below)
  foreach(folder ${C_LAYERS})
    zl_check_includes(ROOT ${C_ROOT} FOLDER ${folder} KNOWN ${C_LAYERS} ALLOWED ${below})
    zl_check_includes(ROOT ${C_ROOT}/tests FOLDER ${folder} KNOWN ${C_LAYERS} ALLOWED ${below})
    list(APPEND below ${folder})
  endforeach()
endfunction()
