#pragma once
// The 16 screen colours as 0xAARRGGBB.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr std::array<std::uint32_t, 16> kPalette = {
    0xFF000000, 0xFF0000AA,
    0xFF00AA00, 0xFF00AAAA,  // black, blue, green, cyan
    0xFFAA0000, 0xFFAA00AA,
    0xFFAA5500, 0xFFAAAAAA,  // red, magenta, brown, light grey
    0xFF555555, 0xFF5555FF,
    0xFF55FF55, 0xFF55FFFF,  // dark grey, light blue, light green, light cyan
    0xFFFF5555, 0xFFFF55FF,
    0xFFFFFF55, 0xFFFFFFFF,  // light red, light magenta, yellow, white
};

// The ARGB value of a colour number; only its low 4 bits count.
constexpr std::uint32_t PaletteArgb(int colour) {
  return kPalette[static_cast<unsigned>(colour) & 15u];
}

// Turns count colour numbers into ARGB pixels (only the low 4 bits of each byte count).
void ConvertToArgb(const std::uint8_t* indexed, std::uint32_t* argb, std::size_t count);

}  // namespace platform
