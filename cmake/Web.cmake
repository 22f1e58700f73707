# The game as a web page, built with Emscripten: index.html with sapperfield.js and .wasm.
# Only the game's own sources and hosts/web take part; no SDL, libpng or test libraries.
# The page's files, and nothing else, go into one folder, page/ in the build folder, which
# deploys as it is to any static web server.
set(SAPPER_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page)

# The 8x8 glyphs come from the same header as on the desktop; Emscripten's search roots do
# not reach the system's headers, so it is named by its path.
set(SAPPER_GFX_FONT_HEADER /usr/include/SDL2/SDL2_gfxPrimitives_font.h CACHE FILEPATH
  "The SDL2_gfx font header the 8x8 glyphs are read from")
include(cmake/BitmapFont.cmake)
# The script font is compiled in, so the page needs no file system.
include(cmake/ScriptFont.cmake)

set(SAPPER_WEB_LIBRARY ${CMAKE_CURRENT_SOURCE_DIR}/hosts/web/web_host.js)
set(SAPPER_WEB_TOUCH ${CMAKE_CURRENT_SOURCE_DIR}/hosts/web/touch.js)

add_compile_options(-Oz -flto)
# The same layers, each through its own view, as on the desktop (cmake/Layers.cmake); as
# object files, so the page links every one of them as before.
sapper_game_libraries(OBJECT ${SAPPER_FONT8X8_SOURCE})
sapper_layer_library(sapper_web web OBJECT ${SAPPER_WEB_SOURCES} ${SAPPER_SCRIPT_FONT_SOURCE})
sapper_layer_program(sapperfield web_main ${SAPPER_WEB_MAIN})
# Object files reach only a program that links their library itself.
target_link_libraries(sapperfield PRIVATE ${SAPPER_GAME_LIBRARIES})
# The game's polling loops stay as they are: Asyncify lets them give the browser its turn.
# Its instrumenting of a function costs size, and it instruments every one that may reach
# an indirect call; a wait is only ever reached through the host's and the console's own
# calls, so what reaches none is left as it is: the C and C++ runtime (its allocation calls
# the new-handler, its casts the type infos), the surface (its observer and its font
# loader), the pointer's show and hide (the observer), and the machine's way to the surface
# for drawing, which reaches the host only to end the program when graphics were never
# started, a stop that is never resumed.
# No file system: nothing in the page reads a file, and stdout and stderr still reach the
# browser's console. Link-time optimization and the small allocator, enough for a game
# that allocates little, make the .wasm smaller. The loader (hosts/web/loader.js) gives
# Module only the three entries listed.
target_link_options(sapperfield PRIVATE
  -Oz
  -flto
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['sapper_web_wait_frame','sapper_web_wait_input','sapper_web_wait_enter','sapper_web_stop']"
  "-sASYNCIFY_REMOVE=['operator new*','std::*','__cxxabiv1::*','__dynamic_cast','platform::Surface::*','platform::Machine::MouseHide()','platform::Machine::MouseShow()','platform::Machine::Graphics()']"
  -sMALLOC=emmalloc
  "-sINCOMING_MODULE_JS_API=['instantiateWasm','onRuntimeInitialized','onAbort']"
  -sTEXTDECODER=2
  -sSUPPORT_ERRNO=0
  -sDYNAMIC_EXECUTION=0
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sFILESYSTEM=0
  "SHELL:--js-library ${SAPPER_WEB_TOUCH}"
  "SHELL:--js-library ${SAPPER_WEB_LIBRARY}")
# Emscripten's JavaScript optimizer, run at the link, loads its modules from where Debian
# installs them.
set(SAPPER_NODE_PATH /usr/share/nodejs CACHE PATH "Where the Node.js modules are installed")
set_target_properties(sapperfield PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${SAPPER_WEB_PAGE_DIR}
  LINK_DEPENDS
    "${SAPPER_WEB_LIBRARY};${SAPPER_WEB_TOUCH};${CMAKE_CURRENT_SOURCE_DIR}/cmake/Minify.js"
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${SAPPER_NODE_PATH}")
# Emscripten shortens none of its JavaScript's names without a closure compiler, which
# Debian does not package: terser (node-terser) compresses and mangles what it writes, and
# the loader, whose comments would otherwise travel with it.
find_program(SAPPER_NODE node REQUIRED)
if(NOT EXISTS ${SAPPER_NODE_PATH}/terser/package.json)
  message(FATAL_ERROR "terser is not in ${SAPPER_NODE_PATH} (package node-terser; "
    "tools/install-deps --test)")
endif()
set(SAPPER_MINIFY ${CMAKE_COMMAND} -E env NODE_PATH=${SAPPER_NODE_PATH} ${SAPPER_NODE}
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/Minify.js)
add_custom_command(TARGET sapperfield POST_BUILD
  COMMAND ${SAPPER_MINIFY} --top-level ${SAPPER_WEB_PAGE_DIR}/sapperfield.js
    ${SAPPER_WEB_PAGE_DIR}/sapperfield.js
  VERBATIM)

# The icon as PNGs for phones that take no SVG: 180 px for the page's apple-touch-icon,
# 192 and 512 px for the manifest (the sizes cmake/WebPage.cmake expects).
include(cmake/Icons.cmake)
set(_icon_pngs "")
foreach(_size IN ITEMS 180 192 512)
  sapper_icon_png(${SAPPER_WEB_PAGE_DIR}/sapperfield-${_size}.png ${_size})
  list(APPEND _icon_pngs ${SAPPER_WEB_PAGE_DIR}/sapperfield-${_size}.png)
endforeach()

# The page's own files beside them (cmake/WebPage.cmake), written again after each link:
# index.html, the loader, the service worker, the manifest and the SVG icon.
set(SAPPER_WEB_PAGE_FILES index.html loader.js service_worker.js manifest.webmanifest
  sapperfield.svg)
list(TRANSFORM SAPPER_WEB_PAGE_FILES PREPEND ${SAPPER_WEB_PAGE_DIR}/ OUTPUT_VARIABLE _page_outputs)
add_custom_command(OUTPUT ${_page_outputs}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR} -DOUT=${SAPPER_WEB_PAGE_DIR}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WebPage.cmake
  COMMAND ${SAPPER_MINIFY} ${SAPPER_WEB_PAGE_DIR}/loader.js ${SAPPER_WEB_PAGE_DIR}/loader.js
  DEPENDS sapperfield ${_icon_pngs} cmake/WebPage.cmake cmake/Minify.js hosts/web/sapperfield.html
    hosts/web/loader.js hosts/web/service_worker.js hosts/web/manifest.webmanifest
    packaging/sapperfield.svg
  COMMENT "The web page's files, versioned by their contents"
  VERBATIM)
add_custom_target(sapper_web_page ALL DEPENDS ${_page_outputs})
# Whatever else is in the folder goes at every build, one that makes nothing again too: a
# file left there would go to the server with the page.
add_custom_target(sapper_web_page_alone ALL
  COMMAND ${CMAKE_COMMAND} -DOUT=${SAPPER_WEB_PAGE_DIR} -DPRUNE=1
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WebPage.cmake
  COMMENT "The web page's folder: the page's files alone"
  VERBATIM)
add_dependencies(sapper_web_page_alone sapper_web_page)
