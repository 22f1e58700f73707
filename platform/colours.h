/*
 * Names the colour values 0 to 15 as plain ints, each of which fits in four bits.
 */
#pragma once
// The 16 colour numbers of the screen and the console.

namespace platform::colours {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
// From here on each number is an earlier one plus 8: blue 1 becomes light blue 9, brown 6 becomes
// yellow 14.
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

}  // namespace platform::colours
