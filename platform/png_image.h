#pragma once
// Screenshots: the surface written as a 16-colour PNG file.

#include <string>

namespace platform {

class Surface;

// Writes the surface's pixels to path as a palette PNG; false when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path);

}  // namespace platform
