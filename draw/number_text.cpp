/*
 * Formats a number with to_chars and cuts the text to the limit.
 */
#include "draw/number_text.h"

#include <charconv>

namespace draw {

std::string NumberText(std::int16_t value) {
  // The longest value, -32768, takes 6 characters, so the conversion fits.
  char buffer[8];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::size_t length = static_cast<std::size_t>(result.ptr - buffer);
  const auto most = static_cast<std::size_t>(kMaxNumberText);
  if (length > most) length = most;
  return std::string(buffer, length);
}

}  // namespace draw
