#pragma once
// What a host hands the machine: plain values, one for each thing the player did. Every
// host gives its input through Machine::Feed and nothing else, so a game can be recorded
// at that door and played back through it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The keys a host tells apart. A key that types a character also arrives as that character
// (InputEvent::kText); a key known only by what it types needs no code of its own.
enum class Key : std::uint8_t {
  kNone,
  kEnter,
  kEscape,
  kBackspace,
  kTab,
  kSpace,
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kLeftShift,
  kRightShift,
  kControl,
  kAlt,
  kCount  // not a key: how many there are
};

// The key's name in a replay file ("Left", "F5", "RightShift").
std::string_view KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);

struct InputEvent {
  enum class Kind : std::uint8_t {
    kKeyDown,    // key, and the control character it types (Enter 13, Escape 27...) or 0
    kKeyUp,      // key
    kText,       // character: a printable character typed
    kPointer,    // x, y: the pointer moved, in surface pixels within the screen
    kButtons,    // buttons: the buttons held now, as the game is to count them
    kFocusLost,  // another window took the focus
    kClose,      // the player closed the window
  };

  Kind kind = Kind::kPointer;
  Key key = Key::kNone;
  char character = 0;
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t buttons = 0;

  static InputEvent KeyDown(Key k, char c = 0) { return {Kind::kKeyDown, k, c, 0, 0, 0}; }
  static InputEvent KeyUp(Key k) { return {Kind::kKeyUp, k, 0, 0, 0, 0}; }
  static InputEvent Text(char c) { return {Kind::kText, Key::kNone, c, 0, 0, 0}; }
  static InputEvent Pointer(std::uint16_t px, std::uint16_t py) {
    return {Kind::kPointer, Key::kNone, 0, px, py, 0};
  }
  static InputEvent Buttons(std::uint16_t b) { return {Kind::kButtons, Key::kNone, 0, 0, 0, b}; }
  static InputEvent FocusLost() { return {Kind::kFocusLost, Key::kNone, 0, 0, 0, 0}; }
  static InputEvent Close() { return {Kind::kClose, Key::kNone, 0, 0, 0, 0}; }

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace platform
