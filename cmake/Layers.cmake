# Layers: each folder of the tree is one target, and a target sees only its
# own headers and those of the targets it links.
#
# A target publishes its headers under build/include/<target>/<folder>, a
# link to its source folder (or to the listed headers only), and puts that
# root on its PUBLIC include path. Sources include headers by their path
# from the top of the tree ("catalogue/CRegistry.h"), so an include of a
# layer the target does not link is not found and the build fails.

set(MAPTOOLS_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# Every target of ours compiles with the warnings on; MAPTOOLS_WERROR (set in
# CI) turns them into errors.
option(MAPTOOLS_WERROR "Treat compiler warnings in our code as errors" OFF)
add_library(maptools_warnings INTERFACE)
target_compile_options(maptools_warnings INTERFACE -Wall -Wextra -Wpedantic
  $<$<BOOL:${MAPTOOLS_WERROR}>:-Werror>)

# maptools_publish(<target> [HEADERS <h>...])
# Publishes the current folder (or only the listed headers of it) under its
# path from the top of the tree.
function(maptools_publish target)
  cmake_parse_arguments(P "" "" "HEADERS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${MAPTOOLS_INCLUDE_ROOT}/${target})
  set(dest ${root}/${folder})
  file(REMOVE_RECURSE ${root})
  if(P_HEADERS)
    file(MAKE_DIRECTORY ${dest})
    foreach(header ${P_HEADERS})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${dest}/${header} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${dest} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${dest} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
  # A target's own sources see all of its folder, published or not.
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE maptools_warnings)
endfunction()
