#include "ui/push_button.h"

#include "draw/bevels.h"
#include "draw/faces.h"
#include "input/mouse.h"
#include "platform/machine.h"

namespace ui {

namespace {

constexpr std::size_t kMaxCaption = 40;

// Once the player closed the window nothing will change any more; a press that is already
// over must not keep the program waiting.
bool Quitting() { return platform::CurrentMachine().keyboard().quitting(); }

void DrawFace(const PushButton& b, bool pressed) {
  draw::DrawButtonFace(b.X1, b.Y1, b.X2, b.Y2, b.Depth, b.Caption, pressed);
}

// The bevel does not hide the pointer itself.
void DrawFaceBevel(const PushButton& b, bool sunken) {
  input::MouseHide();
  draw::DrawBevel(b.X1, b.Y1, b.X2, b.Y2, b.Depth, sunken);
  input::MouseShow();
}

}  // namespace

bool PointerOn(const PushButton& b, const platform::MouseReading& reading) {
  return input::PointerInRect({b.X1, b.Y1, b.X2, b.Y2}, reading);
}

void InitButton(PushButton& button, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2, std::uint8_t depth, std::string_view caption) {
  button.X1 = x1;
  button.Y1 = y1;
  button.X2 = x2;
  button.Y2 = y2;
  button.Depth = depth;
  button.Caption = std::string(caption.substr(0, kMaxCaption));
}

void InitButton(PushButton& button, const layout::Rect& r, std::uint8_t depth,
                std::string_view caption) {
  InitButton(button, static_cast<std::int16_t>(r.x1), static_cast<std::int16_t>(r.y1),
             static_cast<std::int16_t>(r.x2), static_cast<std::int16_t>(r.y2), depth, caption);
}

namespace {

// Follows a press until every button is up, showing the button pressed exactly while the
// pointer is on it. It starts from the reading that showed the press, so a press whose
// release came with it ends at the first reading; each turn reads the mouse once and asks
// both questions of that reading.
template <typename Show>
bool TrackPress(const PushButton& button, platform::MouseReading& reading, Show show) {
  std::uint16_t lastButtons = reading.buttons;
  show(true);
  bool shownPressed = true;
  platform::Machine& m = platform::CurrentMachine();
  for (;;) {
    reading = input::ReadMouse();
    const bool inside = PointerOn(button, reading);
    if (inside == shownPressed && reading.buttons == lastButtons) {
      if (reading.buttons == platform::kNoButton && Quitting()) break;
      m.EndTurn(platform::Turn::kIdle);
      continue;
    }
    show(inside);
    shownPressed = inside;
    lastButtons = reading.buttons;
    if (reading.buttons == platform::kNoButton) break;
    m.EndTurn(platform::Turn::kWorked);
  }
  // A press the lost focus ended is let go nowhere.
  const bool result = PointerOn(button, reading) && !reading.cancelled;
  show(false);
  return result;
}

}  // namespace

bool TrackButton(const PushButton& button, platform::MouseReading& reading) {
  return TrackPress(button, reading, [&](bool pressed) { DrawFace(button, pressed); });
}

// While the pointer is on the pressed button it always smiles; off it, the button shows the
// face of the game's state.
bool TrackFaceButton(const PushButton& button, const layout::WindowLayout& window, bool lost,
                     bool won, platform::MouseReading& reading) {
  return TrackPress(button, reading, [&](bool pressed) {
    if (pressed) {
      draw::DrawSmileFace(window);
    } else {
      draw::DrawStateFace(window, lost, won);
    }
    DrawFaceBevel(button, pressed);
  });
}

}  // namespace ui
