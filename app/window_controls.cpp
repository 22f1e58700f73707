#include "app/window_controls.h"

#include "app/game_loop.h"
#include "draw/faces.h"
#include "draw/game_window.h"
#include "input/mouse.h"
#include "input/window_drag.h"
#include "ui/custom_dialog.h"
#include "ui/push_button.h"

namespace app {

namespace {

// The Custom dialog always opens here, whatever the game window's place.
constexpr std::int16_t kDialogX1 = 210;
constexpr std::int16_t kDialogY1 = 140;
constexpr std::int16_t kDialogX2 = 410;
constexpr std::int16_t kDialogY2 = 340;

std::int16_t Right(const GameState& s) { return static_cast<std::int16_t>(s.Left + s.RightOffset); }
std::int16_t Bottom(const GameState& s) { return static_cast<std::int16_t>(s.Top + s.BottomOffset); }

bool FreshPressOn(const GameState& s, const ui::PushButton& b) {
  return s.Cur.buttons == 1 && s.Prev.buttons == 0 && input::PointerInRect(b.X1, b.Y1, b.X2, b.Y2);
}

void Cancelled(GameState& s) {
  // Tracking returned with every button up; the end of the pass records that.
  s.Cur.buttons = 0;
  DrawStateFace(s);
}

void MoveTo(GameState& s, std::int16_t left, std::int16_t top) {
  s.Left = left;
  s.Top = top;
  MoveRedraw(s);
  DefineButtons(s);
}

}  // namespace

void DefineButtons(GameState& s) {
  const std::int16_t x = s.Left;
  const std::int16_t y = s.Top;
  const std::int16_t r = Right(s);
  const std::int16_t mid = static_cast<std::int16_t>(x + s.RightOffset / 2);
  ui::InitButton(s.CloseButton, static_cast<std::int16_t>(r - 18), static_cast<std::int16_t>(y + 3),
                 static_cast<std::int16_t>(r - 4), static_cast<std::int16_t>(y + 15), 1, "x");
  ui::InitButton(s.FaceButton, static_cast<std::int16_t>(mid - 13), static_cast<std::int16_t>(y + 41),
                 static_cast<std::int16_t>(mid + 13), static_cast<std::int16_t>(y + 67), 2, "");
  ui::InitButton(s.CustomButton, static_cast<std::int16_t>(x + 5), static_cast<std::int16_t>(y + 20),
                 static_cast<std::int16_t>(x + 55), static_cast<std::int16_t>(y + 30), 0, "Custom");
}

void ViewMove(GameState& s) {
  std::int16_t left = s.Left;
  std::int16_t top = s.Top;
  input::ScrollView(s.Left, s.Top, Right(s), Bottom(s), left, top);
  if (left == s.Left && top == s.Top) return;
  input::MouseHide();
  s.Left = left;
  s.Top = top;
  MoveRedraw(s);
  input::MouseShow();
  DefineButtons(s);
}

ControlOutcome HandleWindowControls(GameState& s) {
  if (FreshPressOn(s, s.CloseButton)) {
    if (ui::TrackButton(s.CloseButton)) {
      s.Quit = true;
    } else {
      Cancelled(s);
    }
  }
  if (FreshPressOn(s, s.FaceButton)) {
    if (ui::TrackFaceButton(s.FaceButton, s.Left, s.Top, s.Width, s.Lost, s.Won)) {
      NewGame(s);
      return ControlOutcome::kNewGame;
    }
    Cancelled(s);
  }
  if (FreshPressOn(s, s.CustomButton)) {
    if (ui::TrackButton(s.CustomButton) &&
        ui::RunCustomDialog(kDialogX1, kDialogY1, kDialogX2, kDialogY2, s.Width, s.Height, s.Mines)) {
      NewGame(s);
      return ControlOutcome::kNewGame;
    }
    Cancelled(s);
  }
  if (s.Cur.buttons == 1 && s.Prev.buttons == 0 &&
      input::PointerInRect(static_cast<std::int16_t>(s.Left + 3), static_cast<std::int16_t>(s.Top + 1),
                           static_cast<std::int16_t>(Right(s) - 21), static_cast<std::int16_t>(s.Top + 17))) {
    input::MouseHide();
    std::int16_t left = s.Left;
    std::int16_t top = s.Top;
    input::DragWindow(s.Left, s.Top, Right(s), Bottom(s), left, top);
    if (left != s.Left || top != s.Top) MoveTo(s, left, top);
    input::MouseShow();
  }
  return ControlOutcome::kNone;
}

void DrawStateFace(const GameState& s) { draw::DrawStateFace(s.Left, s.Top, s.Width, s.Lost, s.Won); }

void MoveRedraw(const GameState& s) {
  draw::DrawBackground();
  draw::DrawWindow(s.field, s.Left, s.Top, s.Width, s.Height);
  DrawStateFace(s);
  draw::DrawMineCounter(s.Left, s.Top, s.Width, s.MineCounter);
  // What the timer showed before the move: a move is no tick of the clock.
  draw::DrawTimer(Right(s), s.Top, ShownSeconds(s.TimerCount));
}

}  // namespace app
