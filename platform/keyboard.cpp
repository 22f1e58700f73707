#include "platform/keyboard.h"

namespace platform {

namespace {

// Keys a BIOS buffers though they type no character: the arrows, the function keys and
// the like. Shift, Control and Alt fill no place, and Space types its character as text.
bool TypesNothing(Key key) {
  return (key >= Key::kLeft && key <= Key::kDelete) || (key >= Key::kF1 && key <= Key::kF12);
}

}  // namespace

Keystroke Keyboard::ReadKeystroke() {
  if (buffer_.empty()) return quitting_ ? Keystroke{Key::kEscape, kEscape} : Keystroke{};
  const Keystroke k = buffer_.front();
  buffer_.pop_front();
  return k;
}

void Keyboard::Press(Key key, char character) {
  if (key != Key::kNone) held_[static_cast<std::size_t>(key)] = true;
  if (character != 0 || TypesNothing(key)) Buffer({key, character});
}

void Keyboard::Release(Key key) {
  if (key != Key::kNone) held_[static_cast<std::size_t>(key)] = false;
}

void Keyboard::Buffer(Keystroke k) {
  if (buffer_.size() < kBufferSize) buffer_.push_back(k);
}

}  // namespace platform
