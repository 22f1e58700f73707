#pragma once
// The mouse driver: pointer position, buttons and the nesting hide counter. The host feeds
// it what the OS reports; the game reads it through Read().

#include <cstdint>
#include <deque>

namespace platform {

struct MouseReading {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  // The buttons came up because the window lost the focus, not because the player let go:
  // a press that ends this way acts on nothing.
  bool cancelled = false;
  friend bool operator==(const MouseReading&, const MouseReading&) = default;
};

// Button codes. The game compares a code as a whole number, so kLeftButton means the left
// button alone and a code with the middle bit set matches none of the others.
inline constexpr std::uint16_t kNoButton = 0;
inline constexpr std::uint16_t kLeftButton = 1;
inline constexpr std::uint16_t kRightButton = 2;
inline constexpr std::uint16_t kBothButtons = kLeftButton | kRightButton;
inline constexpr std::uint16_t kMiddleButton = 4;

// The buttons a desktop finds held, as the game is to count them. A button that a lost
// focus let go stays up for the game while it is held; the next press of another brings
// every held one back, so the left button held through the loss and the right pressed after
// make a press of both, as on a machine that never lost the focus. A host that reports the
// buttons it finds held, focus or not, hands them over through one of these.
class HeldButtons {
 public:
  // The buttons held now; gives those the game counts.
  std::uint16_t Counted(std::uint16_t held);
  // The focus went: every button held now is let go for the game.
  void LetGo() { letGo_ = held_; }

 private:
  std::uint16_t held_ = 0;
  std::uint16_t letGo_ = 0;
};

class MouseDriver {
 public:
  // Whether a pointing device answers at all; without one every reading is 0, 0, 0 and
  // show and hide do nothing.
  void SetPresent(bool present) { present_ = present; }
  bool present() const { return present_; }

  // Centres the pointer, forgets queued changes and hides the pointer (counter -1). The
  // first reading after it is the centre, whatever the host reported meanwhile: a pointer
  // resting on the desktop's corner must not look like a machine without a mouse.
  void Reset();
  void Show();  // raises the counter, never above 0
  void Hide();  // lowers the counter
  std::int16_t hideCounter() const { return hideCounter_; }
  bool PointerVisible() const { return present_ && hideCounter_ == 0; }

  // Applies queued changes up to and including the next change of the buttons, so a press
  // and release that both arrived between two reads are seen one after the other. Changes
  // of several buttons in one direction that arrived together (all presses, or all
  // releases) make one reading: both buttons let go at once read as 3 -> 0, never through
  // a reading that holds one of them alone.
  MouseReading Read();

  // The pointer as the driver holds it right now, without taking queued changes.
  MouseReading current() const { return current_; }

  // Host side. Positions are surface pixels; the host clamps them to the screen.
  void NotifyMotion(std::uint16_t x, std::uint16_t y);
  void NotifyButtons(std::uint16_t buttons);
  // Every button up at once (focus lost, window closed): after what is already queued, one
  // reading where the pointer is, with no button down and marked cancelled.
  void ReleaseAll();
  bool HasQueuedChanges() const { return !queue_.empty(); }

 private:
  MouseReading Latest() const { return queue_.empty() ? current_ : queue_.back(); }

  bool present_ = true;
  bool justReset_ = false;  // the next reading is the reset position
  std::int16_t hideCounter_ = -1;
  MouseReading current_{};
  std::deque<MouseReading> queue_;
};

}  // namespace platform
