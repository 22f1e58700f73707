#pragma once
// The fields a game may be played on: the sides, the bounds of the mines, and the count a
// new size starts from.

#include <algorithm>
#include <cstdint>

namespace field {

inline constexpr std::uint8_t kMinSide = 8;
inline constexpr std::uint8_t kMaxSide = 40;
inline constexpr std::int16_t kMinMines = 1;

// Two cells stay free of mines: the first opening's, and one the layout moves a mine from.
constexpr std::int16_t MostMines(std::uint8_t width, std::uint8_t height) {
  return static_cast<std::int16_t>(width * height - 2);
}

// A new size starts from a sixth of its cells.
constexpr std::int16_t DefaultMines(std::uint8_t width, std::uint8_t height) {
  return static_cast<std::int16_t>(width * height / 6);
}

// What a game is set up with.
struct Setup {
  std::uint8_t width;
  std::uint8_t height;
  std::int16_t mines;

  friend bool operator==(const Setup&, const Setup&) = default;
};

// The nearest setup the limits allow: each side clamped, then the mines within the bounds
// of that size.
constexpr Setup WithinLimits(Setup s) {
  s.width = std::clamp(s.width, kMinSide, kMaxSide);
  s.height = std::clamp(s.height, kMinSide, kMaxSide);
  s.mines = std::clamp(s.mines, kMinMines, MostMines(s.width, s.height));
  return s;
}

constexpr bool IsWithinLimits(const Setup& s) { return WithinLimits(s) == s; }

}  // namespace field
