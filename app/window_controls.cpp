#include "app/window_controls.h"

#include "app/timer.h"
#include "draw/faces.h"
#include "draw/game_window.h"
#include "input/mouse.h"
#include "input/window_drag.h"
#include "layout/window_layout.h"
#include "ui/push_button.h"

namespace app {

namespace {

auto Right(const GameState& s) { return static_cast<std::int16_t>(s.Window.Right()); }
auto Bottom(const GameState& s) { return static_cast<std::int16_t>(s.Window.Bottom()); }

// The left button alone, just pressed.
bool FreshPress(const GameState& s) {
  return s.Pass.Cur.buttons == platform::kLeftButton && s.Pass.Prev.buttons == platform::kNoButton;
}

bool FreshPressOn(const GameState& s, const ui::PushButton& b) {
  return FreshPress(s) && ui::PointerOn(b, s.Pass.Cur);
}

// Tracking returned with every button up, its last reading in Cur.
void Cancelled(const GameState& s) { DrawStateFace(s); }

}  // namespace

void DefineButtons(GameState& s) {
  ui::InitButton(s.CloseButton, s.Window.CloseButton(), 1, "x");
  ui::InitButton(s.FaceButton, s.Window.FaceButton(), 2, "");
  ui::InitButton(s.CustomButton, s.Window.CustomButton(), 0, "Custom");
}

bool ViewMove(GameState& s) {
  std::int16_t left = s.Window.left();
  std::int16_t top = s.Window.top();
  input::ScrollView(s.Window.left(), s.Window.top(), Right(s), Bottom(s), s.Pass.Cur, left, top);
  if (left == s.Window.left() && top == s.Window.top()) return false;
  input::MouseHide();
  s.Window = s.Window.MovedTo(left, top);
  MoveRedraw(s);
  input::MouseShow();
  DefineButtons(s);
  return true;
}

// Each control acts on a fresh press on it; the rectangles do not overlap, so one at most
// tracks the press, and the pass ends with it.
ControlOutcome HandleWindowControls(GameState& s) {
  if (FreshPressOn(s, s.CloseButton)) {
    if (ui::TrackButton(s.CloseButton, s.Pass.Cur)) return ControlOutcome::kQuit;
    Cancelled(s);
    return ControlOutcome::kNone;
  }
  if (FreshPressOn(s, s.FaceButton)) {
    if (ui::TrackFaceButton(s.FaceButton, s.Window, s.Game.lost(), s.Game.won(), s.Pass.Cur)) {
      return ControlOutcome::kNewGame;
    }
    Cancelled(s);
    return ControlOutcome::kNone;
  }
  if (FreshPressOn(s, s.CustomButton)) {
    if (ui::TrackButton(s.CustomButton, s.Pass.Cur)) return ControlOutcome::kCustomDialog;
    Cancelled(s);
    return ControlOutcome::kNone;
  }
  if (FreshPress(s) && input::PointerInRect(s.Window.DragZone(), s.Pass.Cur)) {
    input::MouseHide();
    std::int16_t left = s.Window.left();
    std::int16_t top = s.Window.top();
    // The reading that ended the drag becomes the pass's, as after a tracked button, so a
    // press queued behind the release is a fresh one and starts a drag of its own.
    input::DragWindow(s.Window.left(), s.Window.top(), Right(s), Bottom(s), s.Pass.Cur, left, top);
    if (left != s.Window.left() || top != s.Window.top()) {
      s.Window = s.Window.MovedTo(left, top);
      MoveRedraw(s);
      DefineButtons(s);
    } else if (s.Pass.Cur.buttons == platform::kNoButton) {
      DrawStateFace(s);  // the release, which no later pass sees as a change
    }
    input::MouseShow();
  }
  return ControlOutcome::kNone;
}

void DrawStateFace(const GameState& s) {
  draw::DrawStateFace(s.Window, s.Game.lost(), s.Game.won());
}

void MoveRedraw(const GameState& s) {
  draw::DrawBackground();
  draw::DrawWindow(s.Game.grid(), s.Window);
  DrawStateFace(s);
  draw::DrawMineCounter(s.Window, s.Game.mineCounter());
  // What the timer showed before the move: a move is no tick of the clock.
  draw::DrawTimer(s.Window, ShownSeconds(s.Timer.Count));
}

}  // namespace app
