# The layers of layers.txt as the build sees them. Each layer's library is compiled
# through a view of its own: a folder of the build tree, include-views/<target>/, holding a
# link for each header of the folders the layer may include and for each of its own
# sources, file by file, and nothing else. The view is the target's only include path,
# and its sources are compiled by their paths in it, so the folder the compiler searches
# first for a quoted include is the view's too: "../ui/push_button.h" from draw/ looks in
# the view's ui/, which draw's view does not have. So an include against the layers fails
# to compile, by whatever path it is written.
set(SAPPER_LAYER_TABLE ${CMAKE_CURRENT_SOURCE_DIR}/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SAPPER_LAYER_TABLE})
file(STRINGS ${SAPPER_LAYER_TABLE} _sapper_layer_lines REGEX "^[a-z]")
set(SAPPER_LAYERS "")
foreach(_line IN LISTS _sapper_layer_lines)
  string(REGEX REPLACE "[ \t]+" ";" _fields "${_line}")
  list(POP_FRONT _fields _name _holds)
  string(REPLACE "," ";" _holds "${_holds}")
  list(FILTER _fields EXCLUDE REGEX "^[<*]")
  list(APPEND SAPPER_LAYERS ${_name})
  set(SAPPER_LAYER_${_name}_HOLDS ${_holds})
  set(SAPPER_LAYER_${_name}_MAY ${_fields})
endforeach()

# Makes the view of target, a library or program of the given layer: the headers of every
# folder the layer may include, and the files named after the layer (the target's own
# sources, or a test's helpers). A header added later joins it at the next build, which
# configures again since the folder's list of headers changed.
function(sapper_layer_view target layer)
  if(NOT layer IN_LIST SAPPER_LAYERS)
    message(FATAL_ERROR "No layer '${layer}' in layers.txt (for ${target})")
  endif()
  set(view ${CMAKE_BINARY_DIR}/include-views/${target})
  # Made anew at each configure, so a file gone from the tree or the table is gone here.
  file(REMOVE_RECURSE ${view})
  set(files ${ARGN})
  # clang-tidy takes the checks of a source from the .clang-tidy files of its folder and
  # those above it, so they come along with the sources.
  foreach(path IN LISTS ARGN)
    get_filename_component(folder ${path} DIRECTORY)
    while(TRUE)
      if(folder STREQUAL "")
        set(config .clang-tidy)
      else()
        set(config ${folder}/.clang-tidy)
      endif()
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${config} AND NOT config IN_LIST files)
        list(APPEND files ${config})
      endif()
      if(folder STREQUAL "")
        break()
      endif()
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
  endforeach()
  foreach(other IN LISTS SAPPER_LAYER_${layer}_MAY)
    foreach(held IN LISTS SAPPER_LAYER_${other}_HOLDS)
      if(held MATCHES "/$")
        file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
          ${CMAKE_CURRENT_SOURCE_DIR}/${held}*.h)
        list(APPEND files ${headers})
      endif()
    endforeach()
  endforeach()
  foreach(path IN LISTS files)
    get_filename_component(parent ${view}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${path} ${view}/${path} SYMBOLIC)
  endforeach()
endfunction()

# The target compiled through the view: its only include path, and its debug information
# and __FILE__ naming the source tree, not the links. A build with a map of its own (a
# distribution's, for builds that do not depend on their folder) keeps it: the last map
# given wins, and the view's would put the folder back.
function(sapper_use_view target)
  set(view ${CMAKE_BINARY_DIR}/include-views/${target})
  target_include_directories(${target} PRIVATE ${view})
  if(NOT CMAKE_CXX_FLAGS MATCHES "prefix-map")
    target_compile_options(${target} PRIVATE -ffile-prefix-map=${view}/=${CMAKE_CURRENT_SOURCE_DIR}/)
  endif()
endfunction()

# The sources as the target compiles them: those of the source tree by their links in the
# view, generated ones where they are.
function(sapper_view_paths out target)
  set(paths "")
  foreach(source IN LISTS ARGN)
    if(IS_ABSOLUTE ${source})
      list(APPEND paths ${source})
    else()
      list(APPEND paths ${CMAKE_BINARY_DIR}/include-views/${target}/${source})
    endif()
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# Links target to the libraries of the layers its layer may include, as they stand.
function(sapper_link_layers target layer scope)
  foreach(other IN LISTS SAPPER_LAYER_${layer}_MAY)
    if(other STREQUAL layer)
      continue()
    endif()
    if(NOT TARGET sapper_${other})
      message(FATAL_ERROR "${target} (layer ${layer}) may include ${other}, which has no "
        "library sapper_${other} yet: make the layers from the machine up")
    endif()
    target_link_libraries(${target} ${scope} sapper_${other})
  endforeach()
endfunction()

# A layer's library of the given kind (STATIC, OBJECT) from its sources.
function(sapper_layer_library target layer kind)
  set(own "")
  foreach(source IN LISTS ARGN)
    if(NOT IS_ABSOLUTE ${source})
      list(APPEND own ${source})
    endif()
  endforeach()
  sapper_layer_view(${target} ${layer} ${own})
  sapper_view_paths(paths ${target} ${ARGN})
  add_library(${target} ${kind} ${paths})
  sapper_use_view(${target})
  sapper_link_layers(${target} ${layer} PUBLIC)
endfunction()

# A program: its entry compiled through the view of the entry's layer, linked to the
# libraries that layer may include.
function(sapper_layer_program target layer)
  sapper_layer_view(${target} ${layer} ${ARGN})
  sapper_view_paths(paths ${target} ${ARGN})
  add_executable(${target} ${paths})
  sapper_use_view(${target})
  sapper_link_layers(${target} ${layer} PRIVATE)
endfunction()

# The game's layers, from the machine up, as libraries of the given kind; the machine takes
# the extra sources given (the desktop's parts, the generated glyphs). layout/ is headers
# only.
function(sapper_game_libraries kind)
  sapper_layer_library(sapper_platform platform ${kind} ${SAPPER_PLATFORM_SOURCES} ${ARGN})
  add_library(sapper_layout INTERFACE)
  sapper_layer_library(sapper_field field ${kind} ${SAPPER_FIELD_SOURCES})
  sapper_layer_library(sapper_input input ${kind} ${SAPPER_INPUT_SOURCES})
  sapper_layer_library(sapper_draw draw ${kind} ${SAPPER_DRAW_SOURCES})
  sapper_layer_library(sapper_ui ui ${kind} ${SAPPER_UI_SOURCES})
  sapper_layer_library(sapper_app app ${kind} ${SAPPER_APP_SOURCES})
endfunction()
set(SAPPER_GAME_LIBRARIES sapper_platform sapper_field sapper_input sapper_draw sapper_ui
  sapper_app)
