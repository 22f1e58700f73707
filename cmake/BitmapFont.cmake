# Extracts the 8x8 glyph table (2048 bytes, 8 per character, top row first, bit 7 leftmost)
# from the SDL2_gfx font header into a generated source.
find_file(SAPPER_GFX_FONT_HEADER SDL2_gfxPrimitives_font.h
  PATHS /usr/include/SDL2 /usr/local/include/SDL2 ${SDL2_INCLUDE_DIRS}
  REQUIRED)
file(READ ${SAPPER_GFX_FONT_HEADER} _font_text)
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/" "" _font_text "${_font_text}")
string(REGEX MATCH "gfxPrimitivesFontdata[^{]*{([^}]*)}" _match "${_font_text}")
set(_bytes "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "0x[0-9a-fA-F][0-9a-fA-F]?" _list "${_bytes}")
list(LENGTH _list _count)
if(NOT _count EQUAL 2048)
  message(FATAL_ERROR "Expected 2048 glyph bytes in ${SAPPER_GFX_FONT_HEADER}, found ${_count}")
endif()
string(REPLACE ";" "," _joined "${_list}")
set(SAPPER_FONT8X8_SOURCE ${CMAKE_BINARY_DIR}/generated/font8x8_data.cpp)
file(WRITE ${SAPPER_FONT8X8_SOURCE}.tmp
"// Generated from ${SAPPER_GFX_FONT_HEADER} (zlib licence); do not edit.\n#include <cstdint>\nnamespace platform {\nextern const std::uint8_t kFont8x8[2048] = {${_joined}};\n}\n")
configure_file(${SAPPER_FONT8X8_SOURCE}.tmp ${SAPPER_FONT8X8_SOURCE} COPYONLY)
