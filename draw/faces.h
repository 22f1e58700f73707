#pragma once
// The four faces of the face button.

#include <cstdint>

namespace draw {

void DrawSmileFace(std::int16_t left, std::int16_t top, std::uint8_t width);
void DrawLostFace(std::int16_t left, std::int16_t top, std::uint8_t width);
void DrawSurprisedFace(std::int16_t left, std::int16_t top, std::uint8_t width);
void DrawWonFace(std::int16_t left, std::int16_t top, std::uint8_t width);

// The face that fits a game's state: lost, won, or the smile while it runs.
void DrawStateFace(std::int16_t left, std::int16_t top, std::uint8_t width, bool lost, bool won);

}  // namespace draw
