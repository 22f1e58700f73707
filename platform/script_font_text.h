#pragma once
// The script font's file, scriptc.jhf, as the build found it in the system's Hershey font
// folder: compiled into the web page, which has no files to read it from.

#include <string_view>

namespace platform {

// Generated at build time (cmake/ScriptFont.cmake), byte for byte the file.
std::string_view ScriptFontText();

}  // namespace platform
