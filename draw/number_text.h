#pragma once
// The decimal form the number fields and the timer print.

#include <cstdint>
#include <string>

namespace draw {

// Minus sign for negative values, no leading zeros, no padding, and at most 5 characters:
// a longer form keeps its first 5, so -32768 reads "-3276".
inline constexpr int kMaxNumberText = 5;
std::string NumberText(std::int16_t value);

}  // namespace draw
