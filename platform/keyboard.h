#pragma once
// The keyboard as the game sees it: a buffer of keystrokes, each with the character it
// types (0 for a key that types none, such as an arrow), and which keys are held.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/input_event.h"

namespace platform {

inline constexpr char kEscape = 27;

struct Keystroke {
  Key key = Key::kNone;  // kNone: known only by its character
  char character = 0;
  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

class Keyboard {
 public:
  // A BIOS buffer holds 15 keys; beyond that the typist is ignored.
  static constexpr std::size_t kBufferSize = 15;

  bool KeyWaiting() const { return !buffer_.empty() || quitting_; }
  // The next keystroke's character (0 for a key that types none); Escape for ever once the
  // player asked to quit.
  char ReadKey() { return ReadKeystroke().character; }
  Keystroke ReadKeystroke();
  bool Held(Key key) const { return held_[static_cast<std::size_t>(key)]; }
  bool rightShift() const { return Held(Key::kRightShift); }
  bool quitting() const { return quitting_; }
  // How many times every held key was let go at once (the focus went): a key's press that
  // such a letting go ended is known by the count changing.
  std::uint32_t focusReleases() const { return focusReleases_; }

  // The machine's side, from the input that came through its door.
  void Press(Key key, char character);
  void Release(Key key);
  void Type(char character) { Buffer({Key::kNone, character}); }
  // Every held key let go (the focus went).
  void ReleaseAll() {
    held_.reset();
    ++focusReleases_;
  }
  // The window was closed: from now on Escape is always waiting, so every loop ends.
  void Quit() { quitting_ = true; }

 private:
  void Buffer(Keystroke k);

  std::deque<Keystroke> buffer_;
  std::bitset<static_cast<std::size_t>(Key::kCount)> held_;
  bool quitting_ = false;
  std::uint32_t focusReleases_ = 0;
};

}  // namespace platform
