#include "platform/palette.h"

namespace platform {

void ConvertToArgb(const std::uint8_t* indexed, std::uint32_t* argb, std::size_t count) {
  // A plain table lookup; the loop is simple enough for the compiler to unroll.
  const std::uint32_t* table = kPalette.data();
  for (std::size_t i = 0; i < count; ++i) argb[i] = table[indexed[i] & 15u];
}

}  // namespace platform
