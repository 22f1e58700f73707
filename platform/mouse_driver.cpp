#include "platform/mouse_driver.h"

#include "platform/surface.h"

namespace platform {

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

MouseReading MouseDriver::Read() {
  if (!present_) return MouseReading{};
  if (justReset_) {
    justReset_ = false;
    return current_;
  }
  while (!queue_.empty()) {
    const MouseReading next = queue_.front();
    queue_.pop_front();
    const bool buttonsChanged = next.buttons != current_.buttons;
    current_ = next;
    if (buttonsChanged) break;
  }
  return current_;
}

void MouseDriver::NotifyMotion(std::uint16_t x, std::uint16_t y) {
  MouseReading next = latest();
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
  MouseReading next = latest();
  if (next.buttons == buttons) return;
  next.buttons = buttons;
  queue_.push_back(next);
}

void MouseDriver::ReleaseAll() {
  MouseReading last = latest();
  queue_.clear();
  last.buttons = 0;
  current_ = last;
}

}  // namespace platform
