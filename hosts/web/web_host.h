#pragma once
// The host for a web page: the screen on a canvas, the mouse and keys from the page, the
// console in a text panel beside it. The page's side is web_host.js; nothing of the browser
// shows outside hosts/web/.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/screen_tracker.h"

namespace platform {

// The greeting and farewell, in colour, in the page's text panel; Enter or a click answers
// a wait.
class WebConsole : public Console {
 public:
  void Write(std::string_view text) override;
  void SetTextColour(int colour) override;
  void WaitEnter() override;
  // Nothing on a page can interrupt the program.
  void DisableBreak() override {}

 private:
  int colour_ = 7;
};

class WebHost : public Host {
 public:
  explicit WebHost(Console& console);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  bool HasMouse() const override { return true; }
  bool OpenDisplay(std::string& reason) override;
  void CloseDisplay() override;
  void Poll(Machine& machine) override;
  void EndTurn(Machine& machine, Turn turn) override;
  void Pause(Machine& machine, int ms) override;
  TimeOfDay Now() override;
  // Into the page's polite live region, and the picture's text.
  void Announce(std::string_view text) override;
  void DescribeCursor(std::string_view text) override;
  Console& console() override { return console_; }
  // Leaves the page saying the game has ended; the program stops here for good.
  [[noreturn]] void Exit(int status) override;

  // The colour numbers on the canvas, for the page's test; null while the display is shut.
  const std::uint8_t* ShownPixels() const { return tracker_ ? tracker_->shown() : nullptr; }

 private:
  bool TakeEvents(Machine& machine);
  bool NeedsPresent(Machine& machine) const;
  bool Present(Machine& machine);
  void PresentInFrame(Machine& machine);

  using Clock = std::chrono::steady_clock;

  Console& console_;
  bool open_ = false;
  // What the canvas shows, while the display is open.
  std::unique_ptr<ScreenTracker> tracker_;
  std::uint16_t buttons_ = 0;
  ScreenArea areaShown_;                   // the play area the page was last told of
  std::optional<ScreenArea> cursorShown_;  // the keyboard cursor's cell, likewise
  Clock::time_point lastTurn_{};           // when the page last had its turn
};

}  // namespace platform
