#include "app/window_controls.h"

#include "app/game_loop.h"
#include "draw/faces.h"
#include "draw/game_window.h"
#include "draw/window_layout.h"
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
std::int16_t Bottom(const GameState& s) {
  return static_cast<std::int16_t>(s.Top + s.BottomOffset);
}

draw::WindowLayout Layout(const GameState& s) { return {s.Left, s.Top, s.Width, s.Height}; }

bool FreshPressIn(const GameState& s, const draw::Rect& r) {
  return s.Cur.buttons == platform::kLeftButton && s.Prev.buttons == platform::kNoButton &&
         input::PointerInRect(static_cast<std::int16_t>(r.x1), static_cast<std::int16_t>(r.y1),
                              static_cast<std::int16_t>(r.x2), static_cast<std::int16_t>(r.y2));
}

void InitButton(ui::PushButton& button, const draw::Rect& r, std::uint8_t depth,
                std::string_view caption) {
  ui::InitButton(button, static_cast<std::int16_t>(r.x1), static_cast<std::int16_t>(r.y1),
                 static_cast<std::int16_t>(r.x2), static_cast<std::int16_t>(r.y2), depth, caption);
}

bool FreshPressOn(const GameState& s, const ui::PushButton& b) {
  return FreshPressIn(s, draw::Rect{b.X1, b.Y1, b.X2, b.Y2});
}

void Cancelled(GameState& s) {
  // Tracking returned with every button up; the end of the pass records that.
  s.Cur.buttons = platform::kNoButton;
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
  const draw::WindowLayout layout = Layout(s);
  InitButton(s.CloseButton, layout.CloseButton(), 1, "x");
  InitButton(s.FaceButton, layout.FaceButton(), 2, "");
  InitButton(s.CustomButton, layout.CustomButton(), 0, "Custom");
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
        ui::RunCustomDialog(kDialogX1, kDialogY1, kDialogX2, kDialogY2, s.Width, s.Height,
                            s.Mines)) {
      NewGame(s);
      return ControlOutcome::kNewGame;
    }
    Cancelled(s);
  }
  if (FreshPressIn(s, Layout(s).DragZone())) {
    input::MouseHide();
    std::int16_t left = s.Left;
    std::int16_t top = s.Top;
    input::DragWindow(s.Left, s.Top, Right(s), Bottom(s), left, top);
    if (left != s.Left || top != s.Top) MoveTo(s, left, top);
    input::MouseShow();
  }
  return ControlOutcome::kNone;
}

void DrawStateFace(const GameState& s) {
  draw::DrawStateFace(s.Left, s.Top, s.Width, s.Lost, s.Won);
}

void MoveRedraw(const GameState& s) {
  draw::DrawBackground();
  draw::DrawWindow(s.field, s.Left, s.Top, s.Width, s.Height);
  DrawStateFace(s);
  draw::DrawMineCounter(s.Left, s.Top, s.Width, s.MineCounter);
  // What the timer showed before the move: a move is no tick of the clock.
  draw::DrawTimer(Right(s), s.Top, ShownSeconds(s.TimerCount));
}

}  // namespace app
