#pragma once
// The host for players: the screen in an SDL window, the mouse and keyboard from it, the
// console on the terminal. Nothing of SDL shows outside hosts/sdl/. sdl_video.cpp opens
// the window, presents, paces and waits; sdl_input.cpp turns desktop events into machine input.

#include <memory>
#include <string>

#include "platform/host.h"

namespace platform {

class SdlHost : public Host {
 public:
  explicit SdlHost(Console& console);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  bool HasMouse() const override { return true; }
  bool OpenDisplay(std::string& reason) override;
  void CloseDisplay() override;
  void Poll(Machine& machine) override;
  void EndTurn(Machine& machine, Turn turn) override;
  void Pause(Machine& machine, int ms) override;
  TimeOfDay Now() override;
  Console& console() override { return console_; }
  [[noreturn]] void Exit(int status) override;

 private:
  struct Window;
  Console& console_;
  std::unique_ptr<Window> window_;
  bool relayingWakes_ = false;  // the console's wakes become events
};

}  // namespace platform
