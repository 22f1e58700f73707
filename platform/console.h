#pragma once
// The text console: the greeting and farewell are written here, before the window opens
// and after it closes.

#include <string>
#include <string_view>

namespace platform {

class Console {
 public:
  virtual ~Console() = default;
  virtual void Write(std::string_view text) = 0;
  void WriteLine(std::string_view text) {
    Write(text);
    Write("\n");
  }
  // One of the 16 colour numbers; later text is written in it.
  virtual void SetTextColour(int colour) = 0;
  // Waits for a line ending in Enter and discards it; end of input counts as Enter.
  virtual void WaitEnter() = 0;
  // From now on an interrupt from the keyboard (Ctrl-C, Ctrl-Break) no longer ends the program.
  virtual void DisableBreak() = 0;
  // Called at every poll of the game, to put right what changed behind the console's back;
  // cheap when nothing did.
  virtual void Tend() {}
  // Whether Tend has something left to put right, which no input may announce: a game at
  // rest is then woken within a second to try again.
  virtual bool NeedsTending() const { return false; }
  // A descriptor that turns readable when the console wants a game at rest to take a turn
  // (the program was continued after a stop); -1 when it never does.
  virtual int WakeFd() const { return -1; }
  // Leaves the terminal as it was found; called before the program exits.
  virtual void Restore() {}
};

}  // namespace platform
