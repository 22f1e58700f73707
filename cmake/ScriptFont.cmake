# Where the Hershey fonts are, and the script font's file turned into a generated source
# (ScriptFontText() of platform/script_font_text.h) for the web page, which cannot read
# files; the unit tests check it against the file the desktop reads.
set(SAPPER_HERSHEY_DIR "/usr/share/hershey-fonts" CACHE PATH "Where the Hershey font files are installed")
set(SAPPER_SCRIPT_FONT_FILE ${SAPPER_HERSHEY_DIR}/scriptc.jhf)
if(NOT EXISTS ${SAPPER_SCRIPT_FONT_FILE})
  message(FATAL_ERROR "No script font at ${SAPPER_SCRIPT_FONT_FILE} (package hershey-fonts-data)")
endif()
# A new version of the file configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SAPPER_SCRIPT_FONT_FILE})

# As numbers, so no character of the file needs escaping.
file(READ ${SAPPER_SCRIPT_FONT_FILE} _script_hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," _script_bytes "${_script_hex}")
if(_script_bytes MATCHES "0x[89a-f]")
  message(FATAL_ERROR "${SAPPER_SCRIPT_FONT_FILE} is not ASCII")
endif()
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n" _script_bytes "${_script_bytes}")
set(SAPPER_SCRIPT_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/script_font_text.cpp)
file(WRITE ${SAPPER_SCRIPT_FONT_SOURCE}.tmp
"// Generated from ${SAPPER_SCRIPT_FONT_FILE}; do not edit.
#include \"platform/script_font_text.h\"
namespace platform {
namespace {
constexpr char kText[] = {
${_script_bytes}};
}  // namespace
std::string_view ScriptFontText() { return {kText, sizeof kText}; }
}  // namespace platform
")
configure_file(${SAPPER_SCRIPT_FONT_SOURCE}.tmp ${SAPPER_SCRIPT_FONT_SOURCE} COPYONLY)
