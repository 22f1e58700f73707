# libFuzzer targets (clang only): the stroke-font parser and the whole game played from the
# fuzz input. The game's library is built with the fuzzer's coverage hooks and the address
# and undefined-behaviour sanitizers, so a fault anywhere in it is caught.
option(SAPPER_FUZZ "Build the libFuzzer targets (needs CMAKE_CXX_COMPILER=clang++)" OFF)

if(SAPPER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SAPPER_FUZZ needs clang++ (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(_sapper_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  foreach(_library ${SAPPER_GAME_LIBRARIES} sapper_scripted sapper_testing)
    target_compile_options(${_library} PRIVATE -fsanitize=fuzzer-no-link ${_sapper_fuzz_sanitizers})
    target_link_options(${_library} INTERFACE -fsanitize=address,undefined)
  endforeach()

  # One target for each source, named after it.
  foreach(_source ${SAPPER_FUZZ_SOURCES})
    get_filename_component(_target ${_source} NAME_WE)
    add_executable(${_target} ${_source})
    target_compile_options(${_target} PRIVATE -fsanitize=fuzzer ${_sapper_fuzz_sanitizers})
    target_link_options(${_target} PRIVATE -fsanitize=fuzzer ${_sapper_fuzz_sanitizers})
    target_link_libraries(${_target} PRIVATE sapper_testing)
    set_target_properties(${_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endforeach()
endif()
