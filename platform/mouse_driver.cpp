#include "platform/mouse_driver.h"

#include "platform/surface.h"

namespace platform {

std::uint16_t HeldButtons::Counted(std::uint16_t held) {
  const bool pressed = (held & ~held_) != 0;
  held_ = held;
  letGo_ = pressed ? kNoButton : static_cast<std::uint16_t>(letGo_ & held);
  return static_cast<std::uint16_t>(held & ~letGo_);
}

void MouseDriver::Reset() {
  queue_.clear();
  justReset_ = true;
  current_ = MouseReading{kScreenWidth / 2, kScreenHeight / 2, 0};
  hideCounter_ = -1;
}

void MouseDriver::Show() {
  if (present_ && hideCounter_ < 0) ++hideCounter_;
}

void MouseDriver::Hide() {
  if (present_) --hideCounter_;
}

namespace {

enum class Change { kNone, kPress, kRelease, kMixed };

Change ChangeOf(std::uint16_t from, std::uint16_t to) {
  const bool pressed = (to & ~from) != 0;
  const bool released = (from & ~to) != 0;
  if (pressed && released) return Change::kMixed;
  if (pressed) return Change::kPress;
  return released ? Change::kRelease : Change::kNone;
}

}  // namespace

MouseReading MouseDriver::Read() {
  if (!present_) return MouseReading{};
  if (justReset_) {
    justReset_ = false;
    return current_;
  }
  current_.cancelled = false;  // a cancelled release is handed out once
  while (!queue_.empty()) {
    const MouseReading next = queue_.front();
    queue_.pop_front();
    const Change change = ChangeOf(current_.buttons, next.buttons);
    current_ = next;
    if (change == Change::kNone) continue;
    // More buttons going the same way at the same place join this change; a press and a
    // release never do, so a click stays a click.
    while (change != Change::kMixed && !queue_.empty() && queue_.front().x == current_.x &&
           queue_.front().y == current_.y &&
           ChangeOf(current_.buttons, queue_.front().buttons) == change) {
      current_ = queue_.front();
      queue_.pop_front();
    }
    break;
  }
  return current_;
}

void MouseDriver::NotifyMotion(std::uint16_t x, std::uint16_t y) {
  MouseReading next = Latest();
  next.cancelled = false;
  if (next.x == x && next.y == y) return;
  next.x = x;
  next.y = y;
  // Motion between two button changes only needs its last position; a queued button
  // change keeps the position it happened at.
  const std::uint16_t before =
      queue_.size() >= 2 ? queue_[queue_.size() - 2].buttons : current_.buttons;
  if (!queue_.empty() && queue_.back().buttons == before) {
    queue_.back() = next;
  } else {
    queue_.push_back(next);
  }
}

void MouseDriver::NotifyButtons(std::uint16_t buttons) {
  MouseReading next = Latest();
  next.cancelled = false;
  if (next.buttons == buttons) return;
  next.buttons = buttons;
  queue_.push_back(next);
}

void MouseDriver::ReleaseAll() {
  MouseReading last = Latest();
  if (last.buttons == kNoButton) return;
  last.buttons = kNoButton;
  last.cancelled = true;
  queue_.push_back(last);
}

}  // namespace platform
