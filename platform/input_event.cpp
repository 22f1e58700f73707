/*
 * Turns key codes into names and back through one table indexed by the code.
 */
#include "platform/input_event.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {

// Must follow the order of Key; a missing entry still compiles and leaves an empty name at the
// end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::kCount)> kKeyNames = {
    "None", "Enter", "Escape", "Backspace", "Tab",       "Space",      "Left",    "Right",
    "Up",   "Down",  "Home",   "End",       "PageUp",    "PageDown",   "Insert",  "Delete",
    "F1",   "F2",    "F3",     "F4",        "F5",        "F6",         "F7",      "F8",
    "F9",   "F10",   "F11",    "F12",       "LeftShift", "RightShift", "Control", "Alt"};

}  // namespace

std::string_view KeyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  // kCount or anything above it gives an empty view.
  return i < kKeyNames.size() ? kKeyNames[i] : std::string_view{};
}

std::optional<Key> KeyNamed(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    // Case matters, and "None" gives kNone, not nullopt.
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace platform
