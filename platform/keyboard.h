#pragma once
// The keyboard as the game sees it: a buffer of typed characters and the Right Shift state.

#include <cstdint>
#include <deque>

namespace platform {

inline constexpr char kEscape = 27;

class Keyboard {
 public:
  bool KeyWaiting() const { return !buffer_.empty() || quitting_; }
  // The next character; Escape for ever once the player asked to quit.
  char ReadKey();
  bool rightShift() const { return rightShift_; }

  // Host side.
  void Push(char c);
  void SetRightShift(bool held) { rightShift_ = held; }
  // The window was closed: from now on Escape is always waiting, so every loop ends.
  void Quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }

 private:
  std::deque<char> buffer_;
  bool rightShift_ = false;
  bool quitting_ = false;
};

}  // namespace platform
