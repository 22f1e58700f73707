#pragma once
// Painting primitives: the bevel, a push button's face and a number over a bar.

#include <cstdint>
#include <string_view>

namespace draw {

void DrawBevel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               std::int16_t depth, bool sunken);
void DrawButtonFace(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    std::int16_t depth, std::string_view caption, bool pressed);
void DrawNumberField(std::int16_t x, std::int16_t y, std::int16_t value, int textColour,
                     int backColour);

}  // namespace draw
