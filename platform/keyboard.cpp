#include "platform/keyboard.h"

namespace platform {

char Keyboard::ReadKey() {
  if (buffer_.empty()) return quitting_ ? kEscape : 0;
  const char c = buffer_.front();
  buffer_.pop_front();
  return c;
}

void Keyboard::Push(char c) {
  // A BIOS buffer holds 15 keys; beyond that the typist is ignored.
  if (buffer_.size() < 15) buffer_.push_back(c);
}

}  // namespace platform
