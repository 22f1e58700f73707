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
bool Quitting() { return platform::machine().keyboard().quitting(); }

bool PointerOn(const PushButton& b) { return input::PointerInRect(b.X1, b.Y1, b.X2, b.Y2); }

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

void InitButton(PushButton& button, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2, std::uint8_t depth, std::string_view caption) {
  button.X1 = x1;
  button.Y1 = y1;
  button.X2 = x2;
  button.Y2 = y2;
  button.Depth = depth;
  button.Caption = std::string(caption.substr(0, kMaxCaption));
}

namespace {

// Follows a press until every button is up, showing the button pressed exactly while the
// pointer is on it. The press may already be over at the first reading (a very short
// click); the button then stays pressed until the pointer leaves it or a button changes,
// so only a reading with no button down after a redraw ends the loop.
template <typename Show>
bool TrackPress(const PushButton& button, Show show) {
  std::uint16_t lastButtons = input::ReadMouse().buttons;
  show(true);
  bool shownPressed = true;
  for (;;) {
    const std::uint16_t buttons = input::ReadMouse().buttons;
    const bool inside = PointerOn(button);
    if (inside == shownPressed && buttons == lastButtons) {
      if (buttons == platform::kNoButton && Quitting()) break;
      continue;
    }
    show(inside);
    shownPressed = inside;
    lastButtons = buttons;
    if (buttons == platform::kNoButton) break;
  }
  const bool result = PointerOn(button);
  show(false);
  return result;
}

}  // namespace

bool TrackButton(const PushButton& button) {
  return TrackPress(button, [&](bool pressed) { DrawFace(button, pressed); });
}

// While the pointer is on the pressed button it always smiles; off it, the button shows the
// face of the game's state.
bool TrackFaceButton(const PushButton& button, std::int16_t left, std::int16_t top,
                     std::uint8_t width, bool lost, bool won) {
  return TrackPress(button, [&](bool pressed) {
    if (pressed) {
      draw::DrawSmileFace(left, top, width);
    } else {
      draw::DrawStateFace(left, top, width, lost, won);
    }
    DrawFaceBevel(button, pressed);
  });
}

}  // namespace ui
